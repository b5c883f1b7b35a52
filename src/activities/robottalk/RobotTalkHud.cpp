/*
 * Draws the robot game's screen furniture: the row of earned hearts, the microphone prop and the
 * sound wave over the robot's head. Hearts are clones of one hidden template, kept as weak
 * references in row order, so an index into the row is also what picks a heart's counting sound
 * and its flight. The speech bar is a small state machine whose state decides visibility, picture
 * and scrolling together, while its picture loads in a coroutine and is fitted to whatever state
 * holds when it arrives.
 */
#include "activities/robottalk/RobotTalkHud.h"

#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/MicrophonePrompt.h"
#include "activities/robottalk/RobotTalkActivity.h"

#include "animations/Activities/Firework/UIs/Internals/Animations/FireworkIcon.h"
#include "app/animation/AnimationUtility.h"
#include "app/services/ScrollingUVsService.h"
#include "app/services/ShaderManager.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/WorldPhysicals.h"

#include "SoundKeys.h"

#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace Client::Activities::RobotTalk {

using Counting = Client::FMOD::Banks::Painting::sfx::Activities::Painting;

RobotTalkHud::RobotTalkHud(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope),
      _microphone(Engine::New<Common::UI::MicrophonePrompt>(
          scope, Tech::Vexel::Assets::AssetKey(
                     Client::Assets::Activities::RobotTalk::UI::RobotTalkMicrophoneOverlay))) {}

std::optional<Tech::Vexel::Assets::AssetKey> RobotTalkHud::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RobotTalk::UI::RobotTalkHud);
}

void RobotTalkHud::PostInstantiate() {
    // The layout and the template have to be in place first, because SetHeartCount returns at once
    // without a template.
    _layout.emplace(SceneNode());
    _heartIconMaster = _layout->HeartIcon;
    if (auto* master = _heartIconMaster.Get())
        master->SetActive(false);
    SetHeartCount(0);
    // The HasSceneNode test keeps a prompt that is already instantiated from being built and
    // parented a second time.
    if (_microphone && !_microphone->IsDeleted() && !_microphone->HasSceneNode()) {
        _microphone->Instantiate();
        _microphone->SetParent(*this, true);
    }
}

// Brings the row to the given length by adding or removing at its end, so the hearts that stay
// keep their index. With 2 hearts and a count of 4 it creates HeartIcon3 and HeartIcon4; a count
// of 1 then removes the last three. A negative count changes nothing, as neither loop runs.
void RobotTalkHud::SetHeartCount(int32_t count) {
    auto* master = _heartIconMaster.Get();
    if (!master)
        return;
    while (static_cast<int32_t>(_heartIcons.size()) < count) {
        auto icon = Engine::SceneObject::Instantiate(*master, master->Parent());
        icon->SetName("HeartIcon" + std::to_string(_heartIcons.size() + 1));
        icon->GetTransform().SetLocalPosition({0, 0, 0});
        // The template was switched off in PostInstantiate, so each copy is switched on
        // explicitly.
        icon->SetActive(true);
        Engine::TweenOptions pop;
        pop.Time = 0.4f;
        Engine::Tweener::ScaleFrom(*icon, glm::vec3(0.1f), pop);
        _heartIcons.emplace_back(icon.Get());
    }
    while (count >= 0 && static_cast<int32_t>(_heartIcons.size()) > count) {
        if (auto* icon = _heartIcons.back().Get())
            Engine::SceneObject::Destroy(*icon);
        // The entry goes even when its heart is already gone; otherwise the loop would never reach
        // the count.
        _heartIcons.pop_back();
    }
}

// Maps the row backwards onto five sounds and clamps what lies outside. Index 0 gives
// CountingWonStars5, index 4 gives CountingWonStars1, and index 5 is clamped to 4 and gives
// CountingWonStars1 as well. Flying the hearts from the last to the first therefore always
// finishes on CountingWonStars5.
Engine::EnumKey RobotTalkHud::CountingSound(int32_t bulbIndex) {
    static constexpr std::array<Counting, 5> Sounds{Counting::CountingWonStars5, Counting::CountingWonStars4,
                                                    Counting::CountingWonStars3, Counting::CountingWonStars2,
                                                    Counting::CountingWonStars1};
    const auto index = static_cast<size_t>(std::clamp<int32_t>(bulbIndex, 0, Sounds.size() - 1));
    return Engine::EnumKey(Client::FMOD::SoundKey(Sounds[index]));
}

Engine::Ref<Tech::Flow::Transient> RobotTalkHud::FlyBulbToCenter(Tech::Vexel::Scope& wowScope,
                                                                 int32_t bulbIndex) {
    // A caller may ask for more hearts than the row holds: it gets a transient that has already
    // ended, so waiting on it costs no flight time.
    if (bulbIndex < 0 || bulbIndex >= HeartCount())
        return Tech::Flow::Transient::DeletedTransient();
    auto* icon = _heartIcons[static_cast<size_t>(bulbIndex)].Get();
    if (!icon || !HasSceneNode())
        return Tech::Flow::Transient::DeletedTransient();
    // The heart moves out of the row to the HUD's root, because the flight's target is given in
    // local coordinates and must be measured from the HUD's own origin.
    icon->SetParent(&SceneNode(), true);
    Tech::FMOD::FMODEvent::PlayOneShot(&wowScope, CountingSound(bulbIndex));
    Engine::TweenOptions flight;
    flight.Time = FlySeconds;
    flight.Ease = Engine::EaseType::Linear;
    flight.IsLocal = true;
    // The completion callback holds the heart weakly, since SetHeartCount can destroy it while it
    // is still in flight.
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
    // The timer runs for the same FlySeconds as the tween, so the caller's wait ends with the
    // flight and not with the burst that follows it.
    return NewTimerf(FlySeconds, false);
}

std::optional<Tech::Vexel::Assets::AssetKey> Microphone::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Content::Props::Microphone);
}

// Does nothing until the microphone has been instantiated. Position and rotation are reset after
// parenting, so the prop sits exactly on the bone however it was held before.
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
    if (canvas) {
        _animatedSpeechImage = canvas->SpeechFrontImage;
        _bubble = canvas->SpeechBubbleSceneNode;
    }
    // The wave draws with a material of its own, whose picture the service shifts along.
    Engine::Ref<Engine::Material> material;
    // Without the shader the material stays null and the image keeps its own. The service is
    // created either way, which is why SetSpeechBar can use it without a check.
    if (auto shader = ShaderManager::Get(Shaders::ScrollingUVs))
        material = Engine::New<Engine::Material>(shader);
    if (auto* image = _animatedSpeechImage.Get(); image && material)
        image->SetMaterial(material);
    _scrollingUVsService = SetDependant(Engine::New<ScrollingUVsService>(material, ScrollSpeed, true, false));
    _scrollingUVsService->Suspend();
    NewCoroutine(&RobotSpeechBar::LoadSoundwave, this);
    // The field starts as Inactive, and SetSpeechBar skips its switch when the state is unchanged.
    // Setting Running first makes the next call go through the whole change to Inactive.
    _state = SpeechBarState::Running;
    SetSpeechBar(SpeechBarState::Inactive);
}

Tech::Flow::Routine RobotSpeechBar::LoadSoundwave() {
    auto* activity = Activity.Get();
    if (!activity)
        co_return;
    // The wave repeats across its width, so that it comes round again as it scrolls.
    auto loading = Activities2D::LoadSpriteAsync(
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RobotTalk::UI::RobotSoundwave), *activity,
        100, Engine::WrapMode::Repeat);
    co_yield loading;
    // A load that failed leaves the template's picture.
    if (!loading->Available())
        co_return;
    // Both states share one picture; Ready and Running differ only in whether it scrolls.
    _speechReadySprite = _speechActiveSprite = loading->Value();
    // The state may have changed during the load, so it is read now. When Inactive nothing is
    // applied, and the next SetSpeechBar to Ready or Running puts the picture on.
    if (_state == SpeechBarState::Running)
        ApplySprite(_speechActiveSprite);
    else if (_state == SpeechBarState::Ready)
        ApplySprite(_speechReadySprite);
}

// A null sprite leaves the current picture alone, which covers state changes made before the load
// has finished.
void RobotSpeechBar::ApplySprite(const Engine::Ref<Engine::Sprite>& sprite) {
    if (auto* image = _animatedSpeechImage.Get(); image && sprite)
        image->SetSprite(sprite);
}

Engine::SceneObject* RobotSpeechBar::Shown() const {
    if (auto* bubble = _bubble.Get())
        return bubble;
    auto* image = _animatedSpeechImage.Get();
    return image ? &image->Owner() : nullptr;
}

void RobotSpeechBar::SetSpeechBar(SpeechBarState state) {
    // Visibility is set before the check for an unchanged state, so a repeated call still corrects
    // it. Only a real change goes further, so asking for Running twice does not throw the wave
    // back to its start.
    if (auto* shown = Shown())
        shown->SetActive(state != SpeechBarState::Inactive);
    if (state == _state)
        return;
    switch (state) {
    case SpeechBarState::Running:
        ApplySprite(_speechActiveSprite);
        _scrollingUVsService->Reset();
        _scrollingUVsService->Resume();
        break;
    case SpeechBarState::Ready:
        ApplySprite(_speechReadySprite);
        _scrollingUVsService->Suspend();
        break;
    case SpeechBarState::Inactive: _scrollingUVsService->Suspend(); break;
    }
    _state = state;
}

} // namespace Client::Activities::RobotTalk
