#pragma once

#include "world/npcs/NPCBehaviour.h"

#include "app/animation/Animation.h"
#include "world/npcs/ActorRadar.h"
#include "world/npcs/NPCInteractableEffect.h"

#include "framework/flow/Timer.h"

#include <optional>
#include <vector>

namespace Client::EditorWorldData {
class RuntimeObject;
class RuntimeObjectGroup;
} // namespace Client::EditorWorldData

namespace Client::Physicals {

class ActorRadar;
class NPCInteractableEffect;

/// A character that notices the child coming near: it turns to face them, shows its quest
/// marker while the story has a dialogue for it, and starts that dialogue when tapped.
class PlayerApproachToInteract : public NPCBehaviour {
public:
    using NPCBehaviour::NPCBehaviour;

    Engine::Ref<ActorRadar> Radar;

    virtual float InnerRange() const { return 1.0f; }
    virtual float OuterRange() const { return 3.0f; }
    virtual bool MakeCustomInteractPoint() const { return false; }
    virtual bool KeepFaceToPlayerWhileCallingAttention() const { return true; }
    virtual bool KeepEffectAtAllTime() const { return true; }
    virtual const Client::Animation* AttentionAnimation() const { return nullptr; }
    virtual const Client::Animation* IdleAnimation() const;

    void Start() override;
    void Stop() override;
    void Interact(Actor& actor) override;

    void SetNPCEffectAppeared(bool appear);
    void PlayAttentionAnimation(bool play);
    virtual void StartMakingAttention();
    virtual void StopMakingAttention();
    NPCInteractableEffect* Effect() const { return _effect.Get(); }
    Tech::Flow::Timer* KeepFaceToPlayerUpdater() const { return _keepFaceToPlayerUpdater.Get(); }

protected:
    virtual void OnPlayerEnterInnerRange() {}
    virtual void OnPlayerEnterOuterRange() {}
    virtual void OnPlayerExitOuterRange() {}
    /// The child's avatar, while it stands in the world.
    static Actor* Player();

private:
    void HandleEnteredInnerRange();
    void HandleEnteredOuterRange();
    void HandleExitedOuterRange(bool justExited);

    Engine::Ref<Tech::Flow::Timer> _keepFaceToPlayerUpdater;
    Engine::Ref<NPCInteractableEffect> _effect;
};

/// Stands at its home spot and waits for the child.
class NPCStandingWait : public PlayerApproachToInteract {
public:
    using PlayerApproachToInteract::PlayerApproachToInteract;
    void Start() override;
};

/// Walks between placed spots until the child comes near, and goes on once they leave.
class NPCWanderingAround : public PlayerApproachToInteract {
public:
    using PlayerApproachToInteract::PlayerApproachToInteract;

    bool WanderingEnabled = true;

    virtual Engine::Ref<EditorWorldData::RuntimeObjectGroup> Path() const = 0;
    void Start() override;
    void Stop() override;
    EditorWorldData::RuntimeObject* Destination() const { return _destination.Get(); }

protected:
    /// The spots a round of wandering walks among, and the one it leaves out: where the last
    /// round ended.
    struct WanderRound {
        std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> Spots;
        std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> Excludes;
    };
    /// The next round; none once the character or the spots of its path have gone, which ends
    /// the wandering.
    std::optional<WanderRound> NextRound() const;

    Tech::Flow::Routine RunInternal() override;
    Tech::Flow::Routine WanderAround(std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> positions,
                                     std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> excludes);
    void OnPlayerEnterInnerRange() override;
    void OnPlayerEnterOuterRange() override;
    void OnPlayerExitOuterRange() override;

    Engine::Ref<EditorWorldData::RuntimeObject> _destination;
    Engine::Ref<EditorWorldData::RuntimeObject> _previousDestination;

private:
    void PlayerComingToInteract(Actor& player);
    Engine::Subscription _preInteract;
};

} // namespace Client::Physicals
