/*
 * Runs the end-of-game show as one coroutine whose stages wait for one another: effects load,
 * otter and child perform together, small fish leap, then big ones. The leaping stages put the
 * fish themselves into a barrier, so a leap counts as done once Jump has deleted its fish. The
 * slow motion runs beside the big leaps and changes the engine's global time scale. That is why
 * the old scale is saved and a flag kept: the end of the ramp, Cleanup and the deletion of the
 * sequence all undo it through EndSlowMotion.
 */
#include "activities/fishing/FishingWowSequence.h"

#include "activities/fishing/Bubble.h"
#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingAnimation.h"
#include "activities/fishing/FishingOtter.h"
#include "activities/fishing/FishingParticles.h"

#include "app/animation/Animation.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweener.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Client::Activities::Fishing {

using Sfx = Client::FMOD::Banks::Fishing::sfx::Activities::Fishing;

/// How long the celebration waits for a trail that loads late: five seconds of frames.
constexpr int MaxTrailLoadFrames = 300;

FishingWowSequence::FishingWowSequence(FishingActivity& activity)
    : ActivityWowMoment(activity), _fishingActivity(&activity) {
    // Quitting in the middle of the slow motion must not leave the whole app slowed.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { EndSlowMotion(); });
}

FishingWowSequence::~FishingWowSequence() = default;

void FishingWowSequence::EndSlowMotion() {
    // Several paths end the slow motion, and more than one may run. The flag lets the first of
    // them restore the scale and turns later calls into no-ops, so an outdated scale is not
    // written back.
    if (!_slowed)
        return;
    Engine::Time::SetTimeScale(_timeScaleBefore);
    _slowed = false;
}

Tech::Flow::Routine FishingWowSequence::Cleanup() {
    EndSlowMotion();
    co_return;
}

std::vector<FishingWowSequence::Leap> FishingWowSequence::SmallLeaps(int32_t number) {
    std::vector<Leap> leaps;
    if (number <= 0)
        return leaps;
    // Rounding up gives an odd leap to the left side. For 5, count is 3: i = 0, 1, 2 leap from the
    // left in rows 0, 1, 2, and i = 3, 4 from the right in rows 0, 1.
    const int32_t count = (number + 1) / 2;
    for (int32_t i = 0; i < number; ++i)
        leaps.push_back({i < count, i < count ? i : i - count});
    return leaps;
}

Tech::Flow::Routine FishingWowSequence::RunWowSequenceInternal() {
    auto activity = _fishingActivity.Lock();
    if (!activity)
        co_return;
    co_yield WowMomentFish::LoadSound(activity);
    activity->SetWaterSurfaceVisible(true);
    if (const auto& camera = activity->AreaDetail().WowCamera)
        activity->ShowCamera(*camera, 1.0f);
    auto together = NewBarrier();
    if (auto otter = activity->GetFishingOtter())
        together->Add(activity->NewCoroutine(&FishingOtter::CelebratesAndDivesAway, otter.Get()));
    together->Add(KidCelebrates());
    together->DeleteIfEmpty();
    co_yield together;
    const int32_t number = activity->AnswerCounts().RightFirstTime;
    co_yield SmallJumpFromBothSide(number);
    // Started without waiting for it, so that its opening second and the ramp pass while the big
    // fish are already leaping.
    NewCoroutine(&FishingWowSequence::RunSlowMotion, this);
    co_yield BigJump(number);
}

// The returned timer lasts as long as the walk, five seconds, and stands for the whole performance
// in the barrier. Without a child in the scene an already ended transient comes back, which holds
// nothing up.
Engine::Ref<Tech::Flow::Transient> FishingWowSequence::KidCelebrates() {
    auto activity = _fishingActivity.Lock();
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (!activity || !player || !player->HasSceneNode())
        return Tech::Flow::Transient::DeletedTransient();
    if (auto* controller = player->GetActorController())
        controller->PlayAnimation(Client::Animation("Dance"), 0, std::nullopt, 0.2f);
    Engine::TweenOptions walk;
    walk.Time = 5.0f;
    walk.Ease = Engine::EaseType::Linear;
    Engine::Tweener::MoveTo(player->SceneNode(), activity->AreaDetail().PlayerWow->Position(), walk);
    return NewTimerf(walk.Time);
}

Engine::Ref<FishBase> FishingWowSequence::RandomFish() {
    auto activity = _fishingActivity.Lock();
    if (!activity || !activity->GetFishManager())
        return {};
    std::vector<Engine::EnumKey> kinds;
    // Kinds whose master has not loaded are left out, since the clone is needed at once. If no
    // kind remains the result is empty, and the callers skip that leap instead of waiting for it.
    for (const auto& [kind, master] : activity->GetFishManager()->FishMasterCollection())
        if (kind != activity->ActivityVariant().EelFish && master->IsLoaded())
            kinds.push_back(kind);
    if (kinds.empty())
        return {};
    const auto& master =
        activity->GetFishManager()->FishMasterCollection().at(Tech::General::Rand::RandomItem(kinds));
    auto fish = Engine::Cast<FishBase>(master->CloneInstantiate());
    if (auto* learning = dynamic_cast<FishLearningObject*>(fish.Get()); learning && learning->GetBubble())
        learning->GetBubble()->SetActive(false);
    return fish;
}

Tech::Flow::Routine FishingWowSequence::SmallJumpFromBothSide(int32_t number) {
    auto activity = _fishingActivity.Lock();
    if (!activity)
        co_return;
    auto barrier = NewBarrier();
    for (const auto& leap : SmallLeaps(number)) {
        auto fish = RandomFish();
        if (!fish)
            continue;
        // This WowMomentFish is a temporary that is gone after the statement. The leap survives it
        // because the coroutine holds its own references to the activity and the fish.
        WowMomentFish(*activity, fish).SmallJump(leap.FromLeft, leap.Row);
        barrier->Add(fish);
    }
    // With a number of 0, or no fish to be had, nothing was added; the empty barrier is deleted so
    // that the wait below can end.
    barrier->DeleteIfEmpty();
    co_yield barrier;
}

Tech::Flow::Routine FishingWowSequence::BigJump(int32_t number) {
    auto activity = _fishingActivity.Lock();
    if (!activity)
        co_return;
    auto barrier = NewBarrier();
    for (int32_t row = 0; row < number; ++row) {
        auto fish = RandomFish();
        if (!fish)
            continue;
        WowMomentFish(*activity, fish).BigJump(row);
        barrier->Add(fish);
    }
    barrier->DeleteIfEmpty();
    co_yield barrier;
}

Tech::Flow::Routine FishingWowSequence::RunSlowMotion() {
    co_yield 1000;
    // The scale must be saved before the ramp changes it, and the flag set with it. During the
    // first second neither has happened, so EndSlowMotion has nothing to undo then.
    _timeScaleBefore = Engine::Time::TimeScale();
    _slowed = true;
    // One step of 0.1 per frame: from 1.0 the scale falls through 0.9, 0.8, 0.7 and 0.6 to about
    // 0.5 in five frames. The ramp back up works the same way.
    while (Engine::Time::TimeScale() > 0.5f) {
        Engine::Time::SetTimeScale(Engine::Time::TimeScale() - 0.1f);
        co_yield nullptr;
    }
    co_yield 1000;
    while (Engine::Time::TimeScale() < 1.0f) {
        Engine::Time::SetTimeScale(Engine::Time::TimeScale() + 0.1f);
        co_yield nullptr;
    }
    // Repeated float steps may stop slightly off 1.0, and the scale before the ramp may have been
    // another one. Restoring the saved value settles both.
    EndSlowMotion();
}

WowMomentFish::WowMomentFish(FishingActivity& activity, Engine::Ref<FishBase> fish)
    : _fish(std::move(fish)), _activity(&activity) {
    if (_fish && activity.AreaDetail().WowFishCenter)
        _fish->SetPosition(activity.AreaDetail().WowFishCenter->Position());
}

Tech::Flow::Routine WowMomentFish::LoadSound(Engine::Ref<FishingActivity> activity) {
    const auto& variant = activity->ActivityVariant();
    for (auto effect : {variant.ParticleWowTrailSmall, variant.ParticleWowTrailBig}) {
        // A master made after the game loaded loads by itself; a trail that fails to load
        // within the time only leaves its fish without a trail.
        auto master = activity->InitializeEffect(effect);
        // The frame count starts again for the second trail, so two slow trails can hold the
        // celebration for up to 600 frames. A missing or deleted master ends the wait at once.
        for (int frame = 0;
             frame < MaxTrailLoadFrames && master && !master->IsDeleted() && !master->IsLoaded(); ++frame)
            co_yield nullptr;
    }
    if (!activity->FindMaster<SplashWithRipple>()) {
        auto splash = Engine::New<SplashWithRipple>(*activity);
        co_yield splash->Load();
    }
}

void WowMomentFish::SmallJump(bool fromLeft, int32_t row) {
    if (auto activity = _activity.Lock(); activity && _fish)
        activity->NewCoroutine(
            [activity, fish = _fish, fromLeft, row] { return Jump(activity, fish, false, fromLeft, row); });
}

void WowMomentFish::BigJump(int32_t row) {
    if (auto activity = _activity.Lock(); activity && _fish)
        activity->NewCoroutine(
            [activity, fish = _fish, row] { return Jump(activity, fish, true, true, row); });
}

Tech::Flow::Routine WowMomentFish::Jump(Engine::Ref<FishingActivity> activity, Engine::Ref<FishBase> fish,
                                        bool big, bool fromLeft, int32_t row) {
    // The delay grows with the row, so the fish leap in a wave: row 0 starts after 250 to 500 ms,
    // row 3 after 1000 to 1250 ms. The fish may be gone by then, hence the check that follows.
    co_yield Tech::General::Rand::NextInt(250, 500) + row * 250;
    if (fish->IsDeleted() || !fish->HasSceneNode())
        co_return;
    const float a = Tech::General::Rand::NextFloat(0.25f, 1.0f);
    // Just the depth of the centre set by the constructor is used; x and y are absolute. Small
    // fish start at x -0.75 to 0 on the left or 2 to 2.75 on the right, big ones at -0.25 to 0.5.
    // Higher rows lie further along negative z: a small fish in row 2 with c = 0.3 starts 0.8
    // beyond the centre.
    const glm::vec3 centre = fish->Position();
    if (big) {
        const float c = Tech::General::Rand::NextFloat(0.1f, 0.2f);
        fish->SetPosition(glm::vec3(a - 0.5f, 0, centre.z - c - static_cast<float>(row) * 0.15f));
    } else {
        const float c = Tech::General::Rand::NextFloat(0.25f, 0.5f);
        fish->SetPosition(
            glm::vec3(fromLeft ? a - 1 : 3 - a, -0.5f, centre.z - c - static_cast<float>(row) * 0.25f));
    }
    fish->SetRotation(glm::angleAxis(glm::radians(fromLeft || big ? 90.0f : -90.0f), glm::vec3(0, 1, 0)));
    const auto& variant = activity->ActivityVariant();
    if (auto trail = activity->SpawnEffect(big ? variant.ParticleWowTrailBig : variant.ParticleWowTrailSmall,
                                           fish->Position(), {}, true)) {
        if (auto* joint = fish->SkinBodyJnt.Get()) {
            trail->SetParent(*joint, false);
            trail->SetLocalPosition(glm::vec3(0));
            trail->SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
        fish->SetDependant(*trail);
    }
    fish->PlayState(big ? "WowBig" : "Wow", 0);
    co_yield 50;
    for (int32_t splash = 0; splash < 2; ++splash) {
        if (fish->IsDeleted() || !fish->HasSceneNode())
            co_return;
        // Read anew for both splashes, because the body joint can move with the animation while
        // the fish's own position stays where the leap began.
        const glm::vec3 body =
            fish->SkinBodyJnt.Get() ? fish->SkinBodyJnt.Get()->GetTransform().Position() : fish->Position();
        if (activity->FindMaster<SplashWithRipple>())
            Splash::Spawn<SplashWithRipple>(*activity, glm::vec3(body.x, -0.15f, body.z - 0.15f));
        if (splash == 0)
            activity->PlayOneShot(Sfx::fishwow);
        // These waits are matched to the leap: the second splash comes 1100 ms after the first for
        // a big fish and 850 ms for a small one. After another 600 ms the fish is deleted, which
        // releases the barrier.
        co_yield splash == 0 ? (big ? 1100 : 850) : 600;
    }
    if (!fish->IsDeleted())
        fish->Delete();
}

} // namespace Client::Activities::Fishing
