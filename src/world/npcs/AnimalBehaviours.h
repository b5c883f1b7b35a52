/*
 * Declares behaviours for animal characters: some stand and wait, some wander, and one mole reacts
 * to a player coming near. The classes mostly fill in hooks of their base classes: an actor name,
 * an idle or attention animation, and a path for the wanderers. Where a hook is not overridden,
 * the base class version applies. The mole and bulldog wanderers and the pop-up mole go further
 * and replace the RunInternal routine, keeping private state between its steps.
 */
#pragma once

#include "world/npcs/PlayerApproachToInteract.h"

#include "framework/scene/Physical.h"

#include "world/data/ActorNames.h"

namespace Client::Stories {
// A forward declaration is enough because this header only takes DialogueSequence by reference;
// code that uses its members needs the full definition.
class DialogueSequence;
}

namespace Client::Physicals {

/// A standing character of one name, with its idle and attention states.
template <Stories::ActorNames Name>
class StandingAnimal : public NPCStandingWait {
public:
    using NPCStandingWait::NPCStandingWait;
    // The name comes from the template argument, so StandingAnimal<Bat> answers Bat and the
    // classes derived from it need no override of their own.
    Stories::ActorNames ActorName() const override { return Name; }
};

// Replaces both the idle and the attention animation, so neither falls back to the base class.
class BatWaiting : public StandingAnimal<Stories::ActorNames::Bat> {
public:
    using StandingAnimal::StandingAnimal;
    const Client::Animation* IdleAnimation() const override;
    const Client::Animation* AttentionAnimation() const override;
};

class SquirrelWaitingGames : public StandingAnimal<Stories::ActorNames::Squirrel> {
public:
    using StandingAnimal::StandingAnimal;
    const Client::Animation* IdleAnimation() const override;
    const Client::Animation* AttentionAnimation() const override;
};

// Overrides only the attention animation; the idle one is inherited, unlike in the bat and
// squirrel classes.
class RobotWaitingGames : public StandingAnimal<Stories::ActorNames::Robot> {
public:
    using StandingAnimal::StandingAnimal;
    const Client::Animation* AttentionAnimation() const override;
};

/// Waits seated at her garden spot and does not follow the child with her eyes.
class StorkWaiting : public StandingAnimal<Stories::ActorNames::Stork> {
public:
    using StandingAnimal::StandingAnimal;
    bool KeepFaceToPlayerWhileCallingAttention() const override { return false; }
    void Start() override;
};

class BulldogWaitingStorybook : public StandingAnimal<Stories::ActorNames::Bulldog> {
public:
    using StandingAnimal::StandingAnimal;
    const Client::Animation* AttentionAnimation() const override;
};

// Shares its actor name with MoleWanderingAround and MolePopupAround, so the name alone does not
// tell which mole behaviour is running.
class MoleWaitingStorybook : public StandingAnimal<Stories::ActorNames::Mole> {
public:
    using StandingAnimal::StandingAnimal;
    const Client::Animation* IdleAnimation() const override;
    const Client::Animation* AttentionAnimation() const override;
};

class OtterWaitingStorybook : public StandingAnimal<Stories::ActorNames::Otter> {
public:
    using StandingAnimal::StandingAnimal;
    const Client::Animation* AttentionAnimation() const override;
};

// Derives from NPCWanderingAround rather than StandingAnimal, so it has to give its actor name
// itself and also has to supply a path.
class OtterWanderingAround : public NPCWanderingAround {
public:
    using NPCWanderingAround::NPCWanderingAround;
    Stories::ActorNames ActorName() const override { return Stories::ActorNames::Otter; }
    const Client::Animation* AttentionAnimation() const override;
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> Path() const override;
};

class RobotWanderingAround : public NPCWanderingAround {
public:
    using NPCWanderingAround::NPCWanderingAround;
    Stories::ActorNames ActorName() const override { return Stories::ActorNames::Robot; }
    const Client::Animation* AttentionAnimation() const override;
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> Path() const override;
};

/// The mole at work in his garden, walking from bed to bed.
class MoleWanderingAround : public NPCWanderingAround {
public:
    using NPCWanderingAround::NPCWanderingAround;
    Stories::ActorNames ActorName() const override { return Stories::ActorNames::Mole; }
    const Client::Animation* IdleAnimation() const override;
    const Client::Animation* AttentionAnimation() const override;
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> Path() const override;

protected:
    // Replaces the base routine, so base steps run only if the override yields to them itself.
    Tech::Flow::Routine RunInternal() override;

private:
    // The spot is passed by value so that the coroutine frame holds its own Ref; a reference
    // parameter could dangle once the routine suspends.
    Tech::Flow::Routine GardenSpot(Engine::Ref<EditorWorldData::RuntimeObject> spot);
    void HoldPropsFor(const Client::Animation& animation);
    void DropProps();
    // Holds two separate handles, so there is room for two props at a time, and either handle can
    // be empty.
    std::pair<Engine::Ref<Tech::Vexel::Physical>, Engine::Ref<Tech::Vexel::Physical>> _props;
};

/// The mole pops out of the ground when the child comes within reach and ducks away when
/// they leave.
class MolePopupAround : public PlayerApproachToInteract {
public:
    using PlayerApproachToInteract::PlayerApproachToInteract;
    Stories::ActorNames ActorName() const override { return Stories::ActorNames::Mole; }
    // Unlike the standing animals that keep the inherited answer, the popping mole does not turn
    // to the player while calling for attention.
    bool KeepFaceToPlayerWhileCallingAttention() const override { return false; }
    const Client::Animation* IdleAnimation() const override;
    const Client::Animation* AttentionAnimation() const override;
    void Start() override;
    /// Attention comes only from the pop-up itself.
    void StartMakingAttention() override {}
    // Reports the stored flag only; it starts no movement and does not wait for a duck or pop-up
    // routine that is still running.
    bool IsUnderTheGround() const noexcept { return _moleIsUnderTheGround; }

protected:
    Tech::Flow::Routine RunInternal() override;
    Tech::Flow::Routine StartInternal() override;

private:
    // Ducking and popping up are routines, so they can span several frames; a caller has to yield
    // to them or start them as coroutines for their steps to run.
    Tech::Flow::Routine MoleDuckAway();
    Tech::Flow::Routine MolePopUp();
    void SpawnDustCloud(Actor& mole);
    // Starts false, so the mole counts as above ground until a routine or Start sets it otherwise.
    bool _moleIsUnderTheGround = false;
};

/// The chef at work: walks from station to station of the kitchen, cooks, talks and naps,
/// and stands still while any dialogue runs.
class BulldogWanderingAround : public NPCWanderingAround {
public:
    // Takes an Area as well as the NPC, whereas the other classes here inherit the constructors of
    // their base.
    BulldogWanderingAround(Areas::Area& areaScope, NPC& npc);

    Stories::ActorNames ActorName() const override { return Stories::ActorNames::Bulldog; }
    const Client::Animation* AttentionAnimation() const override;
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> Path() const override;

    void OnDialogueStarted(Stories::DialogueSequence& sequence);
    void OnDialogueFinished(Stories::DialogueSequence& sequence);
    bool InDialogue() const noexcept { return _inDialogue; }

protected:
    void OnConstructed() override;
    Tech::Flow::Routine RunInternal() override;

private:
    Tech::Flow::Routine BehaveSomething(Engine::Ref<EditorWorldData::RuntimeObject> spot);
    Tech::Flow::Routine NewDelayAnimationTimer(int milliseconds);
    // The previous animation is a pointer and can be null when nothing has played yet, but the
    // result is a reference, so the list has to offer an animation to return.
    const Client::Animation& PickOther(const std::vector<const Client::Animation*>& list,
                                       const Client::Animation* previous) const;
    void GiveProps(const Client::Animation& cooking);
    void DropHeld();
    void Unsubscribe();

    // A weak handle does not keep the area alive, so it has to be resolved and checked at each
    // use, above all after a routine has been suspended.
    Engine::Weak<Areas::Area> _area;
    Engine::Ref<Tech::Flow::Timer> _animationWaitTimer;
    /// The masters of the knife, the pan and the spoon.
    std::vector<Engine::Ref<Tech::Vexel::Physical>> _props;
    // Kept apart from the masters in _props, so that what is in hand can be dropped without losing
    // them.
    std::vector<Engine::Ref<Tech::Vexel::Physical>> _held;
    bool _negativeTalking = false;
    bool _loaded = false;
    // Read from outside through InDialogue; false until a dialogue is reported.
    bool _inDialogue = false;
    bool _subscribed = false;
};

} // namespace Client::Physicals
