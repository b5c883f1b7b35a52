/*
 * Implements one pelican, from its placing on the pier to its flight away. SetData decides what it
 * shows, and the question type stored there also decides whether PlaySound speaks. Taps and the
 * repeating timer share PlaySound and its time stamp, so a word just said on request also quiets
 * the next repeat. Being fed is signalled by deleting a transient that others wait on, while the
 * departure is a separate step that stops the timer, raises WillDelete and finally deletes the
 * pelican.
 */
#include "activities/fishing/Pelican.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/FishingAnimation.h"

#include "world/data/RuntimeObjects.h"

#include "assets/Activities.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/animation/MotionGroups.h"
#include "framework/animation/MotionKinds.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/sound/AudioClip.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

#include <cmath>

namespace Client::Activities::Fishing {

namespace M = Tech::Vexel::Motions;

Pelican::Pelican(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> Pelican::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().Pelican);
}

void Pelican::PostInstantiate() {
    MotionPhysical::PostInstantiate();
    // Made here and not in the constructor: the defaulted copy constructor copies just the
    // reference, so clones would otherwise share one signal and be fed together.
    _fed = NewTransient("WaitUntilFishFed");
}

void Pelican::SetRuntimeObject(const EditorWorldData::RuntimeObject& data) {
    SetPosition(data.Position());
    SetRotation(data.Rotation());
    SetLocalScale(data.LocalScale());
}

void Pelican::SetData(PelicanData data) {
    _data = std::move(data);
    if (!HasSceneNode())
        return;
    auto* text = SceneNode().Find("Text");
    auto* sign = SceneNode().Find("Sign");
    const bool reading = _data.QuestionType == LearningCategory::Reading;
    if (text) {
        text->SetActive(reading);
        if (auto* worldText = text->GetComponent<Engine::UI::WorldText>())
            worldText->SetText(_data.Assets ? _data.Assets->Text : std::string());
        // The word faces the camera whichever way the pelican stands.
        text->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    }
    // Without a Text node even a reading pelican shows its sign, so that it does not stand there
    // blank.
    if (sign) {
        // A heard word shows the speaker; a picture question shows the word's picture.
        sign->SetActive(!reading || !text);
        if (_data.QuestionType == LearningCategory::Image)
            if (auto* sprite = sign->GetComponent<Engine::SpriteRenderer>();
                sprite && _data.Assets && _data.Assets->Picture)
                sprite->SetSprite(_data.Assets->Picture);
        // This is a world rotation, so it has to be set after the pelican itself has been turned;
        // placing the pelican later would turn the sign along with it.
        sign->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    }
}

// Words are compared by Equals, not by identity. A missing word on either side counts as wrong,
// unless the fish is special.
bool Pelican::IsCorrect(const FishBase& fish) const {
    if (fish.IsSpecialFish())
        return true;
    return _data.Word && fish.Answer && fish.Answer->Equals(_data.Word.Get());
}

Engine::Ref<Tech::Flow::Transient> Pelican::PlaySound(bool mandatory) {
    if (_data.QuestionType != LearningCategory::Reading && _data.QuestionType != LearningCategory::Speech)
        return Tech::Flow::Transient::DeletedTransient();
    const double now = Engine::Time::TimeSinceStart();
    // The elapsed time is floored, so silence lasts up to a second longer than the setting: were
    // the gap 3, a pelican that spoke 3.9 s ago would stay silent and one at 4.0 s would speak.
    if (!mandatory && std::floor(now - _lastSpokeAt) <= FishingActivitySettings::PlaySpokenWordTimeGap)
        return Tech::Flow::Transient::DeletedTransient();
    _lastSpokeAt = now;
    float seconds = 1.0f;
    auto activity = _activity.Lock();
    if (_data.Assets && _data.Assets->AudioClip && activity && Tech::FMOD::FMODController::Instance()) {
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity.Get(), _data.Assets->AudioClip);
        // Without a playable clip the wait stays at one second; a very short clip of 0.2 s still
        // holds for 0.5 s.
        seconds = std::max(0.5f, _data.Assets->AudioClip->Length());
    }
    if (HasSceneNode()) {
        Animate("Talk");
        Engine::TweenOptions bounce;
        bounce.Time = 0.4f;
        if (auto* sign = SceneNode().Find("Sign"))
            Engine::Tweener::PunchScale(*sign, glm::vec3(0.15f), bounce);
    }
    // A timer, not the sound itself: a sound that never plays must not hold up the round.
    return NewTimerf(seconds);
}

void Pelican::KeepAnnouncing() {
    // Repeated calls are harmless, as a living timer is kept. That includes a suspended one, which
    // needs ContinueAnnouncing to go on.
    if (_spokenWordTimer && !_spokenWordTimer->IsDeleted())
        return;
    _spokenWordTimer =
        NewSchedulef(FishingActivitySettings::PlaySpokenWordTime, [this] { PlaySound(false); });
}

void Pelican::SuspendAnnouncing() {
    if (_spokenWordTimer && !_spokenWordTimer->IsDeleted())
        _spokenWordTimer->Suspend();
}

void Pelican::ContinueAnnouncing() {
    if (_spokenWordTimer && !_spokenWordTimer->IsDeleted())
        _spokenWordTimer->Resume();
}

void Pelican::EatFish() {
    // Deleting the transient releases whoever waits for the feeding. Afterwards WaitUntilFishFed
    // gives an empty reference, so a waiter must have fetched it before; a second call does
    // nothing.
    if (_fed)
        _fed->Delete();
    _fed = {};
}

glm::vec3 Pelican::GetMouthPosition() const {
    if (HasSceneNode())
        if (auto* mouth = SceneNode().Find("MouthPosition"))
            return mouth->GetTransform().Position();
    return Position() + glm::vec3(0, 1.1f, 0);
}

int32_t Pelican::Animate(std::string_view state) {
    return HasSceneNode() ? PlayAnimation(Animator(), state, AnimationCrossfade) : 0;
}

void Pelican::AnimateBeingPromoted() {
    if (HasSceneNode())
        PlayAnimation(Animator(), "Inactive_Shift");
}

Tech::Flow::Routine Pelican::MoveFromLeftToRight() {
    if (!HasSceneNode())
        co_return;
    if (auto* animator = Animator())
        animator->SetSpeed(0.2f);
    // The current position is taken as the landing place, so the pelican must be placed before
    // this starts. A landing at x = 2 means a start at x = -3. The animator runs at a fifth of its
    // speed until the one-second flight is over.
    const glm::vec3 landing = Position();
    SetPosition(landing + 5.0f * glm::vec3(-1, 0, 0));
    Engine::TweenOptions fly;
    fly.Time = 1.0f;
    fly.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::MoveTo(SceneNode(), landing, fly);
    co_yield 1.0f;
    if (HasSceneNode())
        if (auto* animator = Animator())
            animator->SetSpeed(1.0f);
}

// Stops the announcements first, so the word is not repeated in flight. A pelican without a scene
// node is deleted at once and does not raise WillDelete.
void Pelican::FlyAwayThenDelete() {
    if (_spokenWordTimer && !_spokenWordTimer->IsDeleted())
        _spokenWordTimer->Delete();
    _spokenWordTimer = {};
    if (!HasSceneNode()) {
        Delete();
        return;
    }
    PlayAnimation(Animator(), "Active_Exit");
    // The callbacks below are held by the pelican's own schedules and motions; a weak reference
    // keeps them from keeping it alive.
    Engine::Weak<Pelican> self(this);
    NewScheduleOnce(500, [self] {
        if (auto pelican = self.Lock(); pelican && !pelican->IsDeleted())
            pelican->WillDelete.Raise();
    });
    const glm::vec3 here = Position();
    RunMotion(M::MakeMotionList({
        Engine::New<M::MoveTo>(glm::vec3(0, here.y, here.z - 3), 1.0f),
        Engine::New<M::Callback>([self](Tech::Vexel::MotionPhysical&) {
            // Deletion is put off to a schedule of its own, so that the pelican is not destroyed
            // inside the callback of the motion it is still running.
            if (auto pelican = self.Lock())
                pelican->NewScheduleOnce(0, [self] {
                    if (auto p = self.Lock(); p && !p->IsDeleted())
                        p->Delete();
                });
        }),
    }));
}

} // namespace Client::Activities::Fishing
