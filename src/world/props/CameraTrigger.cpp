/*
 * Switches the default camera as the player enters and leaves camera volumes. The instances share
 * one static list of entered volumes: entering appends and takes the camera, and Leave removes
 * and, on a plain exit, hands the camera on. Leaving the area or deletion only removes.
 */
#include "world/props/CameraTrigger.h"

#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/GameCamera.h"
#include "world/data/RuntimeObjects.h"

#include <algorithm>

namespace Client::Physicals {

using EditorWorldData::RuntimeObjectTriggerCamera;

namespace {
std::vector<Engine::Weak<CameraTrigger>>& Active() {
    static std::vector<Engine::Weak<CameraTrigger>> triggers;
    return triggers;
}
} // namespace

CameraTrigger::CameraTrigger(Tech::Vexel::Scope& scope, Engine::Ref<RuntimeObjectTriggerCamera> data)
    : AreaTrigger(scope, data), Camera(data->Camera),
      _lerpMode(data->SmoothTransition ? Enums::LerpMode::Smooth : Enums::LerpMode::Snap) {}

const std::vector<Engine::Weak<CameraTrigger>>& CameraTrigger::ActiveCameraTriggers() {
    // Dead entries are dropped first, so Leave can dereference the front one. The reference is to
    // the shared list itself, which changes as volumes are entered and left.
    std::erase_if(Active(), [](const auto& trigger) { return !trigger.Get() || trigger.Get()->IsDeleted(); });
    return Active();
}

void CameraTrigger::PostInstantiate() {
    Trigger::PostInstantiate();
    SetListenForCollisions(true);
    // The pointer's ray passes through: only the ground and what can be tapped stop it.
    SetCollisionLayer(0);
    OnPlayerEntered.Add(this, &CameraTrigger::OnEntered);
    OnPlayerExited.Add(this, &CameraTrigger::OnExited);
    if (auto* areas = Areas::AreaManager::Instance())
        areas->AreaExited.Add(this, &CameraTrigger::OnAreaExited);
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (auto* areas = Areas::AreaManager::Instance())
            areas->AreaExited.RemoveAll(this);
        Leave(false);
    });
}

void CameraTrigger::OnEntered(AreaTrigger&) {
    // Listed before the camera checks, so the list follows the player even with no game camera to
    // switch.
    Active().emplace_back(this);
    auto* camera = GameCamera::Instance();
    if (!camera || !Camera)
        return;
    camera->SetDefaultCamera(Camera);
    camera->RevertToDefaultCameraForArea(_lerpMode);
}

void CameraTrigger::OnExited(AreaTrigger&) { Leave(true); }

void CameraTrigger::OnAreaExited(Areas::Area& area) {
    // Leaving the area from inside the volume sends no exit: the trigger leaves the list here,
    // so the next area's cameras are not taken for this one's.
    if (&area == &GetScope())
        Leave(false);
}

void CameraTrigger::Leave(bool revert) {
    auto& active = Active();
    auto found =
        std::find_if(active.begin(), active.end(), [this](const auto& t) { return t.Get() == this; });
    // Already left: an area exit followed by deletion calls Leave twice, and the second call must
    // change nothing.
    if (found == active.end())
        return;
    active.erase(found);
    auto* camera = GameCamera::Instance();
    if (!revert || !camera)
        return;
    const auto& remaining = ActiveCameraTriggers();
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> next;
    // This trigger is already out of the list. With A and then B entered, leaving B gives A's
    // camera and leaving A gives B's; with none left the current area's default is used, or null
    // when there is no current area.
    if (!remaining.empty())
        next = remaining.front().Get()->Camera;
    else if (auto* areas = Areas::AreaManager::Instance(); areas && areas->Current())
        next = areas->Current()->DefaultCamera();
    camera->SetDefaultCamera(next);
    camera->RevertToDefaultCameraForArea(_lerpMode);
}

} // namespace Client::Physicals
