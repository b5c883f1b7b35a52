#include "activities/fishing/FishingWowSequence.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingStage.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities::Fishing {

namespace {
constexpr float SmallLeapSeconds = 0.9f;
constexpr float BigLeapSeconds = 1.4f;
constexpr float LeapSpacing = 0.8f;
} // namespace

FishingWowSequence::FishingWowSequence(FishingActivity& activity)
    : ActivityWowMoment(activity), _fishingActivity(&activity) {
    // Quitting in the middle of the slow motion must not leave the whole app slowed.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { EndSlowMotion(); });
}

void FishingWowSequence::StartSlowMotion() {
    if (_slowed)
        return;
    _timeScaleBefore = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(_timeScaleBefore * SlowMotionScale);
    _slowed = true;
}

void FishingWowSequence::EndSlowMotion() {
    if (!_slowed)
        return;
    Engine::Time::SetTimeScale(_timeScaleBefore);
    _slowed = false;
}

Tech::Flow::Routine FishingWowSequence::Cleanup() {
    EndSlowMotion();
    co_return;
}

Tech::Flow::Routine FishingWowSequence::RunWowSequenceInternal() {
    auto activity = _fishingActivity.Lock();
    if (!activity || !activity->Stage())
        co_return;
    activity->ShowStageCamera("WowCamera");
    co_yield 0.6f;
    const int32_t count = activity->NumberOfCorrectFish;
    for (int32_t i = 0; i < count; ++i) {
        NewCoroutine(&FishingWowSequence::Leap, this, i, count, false);
        co_yield 0.25f;
    }
    if (count > 0)
        co_yield SmallLeapSeconds;
    StartSlowMotion();
    for (int32_t i = 0; i < count; ++i)
        NewCoroutine(&FishingWowSequence::Leap, this, i, count, true);
    if (count > 0)
        co_yield BigLeapSeconds;
    EndSlowMotion();
    while (_leaping > 0)
        co_yield nullptr;
}

Tech::Flow::Routine FishingWowSequence::Leap(int32_t index, int32_t count, bool big) {
    auto activity = _fishingActivity.Lock();
    auto centre = activity ? activity->Stage()->Spot("WowFishCenter") : std::nullopt;
    if (!centre || !activity->GetFishManager())
        co_return;
    auto fish = activity->GetFishManager()->FishMaster()->CloneInstantiate<FishBase>();
    if (!fish)
        co_return;
    ++_leaping;
    if (auto* picture = fish->SceneNode().Find("Picture"))
        picture->SetActive(false);
    const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * LeapSpacing;
    const glm::vec3 from = centre->first + glm::vec3(offset - 0.6f, -0.4f, 0);
    const glm::vec3 to = centre->first + glm::vec3(offset + 0.6f, -0.4f, 0);
    const float height = big ? 2.2f : 1.2f;
    const float seconds = big ? BigLeapSeconds : SmallLeapSeconds;
    fish->SetPosition(from);
    if (big)
        fish->SetLocalScale(glm::vec3(1.4f));
    Engine::TweenOptions across;
    across.Time = seconds;
    across.Ease = Engine::EaseType::Linear;
    Engine::Tweener::MoveTo(fish->SceneNode(), to, across);
    Engine::TweenOptions up;
    up.Time = seconds / 2.0f;
    up.Ease = Engine::EaseType::OutQuad;
    Engine::Tweener::MoveBy(*fish->SceneNode().Find("Body"), glm::vec3(0, height, 0), up);
    Engine::TweenOptions down = up;
    down.Delay = seconds / 2.0f;
    down.Ease = Engine::EaseType::InQuad;
    Engine::Tweener::MoveBy(*fish->SceneNode().Find("Body"), glm::vec3(0, -height, 0), down);
    Engine::TweenOptions flip;
    flip.Time = seconds;
    Engine::Tweener::RotateBy(*fish->SceneNode().Find("Body"), glm::vec3(0, 0, -180), flip);
    co_yield seconds + 0.1f;
    --_leaping;
    if (!fish->IsDeleted())
        fish->Delete();
}

} // namespace Client::Activities::Fishing
