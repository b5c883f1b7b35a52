#include "world/props/Trigger.h"

#include "world/props/CameraThresholdTrigger.h"
#include "world/props/CameraTrigger.h"
#include "world/props/DoorwayTrigger.h"

#include "world/data/RuntimeObjects.h"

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
    if (auto doorway = Engine::Cast<RuntimeObjectTriggerDoorWay>(ref)) {
        auto trigger = Engine::New<DoorwayTrigger>(scope, name, doorway);
        doorway->Trigger = Engine::Weak<Engine::Object>(trigger.Get());
        return trigger;
    }
    if (auto camera = Engine::Cast<EditorWorldData::RuntimeObjectTriggerCamera>(ref))
        return Engine::New<CameraTrigger>(scope, camera);
    if (auto threshold = Engine::Cast<EditorWorldData::RuntimeObjectTriggerCameraThreshold>(ref))
        return Engine::New<CameraThresholdTrigger>(scope, threshold);
    return Engine::New<Trigger>(scope, ref);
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

bool AreaTrigger::IsCloseEnough(const Actor& actor) const {
    return _playerIsInside || Interactable::IsCloseEnough(actor);
}

void AreaTrigger::OnTriggerEnter(Tech::Vexel::Physical* other) {
    auto* player = PlayerLocator() ? PlayerLocator()() : nullptr;
    if (!other || other != player)
        return;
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
