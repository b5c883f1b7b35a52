/*
 * Keeps the list of live virtual cameras and computes each one's pose and lens. An update starts
 * from the object's transform, runs the body, then the aim, then the extensions, and stores the
 * result as the camera's state. Body position and aim rotation are also written to the object, so
 * the next update damps from them. Enabling and disabling maintain the shared list.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraDamping.h"
#include "engine/core/StaticReset.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

struct Registry {
    std::vector<VirtualCamera*> live;
    uint64_t order = 0;
};

Registry& TheRegistry() {
    // The reset is registered once, on first use. Its callback calls this function again, so it
    // must not run until this initialiser has finished.
    static Registry registry = [] {
        StaticReset::Register("Engine::VirtualCamera", [] { TheRegistry() = Registry(); });
        return Registry();
    }();
    return registry;
}

} // namespace

VirtualCamera::VirtualCamera() = default;

// The copy does not take over the live order or the valid-state flag: its first update skips
// damping, and it gets its own order when enabled.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Cloneable(other), Lens(other.Lens), FollowOffset(other.FollowOffset),
      FollowDistance(other.FollowDistance), PositionDamping(other.PositionDamping),
      RotationDamping(other.RotationDamping), _priority(other._priority), _follow(other._follow),
      _lookAt(other._lookAt), _state(other._state) {}

// The list holds raw pointers, so a camera must leave it before its memory goes; erasing one that
// is absent does nothing.
VirtualCamera::~VirtualCamera() { std::erase(TheRegistry().live, this); }

void VirtualCamera::SetPriority(int priority) { _priority = priority; }

void VirtualCamera::OnEnable() {
    auto& registry = TheRegistry();
    // Removing first prevents a double entry and puts a re-enabled camera last, matching its new,
    // larger order number.
    std::erase(registry.live, this);
    registry.live.push_back(this);
    _liveOrder = ++registry.order;
    PreviousStateIsValid = false;
    // Seeds the state so that State() gives a usable pose before the first update.
    _state.Position = GetTransform().Position();
    _state.Rotation = GetTransform().Rotation();
    _state.Lens = Lens;
}

void VirtualCamera::OnDisable() { std::erase(TheRegistry().live, this); }

std::vector<VirtualCamera*> VirtualCamera::AllLive() { return TheRegistry().live; }

SceneObject* VirtualCamera::PipelineObject() const {
    SceneObject* owner = OwnerOrNull();
    if (!owner)
        return nullptr;
    for (size_t i = 0; i < owner->ChildCount(); ++i)
        if (owner->Child(i).GetComponent<VirtualCameraPipeline>())
            return &owner->Child(i);
    return nullptr;
}

void VirtualCamera::UpdateCameraState(glm::vec3 worldUp, float deltaTime) {
    if (!OwnerOrNull())
        return;
    // After a jump or on a new camera there is no earlier pose to ease from; a negative time tells
    // the stages to skip damping.
    float dt = PreviousStateIsValid ? deltaTime : -1.0f;
    Transform& transform = GetTransform();
    CameraState state;
    state.Lens = Lens;
    state.Position = transform.Position();
    state.Rotation = transform.Rotation();

    // A missing or disabled body stage falls back to the camera's own follow settings. The aim
    // below works the same way and needs the position set here.
    if (auto* body = Stage<CameraBody>(); body && body->IsActiveAndEnabled()) {
        body->Place(*this, state, dt);
        transform.SetPosition(state.Position);
    } else if (SceneObject* target = _follow.Get(); target && !target->IsDestroyed()) {
        glm::vec3 anchor = target->GetTransform().Position();
        // The view direction is the one from before this update's aim. Looking along +z at
        // distance 5 puts the camera at the target's z minus 5.
        glm::vec3 desired =
            FollowDistance > 0 ? anchor - state.Forward() * FollowDistance : anchor + FollowOffset;
        state.Position = CameraDamping::Approach(state.Position, desired, PositionDamping, dt);
        transform.SetPosition(state.Position);
    }
    if (auto* aim = Stage<CameraAim>(); aim && aim->IsActiveAndEnabled()) {
        aim->Aim(*this, state, dt);
        transform.SetRotation(state.Rotation);
    } else if (SceneObject* target = _lookAt.Get(); target && !target->IsDestroyed()) {
        glm::quat desired =
            Transform::LookRotation(target->GetTransform().Position() - state.Position, worldUp);
        state.Rotation = CameraDamping::Approach(state.Rotation, desired, RotationDamping, dt);
        transform.SetRotation(state.Rotation);
    }

    std::vector<CameraExtension*> extensions = Owner().GetComponents<CameraExtension>();
    if (SceneObject* pipeline = PipelineObject())
        for (auto* extension : pipeline->GetComponents<CameraExtension>())
            extensions.push_back(extension);
    // By order, then as they come on the objects.
    std::vector<std::pair<int, size_t>> sequence;
    // std::sort is not stable, so the index breaks ties: orders 10, 0, 10 run as items 1, 0, 2.
    for (size_t i = 0; i < extensions.size(); ++i)
        sequence.push_back({extensions[i]->Order(), i});
    std::sort(sequence.begin(), sequence.end());
    for (const auto& [order, index] : sequence)
        if (extensions[index]->IsActiveAndEnabled())
            extensions[index]->Apply(*this, state, dt);

    // Extension changes, and an aim's dolly or lens change, live in the state alone. As they never
    // reach the transform here, a shake does not feed into the next update.
    _state = state;
    PreviousStateIsValid = true;
}

void VirtualCamera::ForceCameraPosition(glm::vec3 position, glm::quat rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    _state.Position = position;
    _state.Rotation = rotation;
    // Without this the next update would ease away from the forced pose over time instead of
    // settling at once.
    PreviousStateIsValid = false;
}

void VirtualCamera::Read(TemplateReader& reader) {
    using namespace JsonFields;
    _priority = Int(reader, "priority", _priority);
    Lens.FieldOfView = Float(reader, "fov", Lens.FieldOfView);
    Lens.NearClipPlane = Float(reader, "near", Lens.NearClipPlane);
    Lens.FarClipPlane = Float(reader, "far", Lens.FarClipPlane);
    Lens.Orthographic = Bool(reader, "orthographic", Lens.Orthographic);
    Lens.OrthographicSize = Float(reader, "size", Lens.OrthographicSize);
    FollowDistance = Float(reader, "distance", FollowDistance);
    FollowOffset = Vec3(reader, "offset", FollowOffset);
    PositionDamping = Float(reader, "damping", PositionDamping);
    RotationDamping = Float(reader, "aim-damping", RotationDamping);
    reader.Reference("follow", _follow);
    reader.Reference("look-at", _lookAt);
}

void VirtualCamera::RemapReferences(ReferenceRemap& remap) {
    remap(_follow);
    remap(_lookAt);
}

} // namespace Engine
