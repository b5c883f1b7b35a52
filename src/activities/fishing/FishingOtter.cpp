/*
 * Drives the otter at the fishing hole: it dives in, cheers, eats, watches for special fish and
 * dives away at the end. A check scheduled every 100 ms turns it towards a visible special fish
 * from the fish manager. The flag _didPointAtFish ties that check to Clap and Eat: it lets the
 * spawn animation start once for a sighting, and clearing it lets the animation start again at the
 * next check.
 */
#include "activities/fishing/FishingOtter.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingAnimation.h"

#include "app/animation/Animation.h"
#include "world/actors/ActorController.h"
#include "world/npcs/Animals.h"

#include "assets/Activities.h"

#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Fishing {

namespace {
// States that Clap must not interrupt: its own two and the reactions to a special fish.
constexpr std::string_view Busy[] = {"Talk_Cheer",
                                     "Talk_Clap",
                                     "Fishing_SpecialFish_Spawn",
                                     "Fishing_SpecialFish_Pointing",
                                     "Fishing_SpecialFish_WaitingToEat",
                                     "Fishing_SpecialFish_Eat"};
} // namespace

FishingOtter::FishingOtter(FishingActivity& activity, FishManager& fishManager)
    : ActivityBeat(activity), _activity(&activity), _actor(Engine::New<Physicals::Otter>(activity)),
      _fishManager(&fishManager) {
    // The schedule starts with the object, before Enter. Until the otter has a scene node and is
    // active, each check returns without doing anything.
    NewSchedule(100, [this] { ScoutingForSpecialFish(); });
}

void FishingOtter::Enter() {
    auto activity = _activity.Lock();
    if (!activity || !_actor || _actor->IsDeleted())
        return;
    // CelebratesAndDivesAway only switches the actor off, so a later Enter finds it instantiated
    // and just switches it on again.
    if (!_actor->IsInstatiated())
        _actor->Instantiate();
    _actor->SetActive(true);
    if (auto* controller = _actor->GetActorController()) {
        controller->SetIsStatic(true);
        controller->Warp(activity->AreaDetail().NPCSpot->Transform);
        controller->PushAnimatorController(Tech::Vexel::Assets::AssetKey(
            Client::Assets::Activities::Fishing_::Otter::OtterFishingController));
    }
    PlayAnimation(_actor->Animator(), "DiveIn2");
}

bool FishingOtter::IsPlaying(std::string_view state) const {
    auto* controller = _actor ? _actor->GetActorController() : nullptr;
    return controller && controller->IsPlayingAnimation(state);
}

void FishingOtter::Animate(std::string_view animation, float crossfade) {
    if (!_actor || !_actor->IsInstatiated())
        return;
    // Until its fishing animator has arrived the otter only has the states of every character.
    auto* animator = _actor->Animator();
    // "Default" skips the state test because it is turned into ActorAnimations::Default() below
    // and not used as a state name.
    if (animation != "Default" && (!animator || !animator->HasState(0, animation)))
        return;
    if (auto* controller = _actor->GetActorController())
        controller->PlayAnimation(animation == "Default" ? ActorAnimations::Default()
                                                         : Client::Animation(std::string(animation)),
                                  0, std::nullopt, crossfade);
}

void FishingOtter::Clap() {
    for (auto state : Busy)
        if (IsPlaying(state))
            return;
    Animate(Tech::General::Rand::NextBool() ? "Talk_Cheer" : "Talk_Clap");
    SetDefaultRotation();
    _didPointAtFish = false;
}

void FishingOtter::Eat() {
    Animate("Fishing_SpecialFish_Eat");
    SetDefaultRotation();
    _didPointAtFish = false;
}

void FishingOtter::SetDefaultRotation() {
    if (!_actor || !_actor->HasSceneNode())
        return;
    const glm::vec3 here = _actor->Position();
    // The position cancels out, so the otter turns to face (0, 0, -5), along negative z in world
    // space, wherever it stands.
    const glm::vec3 towards = here + glm::vec3(0, 0, -5) - here;
    Engine::TweenOptions turn;
    turn.Time = 0.3f;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(towards), glm::vec3(0, 1, 0));
    Engine::Tweener::RotateTo(_actor->SceneNode(), glm::degrees(glm::eulerAngles(look)), turn);
}

glm::vec3 FishingOtter::MouthPosition() const {
    return _actor && _actor->HasSceneNode() ? _actor->MouthPosition() : glm::vec3(0);
}

void FishingOtter::ScoutingForSpecialFish() {
    auto manager = _fishManager.Lock();
    if (!_actor || _actor->IsDeleted() || !_actor->HasSceneNode() || !_actor->IsActive() || !manager ||
        manager->IsDeleted())
        return;
    // Takes the first match in list order, which need not be the nearest fish.
    Engine::Ref<FishBase> seen;
    for (const auto& fish : manager->SpecialFishList())
        if (fish && !fish->IsDeleted() && fish->HasSceneNode() && fish->IsActive() && fish->IsVisible()) {
            seen = fish;
            break;
        }
    if (!seen) {
        // The return to rest happens once, when the special fish has gone. Later checks without a
        // fish leave the otter's other animations alone.
        if (_didPointAtFish) {
            Animate("Default");
            SetDefaultRotation();
        }
        _didPointAtFish = false;
        return;
    }
    if (!_didPointAtFish) {
        Animate("Fishing_SpecialFish_Spawn");
        _didPointAtFish = true;
    }
    glm::vec3 direction = seen->Position() - _actor->Position();
    // Dropping the height keeps the otter upright while it turns.
    direction.y = 0;
    // A fish straight above or below leaves a vector of length zero, which cannot be normalised.
    if (glm::length(direction) <= 0.00001f)
        return;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    // Each check covers a tenth of the angle that is left: 90 degrees off becomes 81, then 72.9.
    // The turn starts fast, slows down, and follows a fish that moves.
    _actor->SetRotation(glm::slerp(_actor->Rotation(), look, 0.1f));
}

Tech::Flow::Routine FishingOtter::CelebratesAndDivesAway() {
    if (!_actor || !_actor->IsInstatiated())
        co_return;
    SetDefaultRotation();
    Animate("Talk_Cheer", 0.2f);
    // AnimationLengthMs gives 0 for a missing clip, and the wait is then 500 ms; a clip of 1200 ms
    // is waited for in full.
    co_yield std::max(AnimationLengthMs(_actor->Animator(), "Talk_Cheer"), 500);
    Animate("DiveIn", 0.2f);
    co_yield std::max(AnimationLengthMs(_actor->Animator(), "DiveIn"), 500);
    // The actor can have been deleted during the waits, so it is tested again here.
    if (_actor && !_actor->IsDeleted() && _actor->HasSceneNode())
        _actor->SetActive(false);
}

} // namespace Client::Activities::Fishing
