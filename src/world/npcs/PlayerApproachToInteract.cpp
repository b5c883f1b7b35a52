/*
 * Makes a character react to how near the player is, from a quest marker and a turning face to the
 * dialogue an interaction starts. Start builds a radar whose range events pass through the private
 * handlers into the virtual hooks, and Stop takes down what Start built. The standing character
 * changes only the setup, while the wandering one uses the hooks to set WanderingEnabled, which
 * its walking coroutine reads between waits. Both subclasses prepare the actor first and call the
 * base Start last, since that sets the radar going.
 */
#include "world/npcs/PlayerApproachToInteract.h"

#include "world/npcs/ActorRadar.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCInteractableEffect.h"
#include "world/npcs/WorldQueries.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/areas/Area.h"
#include "world/data/RuntimeObjects.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryThread.h"

#include "framework/flow/Flow.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"
#include "world/data/ActivityNotice.h"

#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Physicals {

using Tech::Flow::Transient;

namespace {

bool ActivityRunning() { return ActivityNotice::Running(); }

// glm gives radians that may be negative, so each angle is turned into degrees and raised by full
// turns until it is not below zero: -90 becomes 270, while 45 stays as it is.
glm::vec3 PositiveEulerDegrees(glm::quat rotation) {
    glm::vec3 euler = glm::degrees(glm::eulerAngles(rotation));
    for (int i = 0; i < 3; ++i)
        while (euler[i] < 0)
            euler[i] += 360.0f;
    return euler;
}

} // namespace

const Client::Animation* PlayerApproachToInteract::IdleAnimation() const {
    return &ActorAnimations::Default();
}

// The cast gives null both when no player is in the scene and when the player is not an Actor, so
// callers test the result.
Actor* PlayerApproachToInteract::Player() { return dynamic_cast<Actor*>(Actor::PlayerInScene()); }

void PlayerApproachToInteract::Start() {
    auto* actor = _actor.Get();
    if (!actor || actor->IsDeleted())
        return;
    Radar = Engine::New<ActorRadar>(*actor, InnerRange(), OuterRange());
    Radar->DependsOn(actor);
    // The handlers are attached before the radar starts, so that an event raised at once is not
    // lost.
    Radar->EnteredInnerRange.Add(this, [this] { HandleEnteredInnerRange(); });
    Radar->EnteredOuterRange.Add(this, [this] { HandleEnteredOuterRange(); });
    Radar->ExitedOuterRange.Add(this, [this](bool justExited) { HandleExitedOuterRange(justExited); });
    Radar->Start();
    if (KeepFaceToPlayerWhileCallingAttention()) {
        _keepFaceToPlayerUpdater = actor->NewTimer(24, true);
        // Actor and player are looked up again on each tick, as either may have gone since the
        // last one.
        _keepFaceToPlayerUpdater->Tick.Add(this, [this] {
            auto* self = _actor.Get();
            if (auto* player = Player(); self && !self->IsDeleted() && self->HasSceneNode() && player)
                self->LookAt(player->Position(), false);
        });
    }
    if (KeepEffectAtAllTime())
        SetNPCEffectAppeared(true);
    ActorBehaviour::Start();
}

void PlayerApproachToInteract::Stop() {
    if (_effect)
        NPCInteractableEffect::Dispose(*_effect);
    // SetNPCEffectAppeared spawns nothing while this is set, so it has to be cleared for a later
    // Start to show the marker again.
    _effect = nullptr;
    if (Radar && !Radar->IsDeleted())
        Radar->Delete();
    Radar = nullptr;
    if (_keepFaceToPlayerUpdater && !_keepFaceToPlayerUpdater->IsDeleted())
        _keepFaceToPlayerUpdater->Delete();
    _keepFaceToPlayerUpdater = nullptr;
    ActorBehaviour::Stop();
}

void PlayerApproachToInteract::Interact(Actor& actor) {
    auto* self = _actor.Get();
    // A reward collected here uses up the interaction: the radar keeps running, the marker stays
    // and no dialogue starts.
    if (self && WorldQueries::CollectRewardNear() && WorldQueries::CollectRewardNear()(*self))
        return;
    if (Radar && !Radar->IsDeleted())
        Radar->Suspend();
    SetNPCEffectAppeared(false);
    (void)actor;
    auto* npc = Npc.Get();
    auto* dialogues = Dialogue::DialogueManager::Instance();
    if (!npc || !dialogues)
        return;
    if (auto* dialogue = Stories::StoryThread::GetCurrentDialogueForActor(npc->ActorName()))
        dialogues->RunDialogue(Engine::Ref<Dialogue::DialogueSequence>(dialogue));
}

// Safe to repeat in either direction: hiding without a marker does nothing, and showing with one
// already there returns early instead of spawning a second.
void PlayerApproachToInteract::SetNPCEffectAppeared(bool appear) {
    if (!appear) {
        if (_effect)
            NPCInteractableEffect::Dispose(*_effect);
        _effect = nullptr;
        return;
    }
    auto* actor = _actor.Get();
    auto* npc = Npc.Get();
    if (!actor || actor->IsDeleted() || !actor->HasSceneNode() || _effect || !npc || ActivityRunning() ||
        !NPCInteractableEffect::IsInitialized())
        return;
    // This is the same lookup that Interact makes, so a marker is spawned only when there is a
    // dialogue to run at that moment.
    if (!Stories::StoryThread::GetCurrentDialogueForActor(npc->ActorName()))
        return;
    _effect = NPCInteractableEffect::SpawnAndAttach(NPCInteractableEffect::EffectType::Quest, *actor);
}

// A null animation leaves the current one playing. AttentionAnimation is null unless a subclass
// overrides it, so by default only the return to idle changes anything.
void PlayerApproachToInteract::PlayAttentionAnimation(bool play) {
    auto* animation = play ? AttentionAnimation() : IdleAnimation();
    if (auto* actor = _actor.Get(); animation && actor && !actor->IsDeleted())
        actor->PlayAnimation(*animation, 0, {}, CrossfadeDuration);
}

void PlayerApproachToInteract::StartMakingAttention() {
    PlayAttentionAnimation(true);
    auto* actor = _actor.Get();
    if (KeepFaceToPlayerWhileCallingAttention() && actor) {
        if (auto* player = Player()) {
            auto turn = actor->LookAt(player->Position(), true);
            // The turn may outlast this behaviour, so its end handler holds a weak reference and
            // checks it before touching the timer.
            Engine::Weak<PlayerApproachToInteract> self(this);
            auto resume = [self] {
                auto* behaviour = self.Get();
                if (behaviour && behaviour->_keepFaceToPlayerUpdater &&
                    !behaviour->_keepFaceToPlayerUpdater->IsDeleted() &&
                    !behaviour->_keepFaceToPlayerUpdater->Running())
                    behaviour->_keepFaceToPlayerUpdater->Resume();
            };
            // The timer resumes only after the turn ends, or the two would both steer the facing;
            // with no turn to wait for, it resumes at once.
            if (turn)
                turn->Deleted.Add([resume](Transient&) { resume(); });
            else
                resume();
        }
    }
    if (KeepEffectAtAllTime())
        SetNPCEffectAppeared(true);
}

void PlayerApproachToInteract::StopMakingAttention() {
    PlayAttentionAnimation(false);
    if (_keepFaceToPlayerUpdater && !_keepFaceToPlayerUpdater->IsDeleted())
        _keepFaceToPlayerUpdater->Suspend();
    // True keeps the marker or tries again to spawn it; false disposes of it.
    SetNPCEffectAppeared(KeepEffectAtAllTime());
}

void PlayerApproachToInteract::HandleEnteredInnerRange() {
    if (auto* actor = _actor.Get(); MakeCustomInteractPoint() && actor)
        actor->MakeCustomInteractionPoint(0.5f);
    OnPlayerEnterInnerRange();
}

void PlayerApproachToInteract::HandleEnteredOuterRange() {
    if (auto* actor = _actor.Get(); MakeCustomInteractPoint() && actor)
        actor->MakeCustomInteractionPoint(0.5f);
    // The hook runs last, so a subclass's own interaction point, such as the one
    // NPCWanderingAround makes with 1, comes after the one made here with 0.5.
    OnPlayerEnterOuterRange();
}

// When justExited is false, only the face timer is suspended; the animation, the marker and the
// hook are left alone.
void PlayerApproachToInteract::HandleExitedOuterRange(bool justExited) {
    if (justExited) {
        StopMakingAttention();
        OnPlayerExitOuterRange();
    }
    if (_keepFaceToPlayerUpdater && !_keepFaceToPlayerUpdater->IsDeleted())
        _keepFaceToPlayerUpdater->Suspend();
}

// ---- Standing ----

void NPCStandingWait::Start() {
    auto* actor = _actor.Get();
    if (!actor || actor->IsDeleted() || !actor->GetActorController())
        return;
    actor->Controller().SetAsStatic(true, false, 1);
    // The actor is put in its place and pose before the base Start, so range events find it
    // already standing there.
    actor->WarpToDefaultTransform();
    if (auto* idle = IdleAnimation())
        actor->PlayAnimation(*idle, 0, {}, 0.0f);
    PlayerApproachToInteract::Start();
}

// ---- Wandering ----

void NPCWanderingAround::Start() {
    auto* actor = _actor.Get();
    if (!actor || actor->IsDeleted())
        return;
    // Dropping an earlier subscription keeps a second Start from handling one interaction twice.
    if (_preInteract)
        actor->OnPreInteract.Remove(_preInteract);
    _preInteract = actor->OnPreInteract.Add(this, [this](Actor& player) { PlayerComingToInteract(player); });
    PlayerApproachToInteract::Start();
}

void NPCWanderingAround::Stop() {
    if (auto* actor = _actor.Get(); actor && _preInteract)
        actor->OnPreInteract.Remove(_preInteract);
    _preInteract = {};
    PlayerApproachToInteract::Stop();
}

void NPCWanderingAround::PlayerComingToInteract(Actor&) {
    // Cleared before the controller is stopped, so that WanderAround, once its journey ends, sees
    // the flag and leaves instead of picking another spot.
    WanderingEnabled = false;
    if (auto* actor = _actor.Get(); actor && actor->GetActorController()) {
        actor->Controller().StopMoving();
        actor->MakeCustomInteractionPoint(1);
    }
}

void NPCWanderingAround::OnPlayerEnterInnerRange() { WanderingEnabled = false; }

void NPCWanderingAround::OnPlayerEnterOuterRange() {
    if (auto* actor = _actor.Get(); actor && actor->GetActorController()) {
        actor->Controller().StopMoving();
        actor->Controller().SetAsStatic(true, false, 1);
        WanderingEnabled = false;
        actor->MakeCustomInteractionPoint(1);
    }
}

void NPCWanderingAround::OnPlayerExitOuterRange() {
    if (auto* actor = _actor.Get(); actor && actor->GetActorController())
        actor->Controller().SetAsMobile(true);
    WanderingEnabled = true;
}

std::optional<NPCWanderingAround::WanderRound> NPCWanderingAround::NextRound() const {
    auto* actor = _actor.Get();
    if (!actor || actor->IsDeleted())
        return std::nullopt;
    auto path = Path();
    if (!path || path->Objects.empty())
        return std::nullopt;
    WanderRound round{path->Objects, {}};
    if (_previousDestination)
        round.Excludes.push_back(_previousDestination);
    return round;
}

Tech::Flow::Routine NPCWanderingAround::RunInternal() {
    co_yield ActorBehaviour::RunInternal();
    while (true) {
        auto round = NextRound();
        if (!round)
            co_return;
        if (!WanderingEnabled) {
            // Without this yield the loop would spin without ever handing control back while
            // wandering is off.
            co_yield nullptr;
            continue;
        }
        co_yield WanderAround(round->Spots, round->Excludes);
        co_yield 5000;
        // Remembered so that NextRound leaves this spot out of the next first choice.
        _previousDestination = _destination;
    }
}

// The lists are taken by value because the coroutine keeps using them after it has been suspended.
Tech::Flow::Routine
NPCWanderingAround::WanderAround(std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> positions,
                                 std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> excludes) {
    _destination = Tech::General::Rand::RandomItem(positions, excludes);
    bool arrived = false;
    while (true) {
        co_yield 100;
        // Fetched again after each wait, since the actor may be deleted while the coroutine is
        // suspended.
        auto* actor = _actor.Get();
        if (!actor || actor->IsDeleted())
            co_return;
        actor->PlayAnimation(ActorAnimations::Default(), 0, {}, 0.0f);
        // OnPlayerEnterOuterRange makes the actor static, so it is made mobile again before it
        // walks.
        if (actor->Controller().IsStatic()) {
            actor->Controller().SetAsMobile(true);
            co_yield nullptr;
        }
        Journey::Options options;
        options.AllowPartialPath = true;
        options.Speed = JourneySpeed::Walk;
        auto journey = actor->Controller().WalkToWorldPoint(_destination->Position(), options);
        journey->JourneySucceeded.Add(this, [&arrived](Journey&) { arrived = true; });
        // Deleting a stuck journey ends the wait on it below, and the loop can then try another
        // spot.
        journey->JourneyStuck.Add(this, [journey](Journey&) {
            if (!journey->IsDeleted())
                journey->Delete();
        });
        if (_coroutine)
            journey->DependsOn(_coroutine.Get());
        co_yield journey;
        // A failed walk draws from all the positions, without the exclusions that applied to the
        // first choice.
        if (!arrived)
            _destination = Tech::General::Rand::RandomItem(positions);
        if (!arrived && WanderingEnabled)
            continue;
        // Reached with wandering off, whether or not the spot was reached; the closing turn to the
        // spot's rotation is then skipped.
        if (!WanderingEnabled)
            co_return;
        auto turn = Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
            actor->SceneNode(), PositiveEulerDegrees(_destination->Rotation()), 1.0f,
            Engine::EaseType::Linear);
        co_yield turn;
        co_return;
    }
}

} // namespace Client::Physicals
