#include "activities/robottalk/RobotTalkHud.h"

#include "activities/common/MicrophonePrompt.h"
#include "activities/robottalk/RobotTalkActivity.h"

#include "animations/Activities/Firework/UIs/Internals/Animations/FireworkIcon.h"
#include "app/animation/AnimationUtility.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/WorldPhysicals.h"

#include "SoundKeys.h"

#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cmath>

namespace Client::Activities::RobotTalk {

using Counting = Client::FMOD::Banks::Painting::sfx::Activities::Painting;

RobotTalkHud::RobotTalkHud(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _microphone(Engine::New<Common::UI::MicrophonePrompt>(scope)) {}

std::optional<Tech::Vexel::Assets::AssetKey> RobotTalkHud::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RobotTalk::UI::RobotTalkHud);
}

void RobotTalkHud::PostInstantiate() {
    _layout.emplace(SceneNode());
    _heartIconMaster = _layout->HeartIcon;
    if (auto* master = _heartIconMaster.Get())
        master->SetActive(false);
    SetHeartCount(0);
    if (_microphone && !_microphone->IsDeleted() && !_microphone->HasSceneNode()) {
        _microphone->Instantiate();
        _microphone->SetParent(*this, true);
    }
}

void RobotTalkHud::SetHeartCount(int32_t count) {
    auto* master = _heartIconMaster.Get();
    if (!master)
        return;
    while (static_cast<int32_t>(_heartIcons.size()) < count) {
        auto icon = Engine::SceneObject::Instantiate(*master, master->Parent());
        icon->SetName("HeartIcon" + std::to_string(_heartIcons.size() + 1));
        icon->GetTransform().SetLocalPosition({0, 0, 0});
        icon->SetActive(true);
        Engine::TweenOptions pop;
        pop.Time = 0.4f;
        Engine::Tweener::ScaleFrom(*icon, glm::vec3(0.1f), pop);
        _heartIcons.emplace_back(icon.Get());
    }
    while (count >= 0 && static_cast<int32_t>(_heartIcons.size()) > count) {
        if (auto* icon = _heartIcons.back().Get())
            Engine::SceneObject::Destroy(*icon);
        _heartIcons.pop_back();
    }
}

Engine::EnumKey RobotTalkHud::CountingSound(int32_t bulbIndex) {
    static constexpr std::array<Counting, 5> Sounds{Counting::CountingWonStars5, Counting::CountingWonStars4,
                                                    Counting::CountingWonStars3, Counting::CountingWonStars2,
                                                    Counting::CountingWonStars1};
    const auto index = static_cast<size_t>(std::clamp<int32_t>(bulbIndex, 0, Sounds.size() - 1));
    return Engine::EnumKey(Client::FMOD::SoundKey(Sounds[index]));
}

Engine::Ref<Tech::Flow::Transient> RobotTalkHud::FlyBulbToCenter(Tech::Vexel::Scope& wowScope,
                                                                 int32_t bulbIndex) {
    if (bulbIndex < 0 || bulbIndex >= HeartCount())
        return Tech::Flow::Transient::DeletedTransient();
    auto* icon = _heartIcons[static_cast<size_t>(bulbIndex)].Get();
    if (!icon || !HasSceneNode())
        return Tech::Flow::Transient::DeletedTransient();
    icon->SetParent(&SceneNode(), true);
    Tech::FMOD::FMODEvent::PlayOneShot(&wowScope, CountingSound(bulbIndex));
    Engine::TweenOptions flight;
    flight.Time = FlySeconds;
    flight.Ease = Engine::EaseType::Linear;
    flight.IsLocal = true;
    Engine::Weak<Engine::SceneObject> flown(icon);
    flight.OnComplete = [flown] {
        auto* heart = flown.Get();
        auto* animator = heart ? heart->GetComponent<Engine::Animator>() : nullptr;
        if (animator)
            AnimationUtility::Play(*animator,
                                   Client::Animations::Activities::Firework::UIs::Internals::Animations::
                                       FireworkIcon::FireworkIconAnimations::FireworkIconBurst,
                                   0);
    };
    // The HUD spans the screen from its middle, so the middle is its own origin.
    Engine::Tweener::MoveTo(*icon, glm::vec3(0.0f), flight);
    return NewTimerf(FlySeconds, false);
}

std::optional<Tech::Vexel::Assets::AssetKey> Microphone::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Content::Props::Microphone);
}

void Microphone::HoldIn(Engine::Transform& bone) {
    if (!HasSceneNode())
        return;
    SceneNode().SetParent(&bone.Owner(), false);
    SceneNode().GetTransform().SetLocalPosition({0, 0, 0});
    SceneNode().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    SceneNode().SetActive(true);
}

RobotSpeechBar::RobotSpeechBar(
    RobotTalkActivity& activity,
    Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas::RobotWorldCanvasLayout* canvas)
    : ActivityBeat(activity) {
    if (canvas)
        _image = canvas->SpeechFrontImage;
    SetSpeechBar(SpeechBarState::Inactive);
}

void RobotSpeechBar::SetSpeechBar(SpeechBarState state) {
    auto* image = _image.Get();
    if (image)
        image->Owner().SetActive(state != SpeechBarState::Inactive);
    if (state == _state)
        return;
    _state = state;
    if (state == SpeechBarState::Running) {
        _offset = 0;
        if (!_scrolling || _scrolling->IsDeleted())
            _scrolling = NewCoroutine(&RobotSpeechBar::Scroll, this);
        return;
    }
    if (_scrolling)
        _scrolling->Delete();
    _scrolling = nullptr;
    if (image)
        image->Owner().GetTransform().SetLocalScale({1, 1, 1});
}

Tech::Flow::Routine RobotSpeechBar::Scroll() {
    // The wave swells and settles as it runs, like a voice on a meter.
    while (_state == SpeechBarState::Running) {
        _offset += Tech::Flow::Transient::DeltaTimeSeconds() * std::fabs(ScrollSpeed) * 200.0f;
        if (auto* image = _image.Get()) {
            const float swell = 1.0f + 0.25f * std::sin(_offset * 6.2831853f);
            image->Owner().GetTransform().SetLocalScale({1.0f, swell, 1.0f});
        }
        co_yield nullptr;
    }
}

} // namespace Client::Activities::RobotTalk
