/*
 * Runs the celebration as one routine with three waits: the turn to the camera, the dance with the
 * cheer, then the calming of the creatures. The first two gather parts that run side by side in a
 * barrier, and a missing player, camera or set of creatures leaves its part out. The activity is
 * held weakly and locked again after a wait, as the game may end meanwhile. Cleanup gives the
 * player its controller back.
 */
#include "activities/monster/MonsterWowMoment.h"

#include "activities/monster/LittleCreatures.h"
#include "activities/monster/MonsterActivity.h"

#include "animations/World/Physicals/Actors/Player/StudentSpellfightingAnimController.h"
#include "app/animation/AnimationUtility.h"
#include "world/actors/ActorController.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "framework/flow/Barrier.h"

#include "engine/animation/Animator.h"

namespace Client::Activities::Monster {

namespace {
using PlayerStates = Client::Animations::World::Physicals::Actors::Player::
    StudentSpellfightingAnimController::StudentSpellfightingAnimControllerAnimations;
} // namespace

MonsterWowMoment::MonsterWowMoment(MonsterActivity& activity)
    : ActivityWowMoment(activity), _monsterActivity(&activity) {}

Tech::Flow::Routine MonsterWowMoment::RunWowSequenceInternal() {
    auto activity = _monsterActivity.Lock();
    if (!activity)
        co_return;
    // Set before _began, so whoever sees Began() true can already read the right kind of cheer: 3
    // stars give false, 4 give true.
    _superWow = IsSuperWow(activity->StarCount());
    _began = true;
    const auto& wowCamera = activity->AreaDetail().WowCamera;
    auto* player = activity->GetPlayer();
    {
        auto turn = NewBarrier();
        if (player && wowCamera)
            turn->Add(player->LookAt(wowCamera->Position(), true));
        if (wowCamera) {
            activity->ShowCamera(*wowCamera, 0.5f);
            // Holds the turn for the same 0.5 that ShowCamera gets, even if LookAt finishes sooner
            // or there is no player.
            turn->Add(NewTimerf(0.5f));
        }
        co_yield turn;
    }
    if (!(activity = _monsterActivity.Lock()))
        co_return;
    {
        auto dance = NewBarrier();
        if (activity->CreaturesContainer && activity->CreaturesContainer->IsInstatiated())
            dance->Add(
                NewCoroutine(&LittleCreaturesContainer::MakeCircle, activity->CreaturesContainer.Get()));
        // Fetched again, since the pointer taken before the wait may be out of date.
        player = activity->GetPlayer();
        if (player && player->GetActorController()) {
            const auto& state =
                _superWow ? PlayerStates::SpellfightingSuperwow : PlayerStates::SpellfightingWow;
            player->PlayAnimation(state, 0, std::nullopt, 0.2f);
            const auto* animator = player->GetActorController()->Animator();
            const int32_t length = animator ? AnimationUtility::GetAnimationLength(*animator, state.Name) : 0;
            // Without an animator the length is 0, which becomes a timer of 1 ms.
            dance->Add(NewTimer(std::max(1, length)));
        }
        co_yield dance;
    }
    if ((activity = _monsterActivity.Lock()) && activity->CreaturesContainer &&
        activity->CreaturesContainer->IsInstatiated())
        co_yield activity->CreaturesContainer->Calm();
}

Tech::Flow::Routine MonsterWowMoment::Cleanup() {
    // The celebration played the game's states on the child; now it gets its own back.
    if (auto activity = _monsterActivity.Lock())
        activity->PopPlayerController();
    // Nothing is waited for; co_return alone makes this body a coroutine.
    co_return;
}

} // namespace Client::Activities::Monster
