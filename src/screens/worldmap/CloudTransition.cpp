#include "screens/worldmap/CloudTransition.h"

#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "app/widgets/EventRelays.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Screens::WorldMap {

namespace {
/// How far past the screen's edge an open cloud waits, in canvas units.
constexpr float OpenDistance = 900.0f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

CloudWipe::CloudWipe(Tech::Vexel::Scope& scope) : Physical(scope) {}
CloudWipe::~CloudWipe() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CloudWipe::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::CloudTransition);
}

void CloudWipe::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Client::Layouts::Screens::Common::CloudTransition::CloudTransitionLayout>(
        SceneNode());
    for (const auto& child : SceneNode().Children()) {
        auto& object = *child;
        auto* rect = object.GetComponent<Engine::UI::RectTransform>();
        if (!rect)
            continue;
        if (object.Name() == "Haze") {
            _haze = &object;
            continue;
        }
        glm::vec2 closed = rect->AnchoredPosition();
        glm::vec2 away = glm::length(closed) > 1.0f ? glm::normalize(closed) : glm::vec2(0, 1);
        _clouds.push_back({&object, closed, closed + away * OpenDistance});
    }
    Listen();
    // The template starts on the entering wipe, as an animator starts in its default state.
    Enter();
}

void CloudWipe::Enter() {
    if (auto* animator = _layout ? _layout->Animator.Get() : nullptr)
        if (!animator->Owner().ActiveInHierarchy())
            return;
    Play({{0.0f, "Entered"}, {0.0f, "InstantiateMap"}, {EnterOpenSeconds, "DisableClouds"}}, EnterOpenSeconds,
         true);
}

void CloudWipe::Exit() {
    float covered = ExitCloseSeconds, reopened = covered + ExitHoldSeconds + ExitOpenSeconds;
    Play({{covered, "LoadDestScene"}, {covered, "Exited"}, {reopened, "End"}}, reopened, false);
}

void CloudWipe::Play(std::vector<Moment> moments, float length, bool entering) {
    _moments = std::move(moments);
    _next = 0;
    _time = 0;
    _length = length;
    _entering = entering;
    _playing = true;
    ApplyCover(entering ? 1.0f : 0.0f);
}

void CloudWipe::ApplyCover(float cover) {
    _cover = cover;
    float c = Smooth(cover);
    for (auto& cloud : _clouds)
        if (auto* object = cloud.Object.Get())
            if (auto* rect = object->GetComponent<Engine::UI::RectTransform>())
                rect->SetAnchoredPosition(glm::mix(cloud.Open, cloud.Closed, c));
    if (auto* haze = _haze.Get())
        if (auto* image = haze->GetComponent<Engine::UI::Image>()) {
            auto colour = image->GetColor();
            colour.a = std::clamp((cover - 0.6f) / 0.4f, 0.0f, 1.0f);
            image->SetColor(colour);
        }
}

void CloudWipe::Step() {
    Physical::Step();
    if (!_playing || _paused || !IsInstatiated() || !SceneNode().ActiveInHierarchy())
        return;
    _time += Tech::Flow::Transient::DeltaTimeSeconds();
    if (_entering) {
        ApplyCover(1.0f - _time / EnterOpenSeconds);
    } else if (_time < ExitCloseSeconds) {
        ApplyCover(_time / ExitCloseSeconds);
    } else if (_time < ExitCloseSeconds + ExitHoldSeconds) {
        ApplyCover(1.0f);
    } else {
        ApplyCover(1.0f - (_time - ExitCloseSeconds - ExitHoldSeconds) / ExitOpenSeconds);
    }
    while (_next < _moments.size() && _moments[_next].At <= _time) {
        std::string key = _moments[_next++].Key;
        Raise(key);
        // A handler may have paused the wipe at this very moment: the rest waits for the resume.
        if (_paused || IsDeleted())
            return;
    }
    if (_time >= _length && _next >= _moments.size())
        _playing = false;
}

void CloudWipe::Raise(const std::string& key) {
    if (auto* relay = _layout ? _layout->AnimationEventTrigger.Get() : nullptr)
        relay->AnimationTriggerEvent(key);
}

void CloudTransition::Listen() {
    auto* relay = _layout->AnimationEventTrigger.Get();
    if (!relay)
        return;
    relay->AddEventTriggerListener("Entered", [this](const std::string&) { OnEntered.Raise(); });
    relay->AddEventTriggerListener("Exited", [this](const std::string&) { OnExited.Raise(); });
}

void VarnyCloudTransition::Listen() {
    auto* relay = _layout->AnimationEventTrigger.Get();
    if (!relay)
        return;
    relay->AddEventTriggerListener("InstantiateMap",
                                   [this](const std::string&) { OnInstantiateMap.Raise(); });
    relay->AddEventTriggerListener("DisableClouds", [this](const std::string&) { OnDisableClouds.Raise(); });
    relay->AddEventTriggerListener("LoadDestScene", [this](const std::string&) { OnLoadDestScene.Raise(); });
    relay->AddEventTriggerListener("End", [this](const std::string&) { OnEnd.Raise(); });
}

} // namespace Client::Screens::WorldMap
