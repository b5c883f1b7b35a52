#pragma once

#include "app/animation/Animation.h"
#include "world/actors/Interactable.h"
#include "world/actors/Prop.h"

#include "framework/engine/GeTransform.h"
#include "framework/general/Seam.h"

#include "engine/core/BoundingBox.h"
#include "engine/render/Sprite.h"

#include <boost/describe/enum.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Client::Stories {
class DialogueSequence;
enum class ActorNames : int32_t;
} // namespace Client::Stories
namespace Client::Dialogue {
class DialogueEntry;
class DialogueResponse;
} // namespace Client::Dialogue

namespace Client::Physicals {

class ActorController;
class Shadow;

/// The things a character can hold, in the order of their templates' keys.
enum class HandProp : int32_t {
    ArtPalette = 0,
    BluePaintBucket = 1,
    Microphone = 2,
    Mushroom = 3,
    PaintBrush = 4,
    PaintBrush2 = 5,
    PaintTube = 6,
    Prop = 7,
    RedPaintBucket = 8,
    Storybook = 9,
    YellowPaintBucket = 10
};
BOOST_DESCRIBE_ENUM(HandProp, ArtPalette, BluePaintBucket, Microphone, Mushroom, PaintBrush, PaintBrush2,
                    PaintTube, Prop, RedPaintBucket, Storybook, YellowPaintBucket)

/// Where a dialogue's participants stand for a dialogue of `owner`: the player's place at the
/// owner's hotspot. The animal characters install it; the null form gives none, which leaves
/// participants where they are.
class DialoguePlaces : public Tech::General::Seam<DialoguePlaces> {
public:
    virtual std::optional<Tech::Vexel::GeTransform> OwnerPlace(Stories::ActorNames owner) {
        return std::nullopt;
    }
};

/// The base of every walking character: the child's avatar, classmates and animals. It keeps
/// what belongs to the character (name, state, default place, followers, turns) and leaves
/// movement and animation to its controller.
class Actor : public Tech::Vexel::CloneableWrapper<Actor, Interactable> {
public:
    enum class ActorState { Idle = 0, Moving = 1, Interaction = 2 };

    /// Seconds of a look-at turn.
    static inline float TurnDuration = 0.5f;
    static constexpr float DialogueCrossfadeDuration = 0.2f;
    /// The template of every child model.
    static constexpr const char* KidMould = "Assets/InternalAssets/World/Physicals/Actors/Kid.mould";

    struct Follower {
        Engine::Weak<Actor> Who;
        float CatchUpRadius;
        float TargetFollowDistance;
        float RepathTimeSeconds;
    };

    Actor(Tech::Vexel::Scope& scope, std::string actorName,
          std::optional<Tech::Vexel::Assets::AssetKey> mouldKey);
    Actor(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, std::string actorName);

    /// The union of the bounds of the skinned meshes under the actor, taken once it stands; the
    /// name tags and markers float above its height.
    Engine::BoundingBox MeshBounds;
    ActorState CurrentState = ActorState::Idle;
    /// The identity of the actor in dialogues.
    std::string ActorName;
    std::optional<Tech::Vexel::GeTransform> CustomInteractionPointTransform;
    std::optional<Tech::Vexel::GeTransform> DefaultTransform;
    /// The character's portrait in dialogues and on its name tag; null for a name without one.
    Engine::Ref<Engine::Sprite> ActorDialogueIcon;
    /// Loads the portrait again (after the actor became another character).
    void ReloadDialogIcon();

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }

    ActorController* GetActorController() const { return _controller.Get(); }
    ActorController& Controller() const;
    virtual void SetActorController(Engine::Ref<ActorController> controller);
    virtual bool ForceUseDynamicCamera() const { return false; }
    /// Whether this is the child's own avatar.
    virtual bool IsPlayer() const { return false; }
    bool UseDynamicDialogueCamera() const;

    glm::vec3 InteractionPoint() const override;
    float InteractRange() const override { return 0.05f; }
    /// Only while no activity runs.
    bool CanInteract() const override;
    void MakeCustomInteractionPoint(float range);
    void ClearCustomInteractionPoint() { CustomInteractionPointTransform.reset(); }
    static glm::vec3 MakeSurroundingPosition(glm::vec3 target, glm::vec3 mobile, float range);

    bool IsMoving() const;
    bool IsStudent() const;
    /// The followers still there: one deleted while it followed counts no more.
    size_t FollowerCount() const noexcept;

    glm::vec3 FindLookAtRotation(glm::vec3 target) const;
    Engine::Ref<Tech::Flow::Transient> LookAt(glm::vec3 target, bool tweened);
    Engine::Ref<Tech::Flow::Transient> LookAt(const Tech::Vexel::Physical& target, bool tweened);
    Engine::Ref<Tech::Flow::Transient> RotateTo(glm::vec3 eulerDegrees, bool tweened);

    void PlayAnimation(const Animation& animation, int layer = 0, std::optional<float> startTime = {},
                       std::optional<float> crossfade = {});
    void PlayAnimationOnce(const Animation& animation, int layer = 0, std::optional<float> startTime = {},
                           std::optional<float> crossfade = {});
    Engine::Ref<Tech::Flow::Transient> NewAnimation(const Animation& animation, float crossfade = 0);
    bool IsPlayingAnimation(const Animation& animation) const;
    bool IsPlayingAnimation(const std::vector<const Animation*>& animations) const;
    void PauseAnimation();
    void ResumeAnimation();
    /// Called by the controller before it plays a state.
    virtual void OnPlayAnimation(const Animation&) {}

    void SetDefaultTransform(const Engine::Transform& transform);
    void SetDefaultTransform(Tech::Vexel::GeTransform transform) { DefaultTransform = transform; }
    virtual void WarpToDefaultTransform();
    virtual void MoveToTransform(const Tech::Vexel::GeTransform& transform);
    virtual Tech::Vexel::GeTransform GetDefaultLocation() const;

    virtual void Follow(Actor& leader, float catchUpRadius, float followDistance, float repathSeconds,
                        bool joinQueue);
    virtual void EndFolow();
    virtual void FinishedMoving() { CurrentState = ActorState::Idle; }
    virtual void StartInteraction() { CurrentState = ActorState::Interaction; }
    virtual void FinishInteraction() { CurrentState = ActorState::Idle; }
    /// Appends the follower; returns the actor it must follow (the last one queued, or this).
    Actor& JoinFollowerQueue(Actor& follower, float catchUpRadius, float followDistance, float repathSeconds);
    void LeaveFollowerQueue(Actor& follower);
    const std::vector<Follower>& Followers() const noexcept { return _followers; }

    /// The bones that hold props in the first and the second hand; a character without one
    /// fails when asked.
    virtual Engine::Transform& PropBone() const;
    virtual Engine::Transform& PropBone2() const;

    /// Holds a prop in the first hand or the second, replacing what that hand held; the animator
    /// learns that something is held through "Prop".
    void AddProp(HandProp prop, bool onFirstBone = true, float scale = 1.0f);
    void RemoveProp(bool onFirstBone = true);
    Prop* CurrentProp() const { return _currentProps[0].Get(); }
    Prop* CurrentProp2() const { return _currentProps[1].Get(); }

    /// A dialogue of the character's own that replaces the story's; none in the base.
    virtual Stories::DialogueSequence* GetCustomDialogueIfAny() const { return nullptr; }
    virtual const Animation* GetDialogueTalkAnimation() const { return &ActorAnimations::Dialogue(); }
    virtual const Animation* GetDialogueEndAnimation() const { return &ActorAnimations::Default(); }
    virtual const Animation* GetDialogueAcceptAnimation() const { return nullptr; }

    /// Whether this actor speaks or listens in the line of the dialogue now playing.
    bool IsInvolvedInDialogueSequence() const noexcept { return _isInvolvedInDialogueSequence; }

    void SetActive(bool active) override;
    /// The shadow that follows the actor, once the runtime's master has given it one.
    Shadow* GetShadow() const;

    /// The player's avatar, for interaction points that face it; supplied by the player.
    static std::function<Tech::Vexel::Physical*()>& PlayerLocator() { return Interactable::PlayerLocator(); }

protected:
    virtual void CreateController();
    void PostInstantiate() override;
    Tech::Flow::Routine LoadInternal() override;
    Tech::Flow::Routine LoadDialogueIcon();
    void Destroy() override;
    /// Whether a dialogue's actor name is this actor's.
    bool IsNamed(Stories::ActorNames name) const;

private:
    std::optional<Tech::Vexel::Assets::AssetKey> _mouldKey;
    Engine::Ref<ActorController> _controller;
    Engine::Ref<Tech::Flow::Transient> _lookAtTransient;
    std::vector<Follower> _followers;
    Engine::Weak<Shadow> _shadow;
    /// One master of each prop, made when first held; clones share those their master had.
    std::array<Engine::Ref<Prop>, 11> _masterProps;
    std::array<Engine::Ref<Prop>, 2> _currentProps;
    /// Props asked for before their master had loaded, attached once it has.
    std::array<Engine::Ref<Tech::Flow::Transient>, 2> _pendingProps;

    bool _isInvolvedInDialogueSequence = false;

    void SubscribeDialogueHooks();
    void UnsubscribeDialogueHooks();
    void PlayDialogueAnimation(const std::optional<std::string>& state, const Animation* fallback);
    void OnPrepareDialogueOwner(Stories::DialogueSequence& sequence);
    void OnPrepareDialogueParticipants(Stories::DialogueSequence& sequence);
    void OnDialogueEntryStarted(Stories::DialogueSequence& sequence, Dialogue::DialogueEntry& entry);
    void OnDialogueResultSelected(Dialogue::DialogueResponse& response);
    void OnDialogueFinished(Stories::DialogueSequence& sequence);
    void OnDialogueReset(Stories::DialogueSequence& sequence);
    void AttachProp(Prop& master, size_t slot, float scale);
    void SetPropParameter(float value);
    Tech::Flow::Routine LoadAndAttachProp(Engine::Ref<Prop> master, size_t slot, float scale);
};

} // namespace Client::Physicals
