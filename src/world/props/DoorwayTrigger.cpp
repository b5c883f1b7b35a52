/*
 * Takes the player through a doorway to its counterpart in another area. Interact marks the player
 * as about to switch, finds the target doorway and calls GoThrough, at once when there is a door
 * or after a step-in animation. GoThrough asks AreaManager for the change, and OnArrived then
 * walks the player from the target's interaction point to its exit point. A use that is dropped on
 * the way frees the player through ReleasePlayer or directly in Interact.
 */
#include "world/props/DoorwayTrigger.h"

#include "world/props/DoorPhysical.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "app/animation/Animation.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/areas/StaticAreaData.h"
#include "world/data/ActivityNotice.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "framework/flow/Timer.h"
#include "framework/scene/Scope.h"
#include "framework/scene/Screen.h"

#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

using EditorWorldData::RuntimeObjectTriggerDoorWay;

DoorwayTrigger::DoorwayTrigger(Tech::Vexel::Scope& scope, const std::string& name,
                               Engine::Ref<RuntimeObjectTriggerDoorWay> data)
    : AreaTrigger(scope, data), DoorName(name), _interactionPoint(data->InteractionPoint) {
    // A door needs both a template and a place to stand. With either missing, _door stays null and
    // Interact uses the step-in animation instead.
    if (DoorPhysical::DoorMould(data->DoorType) && data->DoorTransform)
        _door = Engine::New<DoorPhysical>(scope, data);
}

Engine::Event<>& DoorwayTrigger::OnInteractWithDoor() {
    static Engine::Event<> event;
    return event;
}

const RuntimeObjectTriggerDoorWay& DoorwayTrigger::DoorwayData() const {
    return static_cast<const RuntimeObjectTriggerDoorWay&>(Data());
}

void DoorwayTrigger::PostInstantiate() {
    AreaTrigger::PostInstantiate();
    if (_door && _door->IsLoaded()) {
        _door->Instantiate();
        // The door the child sees is tapped as its doorway: the doorway's own volume may cover
        // only a part of it on screen.
        for (auto* collider : _door->Colliders)
            GetScope().CollidersToPhysicals[collider] = Engine::Weak<Tech::Vexel::Physical>(this);
    }
    // The doorway and its door hide and show with their area.
    if (auto* area = dynamic_cast<Areas::Area*>(&GetScope()); area && HasSceneNode())
        area->AddDoorwayObjects(DoorwayData(),
                                _door && _door->IsInstatiated() ? &_door->SceneNode() : nullptr, SceneNode());
}

bool DoorwayTrigger::CanInteract() const { return !ActivityNotice::Running(); }

void DoorwayTrigger::PreInteract(Actor& actor) { AreaTrigger::PreInteract(actor); }

void DoorwayTrigger::Interact(Actor& actor) {
    auto* player = dynamic_cast<Player*>(&actor);
    if (!player || Tech::Vexel::ScreenManager::OwnsPopup() || DoorLocked || (_door && _door->IsLocked()))
        return;
    auto* controller = player->GetPlayerController();
    // From here on a use that is dropped must clear this mark again, or the player stays held as
    // if about to leave.
    if (controller)
        controller->IsAboutToSwitchArea = true;
    const auto& data = DoorwayData();
    const auto& targetData = Areas::StaticAreaData::Get(data.TargetArea);
    auto* found = targetData.TriggerMapping.Find(data.TargetTriggerName);
    auto* target = found ? dynamic_cast<const RuntimeObjectTriggerDoorWay*>(found->Get()) : nullptr;
    // The name may be unknown in the target area or belong to something other than a doorway; the
    // cast gives null for the latter.
    if (!target) {
        if (controller)
            controller->IsAboutToSwitchArea = false;
        return;
    }
    // Held weakly because the step-in timer may run out after either has gone.
    _target = Engine::Weak<const RuntimeObjectTriggerDoorWay>(target);
    _player = Engine::Weak<Player>(player);
    if (_door) {
        // With a door the change is requested before the base Interact and the event below;
        // without one it comes after them, when the timer elapses.
        GoThrough();
    } else {
        player->PlayAnimation(Animations::World::Physicals::Actors::Player::StudentAnimController::
                                  StudentAnimControllerAnimations::EnterArea,
                              0, std::nullopt, 0.2f);
        auto timer = SetDependant(Engine::New<Tech::Flow::Timer>(1000));
        timer->Elapsed.Add(this, [this] { GoThrough(); });
    }
    AreaTrigger::Interact(actor);
    OnInteractWithDoor().Raise();
}

void DoorwayTrigger::GoThrough() {
    auto target = _target.Lock();
    // Checked again because the timer leaves time for another change or an activity to begin.
    if (!target || Areas::AreaManager::InTransition() || ActivityNotice::Running()) {
        // The use is dropped (a game started while the child stepped in keeps the child in its
        // own place): the child is free again.
        ReleasePlayer();
        return;
    }
    const auto& data = DoorwayData();
    glm::vec3 at = target->InteractionPoint;
    _exitPoint = target->ExitPoint;
    glm::vec3 facing = _exitPoint - at;
    facing.y = 0;
    glm::quat rotation(1, 0, 0, 0);
    // From (2, 0, 3) to an exit at (2, 1, 5) the level direction is (0, 0, 2), which faces +z. An
    // exit directly above or at the point leaves nothing to normalise, so the identity rotation
    // stays.
    if (glm::dot(facing, facing) > 1e-12f)
        rotation = glm::quatLookAtLH(glm::normalize(facing), glm::vec3(0, 1, 0));
    // Subscribed before the change is asked for, so an arrival cannot be missed; a refusal below
    // takes it off again.
    if (auto* manager = Areas::AreaManager::Instance())
        manager->AreaEntered.Add(this, &DoorwayTrigger::OnArrived);
    Tech::Vexel::GeTransform spawn(at, rotation);
    auto change = data.Transition == Areas::Transitions::TransitionType::Fade
                      ? Areas::AreaManager::EnterArea(data.TargetArea, spawn, data.Transition, data.FadeColor,
                                                      data.FadeDuration)
                      : Areas::AreaManager::EnterArea(data.TargetArea, spawn, data.Transition);
    // Refused (at the end of the play time, say): nothing moves and the child is free again.
    if (!change || change->IsDeleted()) {
        if (auto* manager = Areas::AreaManager::Instance())
            manager->AreaEntered.Remove(this, &DoorwayTrigger::OnArrived);
        ReleasePlayer();
    }
}

void DoorwayTrigger::ReleasePlayer() {
    if (auto player = _player.Lock())
        if (auto* controller = player->GetPlayerController())
            controller->IsAboutToSwitchArea = false;
    _player.Reset();
}

void DoorwayTrigger::OnArrived(Areas::Area& area) {
    // One arrival per use: left in place, this handler would also answer later area changes that
    // have nothing to do with the doorway.
    if (auto* manager = Areas::AreaManager::Instance())
        manager->AreaEntered.Remove(this, &DoorwayTrigger::OnArrived);
    auto player = _player.Lock();
    _player.Reset();
    if (!player || !player->IsInstatiated())
        return;
    // A change to another place came first (a game's, which may hold the child there): the walk
    // out of this doorway belongs to the area it leads to.
    if (area.AreaName() != DoorwayData().TargetArea || !player->GetActorController() ||
        player->Controller().IsStatic())
        return;
    player->LookAt(_exitPoint, false);
    Journey::Options options;
    // If the exit point cannot be fully reached, the player walks as far as the path goes.
    options.AllowPartialPath = true;
    player->Controller().WalkToWorldPoint(_exitPoint, std::move(options));
}

} // namespace Client::Physicals
