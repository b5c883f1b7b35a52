#include "screens/overlay/ConnectionIndicator.h"

#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"

namespace Client::Screens::Common {

namespace {
/// The animator's trigger and the badge's colour of each state.
struct Look {
    const char* Trigger;
    Engine::Color Colour;
};
Look LookOf(ConnectionIndicatorState state) {
    switch (state) {
    case ConnectionIndicatorState::Standby: return {"Standby", Engine::Color(0.81f, 0.78f, 0.75f, 1)};
    case ConnectionIndicatorState::Connecting: return {"Connecting", Engine::Color(1.0f, 0.79f, 0.24f, 1)};
    case ConnectionIndicatorState::Connected: return {"Connected", Engine::Color(0.42f, 0.76f, 0.29f, 1)};
    case ConnectionIndicatorState::Failed: return {"Failed", Engine::Color(0.91f, 0.29f, 0.44f, 1)};
    }
    throw Engine::InvalidArgumentError("The connection state is out of range (state)");
}
} // namespace

ConnectionIndicator::ConnectionIndicator(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ConnectionIndicator::ConnectionIndicator(const ConnectionIndicator& other) : CloneableWrapper(other) {}
ConnectionIndicator::~ConnectionIndicator() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConnectionIndicator::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Common_::ConnectionIndicator::ConnectionIndicator);
}

void ConnectionIndicator::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Client::Layouts::Screens::Common::ConnectionIndicator::ConnectionIndicator::
                                   ConnectionIndicatorLayout>(SceneNode());
    Display(ConnectionIndicatorState::Standby);
    SceneNode().SetActive(false);
}

void ConnectionIndicator::Display(ConnectionIndicatorState state) {
    Look look = LookOf(state);
    if (HidePending())
        _delayRoutine->Delete();
    _delayRoutine = nullptr;
    _state = state;
    SceneNode().SetActive(true);
    if (auto* animator = _layout->Animator.Get()) {
        animator->SetTrigger(look.Trigger);
        auto& badge = animator->Owner();
        if (auto* image = badge.GetComponent<Engine::UI::Image>())
            image->SetColor(look.Colour);
        Engine::Tweener::Stop(badge, false, true);
        badge.GetTransform().SetLocalScale(glm::vec3(1.0f));
        Engine::TweenOptions pulse;
        pulse.Time = state == ConnectionIndicatorState::Connecting ? 1.2f : 0.4f;
        Engine::Tweener::PunchScale(badge, glm::vec3(0.15f), pulse);
    }
    if (state == ConnectionIndicatorState::Connected || state == ConnectionIndicatorState::Failed) {
        Engine::Weak<ConnectionIndicator> self(this);
        Delay([self] {
            if (auto* indicator = self.Get(); indicator && !indicator->IsDeleted())
                indicator->SceneNode().SetActive(false);
        });
    }
}

void ConnectionIndicator::Delay(std::function<void()> action) {
    if (HidePending())
        _delayRoutine->Delete();
    _delayRoutine = NewCoroutine(&ConnectionIndicator::Wait, this, std::move(action));
}

Tech::Flow::Routine ConnectionIndicator::Wait(std::function<void()> action) {
    co_yield HideAfterSeconds;
    if (action)
        action();
}

} // namespace Client::Screens::Common
