#include "world/npcs/NPCDialogueCamera.h"

#include "world/npcs/NPC.h"

#include "world/data/RuntimeObjects.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

NPCDialogueCamera::NPCDialogueCamera(NPC& npc) : _npc(&npc) {}

int& NPCDialogueCamera::ShowingCount() noexcept {
    static int count = 0;
    return count;
}

std::function<Engine::Ref<Tech::Flow::Transient>()>& NPCDialogueCamera::HoldWorldCamera() {
    static std::function<Engine::Ref<Tech::Flow::Transient>()> hold;
    return hold;
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> NPCDialogueCamera::GetCamera() const {
    auto* npc = _npc.Get();
    auto hotspot = npc ? npc->Location() : nullptr;
    return hotspot ? hotspot->Camera : nullptr;
}

void NPCDialogueCamera::CutIn() {
    auto data = GetCamera();
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!data || !camera)
        return;
    auto& transform = camera->Owner().GetTransform();
    if (!_showing) {
        _previousPosition = transform.Position();
        _previousRotation = transform.Rotation();
        _previousFov = camera->FieldOfView();
    }
    if (auto& hold = HoldWorldCamera(); hold && !_hold)
        _hold = hold();
    transform.SetPosition(data->Position());
    transform.SetRotation(data->Rotation());
    if (data->Fov > 0)
        camera->SetFieldOfView(data->Fov);
    if (!_showing)
        ++ShowingCount();
    _showing = true;
}

void NPCDialogueCamera::CutOut() {
    if (!_showing)
        return;
    _showing = false;
    --ShowingCount();
    if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
        auto& transform = camera->Owner().GetTransform();
        transform.SetPosition(_previousPosition);
        transform.SetRotation(_previousRotation);
        camera->SetFieldOfView(_previousFov);
    }
    if (_hold && !_hold->IsDeleted())
        _hold->Delete();
    _hold = nullptr;
}

} // namespace Client::Physicals
