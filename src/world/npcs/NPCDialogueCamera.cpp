/*
 * Finds a camera for a talk between the child and a character. When the actor wants a dynamic
 * view, GetDialogueCamera tries a series of angles around the two, and CheckForObstructions
 * rejects those whose sight lines are blocked; otherwise the hotspot's own camera is used.
 * Register hands this to GameCamera as a function, so a close-up is worked out when it is asked
 * for, in the area current at that moment.
 */
#include "world/npcs/NPCDialogueCamera.h"

#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"

#include "world/actors/Actor.h"
#include "world/actors/Interactable.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/GameCamera.h"
#include "world/data/RuntimeObjects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Client::Physicals {

using EditorWorldData::RuntimeObjectCamera;

namespace {

constexpr glm::vec3 Up{0, 1, 0};

// Vectors too short to have a direction become zero; dividing by a zero length would give NaN.
glm::vec3 NormalisedOrZero(glm::vec3 v) {
    float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0) : v / length;
}

uint32_t ObstructionLayers() {
    uint32_t mask = Engine::Physics::AllLayers;
    // A negative index stands for no usable layer and must not reach the shift.
    for (const char* name : {"Player", "NPC"})
        if (int layer = Engine::Layers::NameToLayer(name); layer >= 0)
            mask &= ~(1u << layer);
    return mask;
}

} // namespace

NPCDialogueCamera::NPCDialogueCamera(NPC& npc) : _NPC(&npc) {}

// Four attempts share one preferred angle, each a different mirror of it: with o = 30, attempts 0
// to 3 give -30, 210, 30 and 150. Attempt 4 moves to the next entry, and the modulo wraps past the
// end of the list.
float NPCDialogueCamera::GetAngleForAttempt(int attempt) const {
    float o =
        _PreferredCameraOrientations[static_cast<size_t>(attempt / 4) % _PreferredCameraOrientations.size()];
    switch (attempt % 4) {
    case 0: return -o;
    case 1: return o + 180;
    case 2: return o;
    default: return 180 - o;
    }
}

Engine::Ref<RuntimeObjectCamera> NPCDialogueCamera::GetDialogueCamera() const {
    auto* npc = _NPC.Get();
    if (!npc)
        return nullptr;
    auto* actor = npc->Actor.Get();
    if (!actor || !actor->UseDynamicDialogueCamera() || !actor->HasSceneNode()) {
        auto hotspot = npc->Location();
        return hotspot ? hotspot->Camera : nullptr;
    }
    auto* render = GameCamera::CamrigRender();
    auto* player = Interactable::PlayerInScene();
    if (!render || !player) {
        auto hotspot = npc->Location();
        return hotspot ? hotspot->Camera : nullptr;
    }
    // Starts from the current view, so field of view, clipping planes and scale match the game
    // camera; the loop below replaces position and rotation.
    auto camera = Engine::New<RuntimeObjectCamera>();
    auto& view = render->GetTransform();
    camera->SetPosition(view.Position());
    camera->SetRotation(view.Rotation());
    camera->Transform.Scale = view.LocalScale();
    camera->Fov = render->FieldOfView();
    camera->ClippingPlanes = {render->NearClipPlane(), render->FarClipPlane()};
    camera->Mode = Tech::Vexel::CameraMode::Fixed;

    glm::vec3 npcPosition = actor->Position();
    glm::vec3 d = NormalisedOrZero(npcPosition - player->Position());
    glm::vec3 centre = npcPosition - 0.5f * d + glm::vec3(0, 0.5f, 0);
    // d has length 1, or 0 when both stand on one spot, so the radius is 0.75 or 0.25. With a 60
    // degree field of view the sine is 0.5, and 0.75 gives a distance of 1.5 plus the padding.
    float radius = 0.5f * glm::length(d) + 0.25f;
    float distance = radius / std::sin(glm::radians(camera->Fov) / 2) + DynamicCameraPadding;
    glm::vec3 side = NormalisedOrZero(glm::cross(d, Up));

    int attempts = static_cast<int>(_PreferredCameraOrientations.size()) * 4;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The axis follows the rotation set by the attempt before, so the order of attempts
        // affects the result.
        glm::vec3 axis = camera->Rotation() * Up;
        glm::vec3 v = glm::angleAxis(glm::radians(GetAngleForAttempt(attempt)), axis) * side;
        float length = glm::length(v);
        glm::vec3 flat = length > 0.00001f ? v / length : glm::vec3(0);
        glm::vec3 position{centre.x + distance * flat.x, DynamicCameraHeight, centre.z + distance * flat.z};
        camera->SetPosition(position);
        camera->SetRotation(Engine::Transform::LookRotation(centre - position));
        // The first clear view wins; if none is clear, the last one tried is kept.
        if (!CheckForObstructions(position, NormalisedOrZero(centre - position), distance + radius))
            break;
    }
    return camera;
}

bool NPCDialogueCamera::CheckForObstructions(glm::vec3 cameraPosition, glm::vec3 conversationDir,
                                             float distance) const {
    auto* npc = _NPC.Get();
    auto* actor = npc ? npc->Actor.Get() : nullptr;
    auto* player = Interactable::PlayerInScene();
    const Engine::SceneObject* own[] = {player ? &player->SceneNode() : nullptr,
                                        actor && actor->HasSceneNode() ? &actor->SceneNode() : nullptr};
    uint32_t layers = ObstructionLayers();
    // One line straight ahead and one turned to each side, so an object just beside the line of
    // sight also counts.
    for (float turn : {0.0f, CollisionWhiskerAngle, -CollisionWhiskerAngle}) {
        glm::vec3 whisker = NormalisedOrZero(glm::angleAxis(glm::radians(turn), Up) * conversationDir);
        glm::vec3 end = cameraPosition + distance * whisker;
        // Volumes that only sense hide nothing.
        auto hit =
            Engine::Physics::Linecast(end, cameraPosition, layers, Engine::QueryTriggerInteraction::Ignore);
        if (!hit || !hit->GetCollider())
            continue;
        const auto* object = &hit->GetCollider()->Owner();
        bool speaker = false;
        // Climbs from the hit object through its parents, so a collider on a part of a speaker
        // still counts as the speaker.
        for (const auto* mine : own)
            for (const auto* at = object; at && mine; at = at->Parent())
                speaker = speaker || at == mine;
        if (!speaker)
            return true;
    }
    return false;
}

void NPCDialogueCamera::Register() {
    GameCamera::NPCCloseups() = [](Stories::ActorNames name) -> std::optional<GameCamera::Closeup> {
        auto* areas = Areas::AreaManager::Instance();
        auto* manager = NPCManager::Of(areas ? areas->Current() : nullptr);
        auto* npc = manager ? manager->Get(name) : nullptr;
        if (!npc || !npc->DialogueCamera || !npc->Actor)
            return std::nullopt;
        auto camera = npc->DialogueCamera->GetDialogueCamera();
        if (!camera)
            return std::nullopt;
        // A deleted actor is not asked for its scope; the close-up then carries an empty one.
        Tech::Vexel::Scope* scope = npc->Actor->IsDeleted() ? nullptr : &npc->Actor->GetScope();
        return GameCamera::Closeup{camera, Engine::Weak<Tech::Vexel::Scope>(scope)};
    };
}

} // namespace Client::Physicals
