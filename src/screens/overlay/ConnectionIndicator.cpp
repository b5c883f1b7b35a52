/*
 * Shows the state of a connection as an animated badge. Display turns a state into an animator
 * trigger and makes the badge visible; Connected and Failed also start a delayed hide, while
 * Standby and Connecting stay until the next call. At most one hide is pending, and each Display
 * cancels the one before it.
 */
#include "screens/overlay/ConnectionIndicator.h"

#include "animations/Screens/Common/ConnectionIndicator/Internals/Animation/ConnectionIndicator.h"
#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Client::Screens::Common {

namespace {
using Triggers = Client::Animations::Screens::Common::ConnectionIndicator::Internals::Animation::
    ConnectionIndicator::ConnectionIndicatorAnimations::Parameters;

/// The animator's trigger of each state; its clip gives the badge's colour and motion.
std::string_view TriggerOf(ConnectionIndicatorState state) {
    switch (state) {
    case ConnectionIndicatorState::Standby: return Triggers::Standby;
    case ConnectionIndicatorState::Connecting: return Triggers::Connecting;
    case ConnectionIndicatorState::Connected: return Triggers::Connected;
    case ConnectionIndicatorState::Failed: return Triggers::Failed;
    }
    // Reached only by a value outside the four named states. Display asks for the trigger before
    // changing anything, so the badge keeps its former state when this throws.
    throw Engine::InvalidArgumentError("The connection state is out of range (state)");
}
} // namespace

ConnectionIndicator::ConnectionIndicator(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Only the base is copied. The layout and any pending hide belong to one instance, and
// PostInstantiate builds the layout anew.
ConnectionIndicator::ConnectionIndicator(const ConnectionIndicator& other) : CloneableWrapper(other) {}
ConnectionIndicator::~ConnectionIndicator() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConnectionIndicator::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Common_::ConnectionIndicator::ConnectionIndicator);
}

void ConnectionIndicator::PostInstantiate() {
    Physical::PostInstantiate();
    // Display reads the animator from the layout, so the layout has to exist first.
    _layout = std::make_unique<Client::Layouts::Screens::Common::ConnectionIndicator::ConnectionIndicator::
                                   ConnectionIndicatorLayout>(SceneNode());
    Display(ConnectionIndicatorState::Standby);
    // Display turns the node on, so hiding must follow it; the badge then waits in Standby, out of
    // sight.
    SceneNode().SetActive(false);
}

void ConnectionIndicator::Display(ConnectionIndicatorState state) {
    const std::string_view trigger = TriggerOf(state);
    // Without this, Connected followed quickly by Connecting would let the first call's hide
    // switch off the Connecting badge.
    if (HidePending())
        _delayRoutine->Delete();
    _delayRoutine = nullptr;
    _state = state;
    SceneNode().SetActive(true);
    if (auto* animator = _layout->Animator.Get())
        animator->SetTrigger(trigger);
    if (state == ConnectionIndicatorState::Connected || state == ConnectionIndicatorState::Failed) {
        // The badge may be deleted during the wait, so the action holds it weakly and checks again
        // before touching its node.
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
    // The action is moved into the coroutine's own parameter, which keeps it alive through the
    // wait after this call has returned.
    _delayRoutine = NewCoroutine(&ConnectionIndicator::Wait, this, std::move(action));
}

Tech::Flow::Routine ConnectionIndicator::Wait(std::function<void()> action) {
    co_yield HideAfterSeconds;
    // Calling an empty std::function throws, so an empty action just ends the wait.
    if (action)
        action();
}

} // namespace Client::Screens::Common
