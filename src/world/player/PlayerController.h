#pragma once

#include "world/actors/ActorController.h"

#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace Tech::Vexel {
struct RaycastResult;
}

namespace Client::Areas {
class Area;
}

namespace Client::Physicals {

class Interactable;
class Player;

/// Turns the pointer into the avatar's walks and interactions. A press released within
/// CanStillBeATapThreshold is a tap: on an interactable it walks there and interacts, on the
/// ground it walks there on a path of limited length. A longer press steers: the avatar's
/// destination follows the pointer until it is released.
class PlayerController : public ActorController {
public:
    enum class MouseState { Unlatched = 0, LatchStarted = 1, HoldToMove = 2 };

    static constexpr int MaxPathfindingCornerCount = 7;
    static constexpr float MaxPathfindingDistance = 20.0f;
    static constexpr float CanStillBeATapThreshold = 0.3f;
    static constexpr float HoldToMoveSpeed = 2.5f;
    /// Screen pixels the pointer may wander while resting on an interactable.
    static constexpr float TapRadius = 50.0f;
    /// Seconds the child takes to climb onto something used off the floor (into its bed).
    static constexpr float ClimbSeconds = 0.5f;
    /// How long a tap on another thing, which ended the current use, waits for the child to be
    /// back on its feet before it goes there.
    static constexpr float NextInteractableSeconds = 3.0f;

    PlayerController(Player& player, Engine::SceneObject& sceneNode);

    bool IsAboutToSwitchArea = false;
    bool AllowWalking = true;
    Engine::Event<> WalkedToNewPoint;
    Engine::Event<Tech::Flow::Transient&> OnHoldToMoveStarted;
    /// While one of these lives the player can neither walk nor interact.
    std::vector<Engine::Ref<Tech::Flow::Transient>> InteractBlockers;
    /// Raised with the point of a ground tap whose path was found, to mark where the child goes.
    static Engine::Event<glm::vec3>& TapAccepted();
    /// What a new controller gives its avatar (the trail that guides it); supplied by the trail.
    static std::function<void(Player&)>& GuideMaker();

    void HandleInput();
    void MoveToArea(Areas::Area& area);
    void SelectedInteractable(Interactable& interactable);
    void StartInteraction(Interactable& interactable);
    void CancelCurrentInteraction();
    void InteractionEnded();
    bool CanMove();
    bool CanMove(glm::vec2 position);
    /// True while one of `InteractBlockers` lives; the deleted ones are let go.
    bool IsHeldByBlockers();

    bool IsMoving() const override { return ActorController::IsMoving() || _holdMoving; }
    bool IsInteractingWithNewInteractiveObject() const { return _currentInteractable.IsAlive(); }
    /// The child is up on something it uses off the walkable floor, its walking put by.
    bool IsOffTheFloor() const noexcept { return _floorReturn.has_value(); }
    bool HasInteractionTweenStarted() const { return static_cast<bool>(_startInteractionTween); }
    MouseState State() const noexcept { return _mouseState; }

    void Step() override;

    /// The pointer ray through a screen point, against the ground and the interactables.
    static Tech::Vexel::RaycastResult GetRaycastResultAtMousePos(glm::vec2 position);
    /// The same ray against the given layers only.
    static Tech::Vexel::RaycastResult RaycastAtMousePos(glm::vec2 position, uint32_t layers);

    /// Builds that allow cheats: the child jumps to the ground under a secondary click.
    void DoTeleportCheat(glm::vec2 position);

private:
    void DoTapMove(glm::vec2 position);
    void DoHoldMove(const Tech::Vexel::RaycastResult& result, glm::vec2 position);
    bool ShouldCancelCurrentInteraction(const Tech::Vexel::RaycastResult& result) const;
    void StopAgent();
    Player& OwnPlayer() const;
    /// Lifts the child from the floor where its walk ended onto the point where it uses a thing.
    void ClimbOnto(glm::vec3 use, glm::vec3 floor);
    /// Puts the child back on the floor it climbed from, walking again.
    void ReturnToFloor();

    Engine::Weak<Interactable> _targetInteractable;
    Engine::Ref<Tech::Flow::Transient> _startInteractionTween;
    Engine::Ref<Tech::Flow::Transient> _holdingDown;
    Engine::Weak<Player> _player;
    Engine::Weak<Interactable> _currentInteractable;
    bool _lockedUntilMouseUp = false;
    bool _holdMoving = false;
    Engine::Weak<Interactable> _holdOnInteractable;
    glm::vec2 _holdInitialMousePos{0.0f};
    std::optional<glm::vec2> _holdLatestMousePos;
    bool _hasInteractedWithCurrentObjectThroughHolding = false;
    double _startWalkingTime = 0;
    MouseState _mouseState = MouseState::Unlatched;
    Engine::Subscription _endedSubscription;
    /// Where the child stepped off the floor, while it is up.
    std::optional<glm::vec3> _floorReturn;
    Engine::Ref<Engine::Tween> _climbTween;
    Engine::Weak<Interactable> _nextInteractable;
    double _nextInteractableUntil = 0;
};

} // namespace Client::Physicals
