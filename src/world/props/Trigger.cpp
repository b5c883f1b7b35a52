/*
 * Turns an area's trigger records into trigger objects and connects them to the player and to
 * other interactables. Spawn picks the class from the record's kind, and PostInstantiate later
 * places the object from that same record. A plain trigger can hand its interaction to a target
 * and waits for the target to end it. An area trigger keeps a flag, set and cleared by collisions,
 * that also counts as being close enough to interact.
 */
#include "world/props/Trigger.h"

#include "world/props/CameraThresholdTrigger.h"
#include "world/props/CameraTrigger.h"
#include "world/props/DoorwayTrigger.h"

#include "world/data/RuntimeObjects.h"

#include "framework/scene/Scope.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

using EditorWorldData::RuntimeObjectTrigger;
using EditorWorldData::RuntimeObjectTriggerDoorWay;

Trigger::Trigger(Tech::Vexel::Scope& scope, Engine::Ref<RuntimeObjectTrigger> data)
    : Interactable(scope), _data(std::move(data)) {}

Engine::Ref<Trigger> Trigger::Spawn(Tech::Vexel::Scope& scope, const std::string& name,
                                    RuntimeObjectTrigger& data) {
    Engine::Ref<RuntimeObjectTrigger> ref(&data);
    // Each cast gives null when the record is of another kind, so the tests fall through one by
    // one and a record matching none becomes a plain Trigger.
    if (auto doorway = Engine::Cast<RuntimeObjectTriggerDoorWay>(ref)) {
        auto trigger = Engine::New<DoorwayTrigger>(scope, name, doorway);
        // The record points back weakly because the trigger already holds its record strongly; two
        // strong references would keep both alive for good.
        doorway->Trigger = Engine::Weak<Engine::Object>(trigger.Get());
        return trigger;
    }
    if (auto camera = Engine::Cast<EditorWorldData::RuntimeObjectTriggerCamera>(ref))
        return Engine::New<CameraTrigger>(scope, camera);
    if (auto threshold = Engine::Cast<EditorWorldData::RuntimeObjectTriggerCameraThreshold>(ref))
        return Engine::New<CameraThresholdTrigger>(scope, threshold);
    return Engine::New<Trigger>(scope, ref);
}

// Records are matched by address, not content: two records with equal positions still lead to two
// different triggers. Deleted triggers still listed in the scope are skipped.
Trigger* Trigger::Of(Tech::Vexel::Scope& scope, const RuntimeObjectTrigger& data) {
    for (const auto& physical : scope.Physicals())
        if (auto* trigger = dynamic_cast<Trigger*>(physical.Get());
            trigger && !trigger->IsDeleted() && trigger->_data.Get() == &data)
            return trigger;
    return nullptr;
}

void Trigger::PassTapsTo(Interactable& target) {
    // Repeating the call with the same target stops here, or every handler below would be added
    // twice and one tap would interact twice.
    if (_passTo.Get() == &target)
        return;
    _passTo = Engine::Weak<Interactable>(&target);
    Engine::Weak<Trigger> self(this);
    OnPreInteract.Add(this, [self](Actor& actor) {
        auto trigger = self.Lock();
        auto to = trigger ? trigger->_passTo.Lock() : nullptr;
        if (to && !to->IsDeleted())
            to->PreInteract(actor);
    });
    OnInteract.Add(this, [self](Actor& actor) {
        auto trigger = self.Lock();
        auto to = trigger ? trigger->_passTo.Lock() : nullptr;
        // With the target gone or refusing, no end would ever come from it, so the trigger ends
        // its own interaction at once.
        if (!to || to->IsDeleted() || !to->CanInteract()) {
            if (trigger)
                trigger->EndInteraction();
            return;
        }
        // Set before the call, because a target that ends within Interact would otherwise find the
        // flag false and the trigger would never be ended.
        trigger->_passing = true;
        to->Interact(actor);
    });
    // Ended from the child's side (a press elsewhere), it hands nothing on any more.
    OnInteractEnded.Add(this, [self]() {
        if (auto trigger = self.Lock())
            trigger->_passing = false;
    });
    // The target may also be used directly, without this trigger; the flag makes sure only an
    // interaction handed on from here ends the trigger.
    target.OnInteractEnded.Add(this, [self]() {
        if (auto trigger = self.Lock(); trigger && trigger->_passing) {
            trigger->_passing = false;
            trigger->EndInteraction();
        }
    });
}

void Trigger::PostInstantiate() {
    Interactable::PostInstantiate();
    auto& transform = SceneNode().GetTransform();
    transform.SetPosition(_data->Position());
    transform.SetRotation(_data->Rotation());
    transform.SetLocalScale(_data->LocalScale());
}

void AreaTrigger::PostInstantiate() {
    Trigger::PostInstantiate();
    SetListenForCollisions(true);
}

// Standing anywhere inside the volume is enough, whatever the distance to the interaction point. A
// doorway relies on this, as its InteractRange is 0.
bool AreaTrigger::IsCloseEnough(const Actor& actor) const {
    return _playerIsInside || Interactable::IsCloseEnough(actor);
}

void AreaTrigger::OnTriggerEnter(Tech::Vexel::Physical* other) {
    auto* player = PlayerLocator() ? PlayerLocator()() : nullptr;
    // The null test on other matters when no player exists: null would equal null and count as the
    // player entering.
    if (!other || other != player)
        return;
    // The flag changes before the event, so a listener asking PlayerIsInside gets the new answer.
    _playerIsInside = true;
    OnPlayerEntered.Raise(*this);
}

void AreaTrigger::OnTriggerExit(Tech::Vexel::Physical* other) {
    auto* player = PlayerLocator() ? PlayerLocator()() : nullptr;
    if (!other || other != player)
        return;
    _playerIsInside = false;
    OnPlayerExited.Raise(*this);
}

} // namespace Client::Physicals
