/*
 * Turns the pointer into the child's walking and use of things. HandleInput takes a press from
 * Unlatched to LatchStarted, while it may still be a tap, and to HoldToMove once it has lasted
 * past the threshold. A tap goes to DoTapMove, which walks to the ground or hands a usable thing
 * to SelectedInteractable; that walks the child up if needed before StartInteraction. The thing in
 * use stays in _currentInteractable until InteractionEnded or CancelCurrentInteraction lets it go.
 * CanMove decides whether a press is looked at, and Step undoes a latch it cuts short.
 */
#include "world/player/PlayerController.h"

#include "world/player/Player.h"
#include "world/player/TappingCircle.h"

#include "world/actors/Effect.h"
#include "world/actors/Interactable.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/areas/CameraThreshold.h"

#include "app/config/WrenfoldApp.h"
#include "app/widgets/DialogueHud.h"
#include "world/data/ActivityNotice.h"

#include "framework/animation/AnimatorControllerTransition.h"
#include "framework/flow/Flow.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/OrvaneInput.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Client::Physicals {

using Tech::Vexel::OrvaneInput;
using Tech::Vexel::RaycastResult;

namespace {

// Builds a mask with one bit per named layer and skips names that have no layer. If the two names
// were layers 8 and 10, the mask would be 256 + 1024 = 1280.
uint32_t LayerMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* name : names)
        if (int layer = Engine::Layers::NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

uint32_t PointerLayers() { return LayerMask({"GROUND", "INTERACT"}); }

// The edges count as inside. Without a canvas camera the main camera sets the bounds, and with
// neither camera each position is accepted.
bool InsideCanvasCamera(glm::vec2 position) {
    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!camera)
        camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return true;
    return position.x >= 0 && position.y >= 0 && position.x <= camera->PixelWidth() &&
           position.y <= camera->PixelHeight();
}

// Null both when nothing physical was hit and when the thing hit is of another kind, such as the
// ground.
Interactable* AsInteractable(const RaycastResult& result) {
    return result.HitPhysical ? dynamic_cast<Interactable*>(result.HitPhysical.Get()) : nullptr;
}

} // namespace

Engine::Event<glm::vec3>& PlayerController::TapAccepted() {
    static Engine::Event<glm::vec3> event;
    return event;
}

// GuideMaker's function runs within this constructor, before CreateController hands the new
// controller to the player, so it cannot reach this controller through GetPlayerController yet.
PlayerController::PlayerController(Player& player, Engine::SceneObject& sceneNode)
    : ActorController(player, sceneNode), _player(&player) {
    // The child is the most important walker: the others steer round it, and it keeps its line.
    if (auto* agent = Agent())
        agent->SetAvoidancePriority(0);
    // A doorway holds the child until the change it asked for has uncovered the new area.
    if (auto* manager = Areas::AreaManager::Instance())
        manager->OnTransitionCompleted.Add(this, [this](Areas::Area&) { IsAboutToSwitchArea = false; });
    if (auto& make = GuideMaker())
        make(player);
}

std::function<void(Player&)>& PlayerController::GuideMaker() {
    static std::function<void(Player&)> maker;
    return maker;
}

Player& PlayerController::OwnPlayer() const { return *_player; }

RaycastResult PlayerController::GetRaycastResultAtMousePos(glm::vec2 position) {
    return RaycastAtMousePos(position, PointerLayers());
}

// Returns an empty result when no pointer ray can be made, which callers treat as a miss.
RaycastResult PlayerController::RaycastAtMousePos(glm::vec2 position, uint32_t layers) {
    auto ray = Tech::Vexel::GameCanvas::PointerRay(position);
    if (!ray)
        return {};
    // The camera's event mask narrows what a tap may reach: a game drawn over the world takes
    // the world's layers out of it while it runs.
    layers &= Tech::Vexel::GameCanvas::PointerCamera()->EventMask();
    return Tech::Vexel::Scope::RaycastPriority(*ray, std::numeric_limits<float>::infinity(), layers);
}

// The agent may be switched off, as it is while the child is up on something (ClimbOnto), so its
// state is checked before it is told to stop.
void PlayerController::StopAgent() {
    if (auto* agent = Agent(); agent && agent->IsOnNavMesh() && agent->IsActiveAndEnabled())
        agent->SetIsStopped(true);
}

void PlayerController::HandleInput() {
    _holdMoving = false;
    // The developer's jump reads the mouse itself: it works whatever the world's input allows.
    if (auto& configuration = Config::WrenfoldApp::Configuration;
        configuration && configuration->AllowCheats() && Engine::Input::GetMouseButtonDown(1)) {
        DoTeleportCheat(Engine::Input::MousePosition());
        return;
    }
    // A press is over once the button is up, even when it went up while the child could not
    // move (during the turn toward a tapped thing, say): its lock must not swallow the next tap.
    if (!OrvaneInput::GetMouseButton(0))
        _lockedUntilMouseUp = false;
    if (!CanMove())
        return;
    // A locked press is handled like a released one: the hold is wound up now, and the button
    // still being down starts nothing new until it goes up.
    if (!OrvaneInput::GetMouseButton(0) || _lockedUntilMouseUp) {
        if (_mouseState == MouseState::HoldToMove) {
            auto held = _holdOnInteractable.Lock();
            // A hold that ends within TapRadius of where it caught a thing counts as choosing that
            // thing; sliding further away first does not.
            if (held && held->IsInstatiated() && _holdLatestMousePos &&
                glm::distance(*_holdLatestMousePos, _holdInitialMousePos) < TapRadius) {
                _lockedUntilMouseUp = true;
                SelectedInteractable(*held);
            }
            StopAgent();
            if (auto* trail = OwnPlayer().DragWalk())
                trail->Disable();
            if (_holdingDown && !_holdingDown->IsDeleted())
                _holdingDown->Delete();
            _holdingDown = nullptr;
        } else if (_mouseState == MouseState::LatchStarted && _holdLatestMousePos) {
            // The last position seen while the button was down is used, not the pointer's position
            // after the release.
            DoTapMove(*_holdLatestMousePos);
        }
        _holdLatestMousePos.reset();
        _mouseState = MouseState::Unlatched;
        return;
    }
    glm::vec2 position = OrvaneInput::MousePosition();
    auto result = GetRaycastResultAtMousePos(position);
    // This comes before any moving: a press beside the thing in use ends that use and is then
    // locked, so the same press does not also walk the child.
    if (ShouldCancelCurrentInteraction(result)) {
        _lockedUntilMouseUp = true;
        CancelCurrentInteraction();
        // A tap on another thing the child can use goes on to it once the child is back on its
        // feet, as a child expects of a tap on the lamp from the bed.
        if (auto* next = AsInteractable(result); next && next->CanInteract()) {
            _nextInteractable = Engine::Weak<Interactable>(next);
            // The wish expires, so a long way back to the default pose does not end in a use the
            // child has forgotten. Step carries it out or drops it.
            _nextInteractableUntil = Engine::Time::TimeSinceStart() + NextInteractableSeconds;
        }
    } else {
        DoHoldMove(result, position);
    }
}

bool PlayerController::ShouldCancelCurrentInteraction(const RaycastResult& result) const {
    auto current = _currentInteractable.Lock();
    if (!current)
        return false;
    // Pressing the very thing in use keeps the use going; pressing the ground, another thing or
    // nothing at all ends it.
    return !result.HitSomething || !result.HitPhysical || result.HitPhysical.Get() != current.Get();
}

// Runs in each frame of an unlocked press. It advances the latch, uses a near thing that was
// pressed, and steers the agent toward the finger once the press has become a hold. A child that
// is static or denied moving does not even start a latch.
void PlayerController::DoHoldMove(const RaycastResult& result, glm::vec2 position) {
    if (DenialOfMoving || IsStatic())
        return;
    if (_mouseState == MouseState::Unlatched) {
        _mouseState = MouseState::LatchStarted;
        _holdInitialMousePos = position;
        // A thing caught by an earlier press must not be chosen by this one.
        _holdOnInteractable.Reset();
        _startWalkingTime = Engine::Time::TimeSinceStart() + CanStillBeATapThreshold;
        StopMoving();
        if (auto* agent = Agent())
            agent->SetSpeed(HoldToMoveSpeed);
    } else if (_mouseState == MouseState::LatchStarted) {
        _holdLatestMousePos = position;
        if (Engine::Time::TimeSinceStart() > _startWalkingTime) {
            _mouseState = MouseState::HoldToMove;
            _holdingDown = NewTransient("HoldingDown");
            OnHoldToMoveStarted.Raise(*_holdingDown);
        }
    }
    // Set in the first frame of a press too, so a press released by the next frame still has a
    // position for DoTapMove.
    _holdLatestMousePos = position;
    auto held = _holdOnInteractable.Lock();
    // While the finger rests on a thing that needs no release, the child is not steered. The thing
    // is used as soon as the child is close enough, and the flag keeps one press from using it
    // twice.
    if (held && held->IsInstatiated() && glm::distance(position, _holdInitialMousePos) < TapRadius &&
        !held->InteractionRequiresTapRelease()) {
        if (held->IsCloseEnough(OwnPlayer()) && !_hasInteractedWithCurrentObjectThroughHolding) {
            _hasInteractedWithCurrentObjectThroughHolding = true;
            _lockedUntilMouseUp = true;
            SelectedInteractable(*held);
        }
        return;
    }
    if (!result.HitSomething)
        return;
    glm::vec3 target = result.HitInfo.Point;
    if (auto* interactable = AsInteractable(result); interactable && interactable->CanInteract()) {
        _holdOnInteractable = Engine::Weak<Interactable>(interactable);
        // The distance check starts anew from here, so a finger that slides onto a thing is
        // measured from where it caught the thing, not from where the press began.
        _holdInitialMousePos = position;
        if (interactable->IsCloseEnough(OwnPlayer())) {
            // The child is already in reach, so a continuing hold has its own position as target
            // and it stays where it is.
            target = OwnPlayer().Position();
            _hasInteractedWithCurrentObjectThroughHolding = true;
            if (!interactable->InteractionRequiresTapRelease()) {
                _lockedUntilMouseUp = true;
                SelectedInteractable(*interactable);
            }
        } else {
            _hasInteractedWithCurrentObjectThroughHolding = false;
            // A thing out of reach is steered to by its approach point rather than by the point
            // the ray hit on it.
            target = interactable->ApproachPoint();
        }
    } else {
        _holdOnInteractable.Reset();
    }
    // Only a press held past the tap threshold steers; a tap walks on its own path when released.
    if (_mouseState != MouseState::HoldToMove)
        return;
    _holdMoving = true;
    auto* agent = Agent();
    if (IsPlayingDefaultAnimation() && agent && agent->Enabled()) {
        if (int world = Engine::NavMesh::GetAreaFromName("World"); world >= 0)
            Engine::NavMesh::SetAreaCost(world, 1);
        agent->SetIsStopped(false);
        agent->SetDestination(target);
        if (auto* trail = OwnPlayer().DragWalk()) {
            trail->SetPosition(target);
            if (!trail->IsEnabled())
                trail->Enable();
        }
    }
}

void PlayerController::DoTapMove(glm::vec2 position) {
    auto result = GetRaycastResultAtMousePos(position);
    // A tap does nothing while something is in use; letting go of that thing is HandleInput's
    // part, at the press.
    if (!result.HitSomething || _currentInteractable.IsAlive())
        return;
    glm::vec3 point = result.HitInfo.Point;
    if (auto* interactable = AsInteractable(result)) {
        if (interactable->CanInteract()) {
            SelectedInteractable(*interactable);
            return;
        }
        // Something that cannot be used, a classmate on a garden bed say, lets the tap through
        // to the ground behind it.
        auto ground = RaycastAtMousePos(position, LayerMask({"GROUND"}));
        if (!ground.HitSomething)
            return;
        // The walk then goes to the ground point behind the thing, not to the point hit on it.
        point = ground.HitInfo.Point;
    }
    if (!IsStatic() && !DenialOfMoving) {
        // Walking in the world (not inside a game) marks the child with its outline.
        if (!ActivityNotice::Running())
            OwnPlayer().SetPlayerOutlineActive(true, false);
        if (Speed() <= 0.001f)
            SetSpeed(0.2f);
        else
            SetSpeed(DefaultSpeed * (SpeedMultiplier() > 0 ? SpeedMultiplier() : DefaultSpeedMultiplier));
        Journey::Options options;
        options.AllowPartialPath = true;
        options.MaxCorners = MaxPathfindingCornerCount;
        options.MaxDistance = MaxPathfindingDistance;
        // The circle and the event wait for a path, so a tap that leads nowhere is neither marked
        // nor announced.
        options.OnPathFound = [point](Journey&) {
            UIs::TappingCircle::Spawn(point, false);
            TapAccepted().Raise(point);
        };
        // The event follows the journey's deletion and not arrival as such, so listeners should
        // not take it as proof that the child reached the point.
        if (auto journey = WalkToWorldPoint(point, std::move(options)))
            journey->Deleted.Add(this, [this](Tech::Flow::Transient&) { WalkedToNewPoint.Raise(); });
    }
    // Forgetting the thing walked to before matters because the handler in SelectedInteractable
    // compares against it; a journey to that thing which ends later then starts nothing.
    _targetInteractable.Reset();
}

// Chooses between three ways: use from afar, use at once when close enough, or walk up first. It
// refuses while something else is in use, and while the child is not in its default animation.
// PreInteract runs before that choice, so it also happens when the walk later fails.
void PlayerController::SelectedInteractable(Interactable& interactable) {
    if (_currentInteractable.IsAlive() || !interactable.CanInteract() || !IsPlayingDefaultAnimation())
        return;
    auto& player = OwnPlayer();
    interactable.PreInteract(player);
    if (interactable.InteractAtDistance()) {
        interactable.Interact(player);
        return;
    }
    if (interactable.IsCloseEnough(player)) {
        StartInteraction(interactable);
        return;
    }
    if (IsStatic())
        return;
    // Remembered before the walk starts, because the journey's end checks that this is still the
    // thing wanted.
    _targetInteractable = Engine::Weak<Interactable>(&interactable);
    Journey::Options options;
    options.AllowPartialPath = true;
    Engine::Weak<Interactable> target(&interactable);
    Engine::Weak<Player> weakPlayer(&player);
    // The journey may stop as soon as the thing is in reach, without going all the way to the
    // approach point. Both ends are weak, since either can go during the walk.
    options.CloseEnough = [target, weakPlayer] {
        auto t = target.Lock();
        auto p = weakPlayer.Lock();
        return t && p && t->IsCloseEnough(*p);
    };
    auto journey = WalkToWorldPoint(interactable.ApproachPoint(), std::move(options));
    if (!journey)
        return;
    // The journey depends on the thing, so it does not go on toward something that has been
    // deleted.
    interactable.SetDependant(*journey);
    journey->Deleted.Add(this, [this, target, weakPlayer](Tech::Flow::Transient&) {
        auto t = target.Lock();
        auto p = weakPlayer.Lock();
        // What became unusable while the child walked up (a game started meanwhile) is not used.
        if (t && p && _targetInteractable.Get() == t.Get() && t->IsCloseEnough(*p) &&
            t->State() != Tech::Vexel::PhysicalState::Destroyed && !t->IsDeleted() && t->CanInteract())
            StartInteraction(*t);
    });
}

void PlayerController::StartInteraction(Interactable& interactable) {
    // A panel or a question that opened while the avatar walked up holds the interaction too:
    // what it would start would open over them.
    if (IsAboutToSwitchArea || IsHeldByBlockers())
        return;
    StopMoving();
    // A target that moves by itself, such as another character, is halted too, so that it does not
    // walk off while the child turns to it.
    if (auto target = _targetInteractable.Lock())
        if (auto* actor = dynamic_cast<Actor*>(target.Get()); actor && actor->GetActorController())
            actor->GetActorController()->StopMoving();
    _targetInteractable.Reset();
    auto& player = OwnPlayer();
    // A turn toward a thing is still running, and its end will start that use; a second one must
    // not replace it.
    if (_startInteractionTween)
        return;
    if (interactable.SnapToInteractPosition()) {
        glm::vec3 use = interactable.InteractionPoint();
        glm::vec3 floor = interactable.ApproachPoint();
        // Where the use point is off the floor point, the child climbs: with use at (2, 0.5, 1)
        // and floor at (2, 0, 1) the distance is 0.5. Where they coincide, a warp is enough.
        if (glm::distance(use, floor) > 0.001f)
            ClimbOnto(use, floor);
        else
            Warp(use, player.Rotation());
    }
    // One subscription is kept at a time. It is taken off the previous thing and off this one
    // before it is added, so using the same thing again does not run InteractionEnded twice.
    if (auto previous = _currentInteractable.Lock())
        previous->OnInteractEnded.Remove(_endedSubscription);
    _currentInteractable = Engine::Weak<Interactable>(&interactable);
    interactable.OnInteractEnded.Remove(_endedSubscription);
    _endedSubscription = interactable.OnInteractEnded.Add(this, [this] { InteractionEnded(); });
    if (!interactable.FaceToInteract()) {
        interactable.Interact(player);
        return;
    }
    // A point one unit ahead of the child along the thing's own direction, so the child takes the
    // facing the thing asks for and does not simply look at its centre.
    glm::vec3 look = player.Position() + interactable.InteractRotation() * glm::vec3(0, 0, 1);
    float current = player.GetTransform().EulerAngles().y;
    // The difference is wrapped around the circle before it is compared: from 358 to 2 degrees the
    // raw value is -356, the wrapped one 4, and the child turns at once.
    float wanted = player.FindLookAtRotation(look).y;
    // A small turn is made at once.
    if (std::fabs(std::remainder(wanted - current, 360.0f)) <= 5.0f) {
        player.LookAt(look, false);
        interactable.Interact(player);
        return;
    }
    auto tween = player.LookAt(look, true);
    // A turn that is missing or already over will not raise Deleted any more, so the use starts
    // here.
    if (!tween || tween->IsDeleted()) {
        interactable.Interact(player);
        return;
    }
    tween->Name = "StartInteractionTween_" + interactable.SceneNodeName();
    _startInteractionTween = tween;
    Engine::Weak<Interactable> weak(&interactable);
    // CanMove refuses presses while _startInteractionTween is set. It is cleared before Interact,
    // so the use does not begin with the turn still counted as running.
    tween->Deleted.Add(this, [this, weak](Tech::Flow::Transient&) {
        _startInteractionTween = nullptr;
        if (auto target = weak.Lock(); target && !target->IsDeleted() && !IsHeldByBlockers())
            target->Interact(OwnPlayer());
    });
}

// Moves the child up over ClimbSeconds and notes the floor point in _floorReturn, which is what
// tells ReturnToFloor that there is a climb to undo.
void PlayerController::ClimbOnto(glm::vec3 use, glm::vec3 floor) {
    auto& player = OwnPlayer();
    if (!player.HasSceneNode())
        return;
    _floorReturn = floor;
    // Off the walkable floor the agent would pull the child back onto it.
    SetAgentActive(false);
    Engine::TweenOptions options;
    options.Time = ClimbSeconds;
    _climbTween = Engine::Tweener::MoveTo(player.SceneNode(), use, options);
}

void PlayerController::ReturnToFloor() {
    if (!_floorReturn)
        return;
    glm::vec3 floor = *_floorReturn;
    // Emptied first, so the call is harmless when nothing was climbed or when cancelling and
    // ending both come by here.
    _floorReturn.reset();
    auto& player = OwnPlayer();
    // A climb still running would keep moving the child after the warp, so it is stopped before
    // the agent comes back.
    if (_climbTween && !_climbTween->IsDone())
        _climbTween->Stop();
    _climbTween = nullptr;
    SetAgentActive(true);
    Warp(floor, player.Rotation());
}

void PlayerController::CancelCurrentInteraction() {
    ReturnToFloor();
    auto current = _currentInteractable.Lock();
    if (!current)
        return;
    // Unsubscribed before EndInteraction, so that an ended event raised from within it does not
    // run InteractionEnded on top of this cleanup.
    current->OnInteractEnded.Remove(_endedSubscription);
    current->EndInteraction();
    _currentInteractable.Reset();
    if (auto* animator = Animator(); animator && animator->HasParameter("ReturnToDefault"))
        animator->SetBool("ReturnToDefault", true);
}

void PlayerController::InteractionEnded() {
    ReturnToFloor();
    if (auto current = _currentInteractable.Lock())
        current->OnInteractEnded.Remove(_endedSubscription);
    _currentInteractable.Reset();
    // The parameter is looked up first, as not every animator controller need have it.
    if (auto* animator = Animator(); animator && animator->HasParameter("ReturnToDefault"))
        animator->SetBool("ReturnToDefault", true);
}

// Also changes state: a held position that has left the canvas is forgotten and the pointer's
// present position is judged instead. HandleInput needs a held position to make a tap, so a press
// dragged off the canvas does not become one there.
bool PlayerController::CanMove() {
    if (_holdLatestMousePos) {
        if (!InsideCanvasCamera(*_holdLatestMousePos)) {
            _holdLatestMousePos.reset();
            return CanMove(OrvaneInput::MousePosition());
        }
        return CanMove(*_holdLatestMousePos);
    }
    return CanMove(OrvaneInput::MousePosition());
}

bool PlayerController::CanMove(glm::vec2 position) {
    // A live yes/no prompt holds the avatar through InteractBlockers (the launcher manager
    // adds each prompt as it opens).
    if (DenialOfMoving || UIs::DialogueHud::HasControlOfMouse())
        return false;
    if (IsHeldByBlockers() || _startInteractionTween || IsAboutToSwitchArea)
        return false;
    return InsideCanvasCamera(position);
}

// Blockers that are null or deleted are removed on each call, so whoever adds one only has to
// delete it to let the child go.
bool PlayerController::IsHeldByBlockers() {
    std::erase_if(InteractBlockers, [](const auto& t) { return !t || t->IsDeleted(); });
    return !InteractBlockers.empty();
}

void PlayerController::MoveToArea(Areas::Area& area) {
    CancelCurrentInteraction();
    // The mask is brought up to date first, because the search for a walkable point below filters
    // by it.
    UpdateAreaMask();
    if (!area.SpawnPoint)
        return;
    glm::vec3 position = area.SpawnPoint->Position;
    if (area.ShouldValidateSpawnPoint) {
        Engine::NavMeshHit hit;
        auto* agent = Agent();
        // The search has no distance limit, so a spawn point off the walkable surface is moved to
        // the nearest point found. When none is found the area's own position stands.
        if (Engine::NavMesh::SamplePosition(position, hit, std::numeric_limits<float>::infinity(),
                                            agent ? agent->AreaMask() : Engine::NavMesh::AllAreas))
            position = hit.Position;
    }
    Warp(position, area.SpawnPoint->Rotation);
}

void PlayerController::DoTeleportCheat(glm::vec2 position) {
    if (IsStatic())
        return;
    auto ray = Tech::Vexel::GameCanvas::PointerRay(position);
    if (!ray)
        return;
    auto landing =
        Tech::Vexel::Scope::Raycast(*ray, std::numeric_limits<float>::infinity(), LayerMask({"GROUND"}));
    if (!landing.HitSomething)
        return;
    // Read before the warp, since the direction and the line crossed both start from the old
    // place.
    glm::vec3 from = Position();
    glm::vec3 to = landing.HitInfo.Point;
    // Height is left out so that the child stays upright: a jump from (0, 0, 0) to (3, 2, 4) faces
    // (0.6, 0, 0.8). A jump straight up or down has no such direction and keeps the old rotation.
    glm::vec3 facing(to.x - from.x, 0, to.z - from.z);
    glm::quat rotation =
        glm::length(facing) > 1e-4f ? Engine::Transform::LookRotation(glm::normalize(facing)) : Rotation();
    Warp(to, rotation);
    if (auto* animator = Animator())
        animator->CrossFadeInFixedTimeAt("GenderJump", 0.05f, 0, 0.5166f);
    // The lines the jump went over choose the camera of the side the child landed on.
    auto* manager = Areas::AreaManager::Instance();
    auto* area = manager ? manager->Current() : nullptr;
    // A jump of no length has crossed nothing, and leaving early also avoids dividing by zero for
    // the ray's direction.
    float distance = glm::distance(from, to);
    if (!area || distance <= 0)
        return;
    auto crossed =
        Tech::Vexel::Scope::RaycastAll({from, (to - from) / distance}, distance, Engine::Physics::AllLayers);
    for (auto* threshold : area->CameraThresholds())
        if (std::ranges::any_of(crossed, [&](const RaycastResult& hit) {
                // The cast brings the hit to the interface that the area's thresholds are compared
                // by, and gives null for other things. Asking per threshold tells each one once,
                // even if the line hit it several times.
                return dynamic_cast<Areas::ICameraThreshold*>(hit.HitPhysical.Get()) == threshold;
            }))
            threshold->PlayerCrossedCameraThreshold();
}

void PlayerController::Step() {
    if (auto next = _nextInteractable.Lock()) {
        if (Engine::Time::TimeSinceStart() > _nextInteractableUntil || next->IsDeleted()) {
            // Dropped when its time is over or the thing is deleted; otherwise it waits for the
            // default animation, no current use and a child free to move.
            _nextInteractable.Reset();
        } else if (IsPlayingDefaultAnimation() && !_currentInteractable.IsAlive() && CanMove()) {
            // Cleared before the choice, so one tap leads to one attempt even if
            // SelectedInteractable refuses it.
            _nextInteractable.Reset();
            SelectedInteractable(*next);
        }
    }
    // HandleInput returns early while the child cannot move and never reaches its release branch,
    // so the latch is undone here; otherwise an old press could count as a tap once moving is
    // allowed again.
    if (!CanMove() && _mouseState != MouseState::Unlatched) {
        _mouseState = MouseState::Unlatched;
        if (auto* trail = OwnPlayer().DragWalk())
            trail->Disable();
    }
    ActorController::Step();
}

} // namespace Client::Physicals
