#include "activities/fishing/Pelican.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivitySettings.h"

#include "assets/Activities.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/sound/AudioClip.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

namespace Client::Activities::Fishing {

namespace {
/// The written word appears on the sign only for reading games; heard words show a speaker.
constexpr float FlyInSeconds = 1.2f;
constexpr float FlyAwaySeconds = 1.4f;
constexpr int32_t AcceptMs = 1200;
constexpr int32_t RejectMs = 1100;
} // namespace

Pelican::Pelican(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> Pelican::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Fishing::Pelican);
}

void Pelican::PostInstantiate() {
    _fed = NewTransient("WaitUntilFishFed");
    SetDependant(*_fed);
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
    if (sign)
        sign->SetActive(!reading || !text);
}

bool Pelican::IsCorrect(const FishBase& fish) const {
    return _data.Word && fish.Word() && fish.Word()->Equals(_data.Word.Get());
}

Engine::Ref<Tech::Flow::Transient> Pelican::PlaySound(bool mandatory) {
    const auto now = static_cast<float>(Engine::Time::TimeSinceStart());
    if (!mandatory && now - _lastSpokeAt <= FishingActivitySettings::PlaySpokenWordTimeGap)
        return Tech::Flow::Transient::DeletedTransient();
    _lastSpokeAt = now;
    float seconds = 1.0f;
    auto activity = _activity.Lock();
    if (_data.Assets && _data.Assets->Sound && activity && Tech::FMOD::FMODController::Instance()) {
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity.Get(), _data.Assets->Sound);
        seconds = std::max(0.5f, _data.Assets->Sound->Length());
    }
    if (HasSceneNode()) {
        if (auto* animator = Animator())
            animator->SetTrigger("Wave");
        Engine::TweenOptions bounce;
        bounce.Time = 0.4f;
        if (auto* sign = SceneNode().Find("Sign"))
            Engine::Tweener::PunchScale(*sign, glm::vec3(0.15f), bounce);
    }
    // A timer, not the sound itself: a sound that never plays must not hold up the round.
    return NewTimerf(seconds);
}

void Pelican::KeepAnnouncing() {
    if (_announcing && !_announcing->IsDeleted())
        return;
    _announcing = NewCoroutine(&Pelican::Announce, this);
}

void Pelican::SuspendAnnouncing() {
    if (_announcing)
        _announcing->Delete();
    _announcing = {};
}

Tech::Flow::Routine Pelican::Announce() {
    while (_fed && !_fed->IsDeleted()) {
        co_yield FishingActivitySettings::PlaySpokenWordTime;
        PlaySound(false);
    }
}

void Pelican::EatFish() {
    SuspendAnnouncing();
    if (_fed)
        _fed->Delete();
}

glm::vec3 Pelican::MouthPosition() const {
    if (HasSceneNode())
        if (auto* mouth = SceneNode().Find("MouthPosition"))
            return mouth->GetTransform().Position();
    return Position() + glm::vec3(0, 1.1f, 0);
}

Tech::Flow::Routine Pelican::MoveFromLeftToRight() {
    if (!HasSceneNode())
        co_return;
    Engine::TweenOptions fly;
    fly.Time = FlyInSeconds;
    fly.Ease = Engine::EaseType::OutQuad;
    Engine::Tweener::MoveFrom(SceneNode(), Position() + glm::vec3(-6.0f, 3.0f, 1.0f), fly);
    co_yield FlyInSeconds;
}

void Pelican::PlayBeingPromoted() {
    if (!HasSceneNode())
        return;
    if (auto* animator = Animator())
        animator->SetTrigger("Happy");
}

int32_t Pelican::PlayAccept() {
    if (HasSceneNode()) {
        if (auto* animator = Animator())
            animator->SetTrigger(Tech::General::Rand::NextBool() ? "Cheer" : "Happy");
        Engine::TweenOptions gulp;
        gulp.Time = 0.5f;
        Engine::Tweener::PunchScale(SceneNode(), glm::vec3(0.25f, -0.15f, 0.25f), gulp);
    }
    return AcceptMs;
}

int32_t Pelican::PlayReject() {
    if (HasSceneNode()) {
        Engine::TweenOptions shake;
        shake.Time = 0.6f;
        Engine::Tweener::RotateBy(SceneNode(), glm::vec3(0, 25, 0), shake);
        Engine::TweenOptions back;
        back.Time = 0.4f;
        back.Delay = 0.6f;
        Engine::Tweener::RotateBy(SceneNode(), glm::vec3(0, -25, 0), back);
    }
    return RejectMs;
}

void Pelican::FlyAwayThenDelete() {
    SuspendAnnouncing();
    if (auto activity = _activity.Lock())
        activity->NewCoroutine(&Pelican::FlyAway, this);
}

Tech::Flow::Routine Pelican::FlyAway() {
    Engine::Ref<Pelican> self(this);
    if (HasSceneNode()) {
        if (auto* animator = Animator())
            animator->SetTrigger("Happy");
        Engine::TweenOptions fly;
        fly.Time = FlyAwaySeconds;
        fly.Ease = Engine::EaseType::InQuad;
        Engine::Tweener::MoveTo(SceneNode(), Position() + glm::vec3(-5.0f, 5.0f, 6.0f), fly);
        co_yield FlyAwaySeconds;
    }
    if (!IsDeleted())
        Delete();
}

} // namespace Client::Activities::Fishing
