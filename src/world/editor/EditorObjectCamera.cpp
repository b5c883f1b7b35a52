/*
 * Gives a placed camera its starting settings, pairs its lens values with an engine camera on the
 * same scene object, and lists its properties for the serializer. The lens getters prefer the
 * engine camera and fall back to the stored fields, while the setters write both. Settings
 * belonging to one mode are tagged in DescribeProperties, and ShouldSerialize compares that tag
 * with the current Mode. UpdatePathPreview stands apart and moves this camera's own transform.
 */
#include "world/editor/EditorObjectCamera.h"

#include "world/editor/EditorObjectSpline.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::EditorWorldData {

using Tech::Vexel::CameraMode;

// The fields belong to the CameraSettings base, so they are assigned in the body; a member
// initializer list cannot name inherited fields.
EditorObjectCamera::EditorObjectCamera() {
    FollowDistance = 15;
    Fov = 60;
    UseRotationNodes = true;
    TargetRadius = 0.01f;
    SlowDownRadius = 0.5f;
    MaxTrackSpeed = 2;
    MaxRotationSpeed = 1;
    OrbitRadius = 1;
    OrbitHeight = 1;
    OrbitOffset = 1;
    ClippingPlanes = {0.3f, 1000.0f};
}

// Asks the engine camera at every call, so a change made directly on that component is seen here
// even though the stored Fov keeps its old value.
float EditorObjectCamera::CurrentFov() const {
    auto* camera = GetComponent<Engine::Camera>();
    return camera ? camera->FieldOfView() : Fov;
}

void EditorObjectCamera::SetFov(float degrees) {
    Fov = degrees;
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->SetFieldOfView(degrees);
}

glm::vec2 EditorObjectCamera::CurrentClippingPlanes() const {
    auto* camera = GetComponent<Engine::Camera>();
    return camera ? glm::vec2(camera->NearClipPlane(), camera->FarClipPlane())
                  : glm::vec2(ClippingPlanes[0], ClippingPlanes[1]);
}

void EditorObjectCamera::SetClippingPlanes(glm::vec2 planes) {
    ClippingPlanes = {planes.x, planes.y};
    if (auto* camera = GetComponent<Engine::Camera>()) {
        camera->SetNearClipPlane(planes.x);
        camera->SetFarClipPlane(planes.y);
    }
}

// The returned reference points into CameraNodes, so a later insertion can invalidate it.
CameraNode& EditorObjectCamera::AddCameraNode(float splineTime, int index) {
    CameraNode node;
    node.SplineTime = splineTime;
    node.FieldOfView = CurrentFov();
    node.Rotation = GetTransform().Rotation();
    node.IsDisplaying = true;
    // With three nodes, index 1 inserts before the second one, while -1, 3 or anything larger
    // appends.
    if (index < 0 || static_cast<size_t>(index) >= CameraNodes.size())
        return CameraNodes.emplace_back(std::move(node));
    return *CameraNodes.insert(CameraNodes.begin() + index, std::move(node));
}

// A camera in Path mode accepts the tag on CameraA and rejects the one on CameraSpline.
bool EditorObjectCamera::ShouldSerialize(const Engine::EnumKey& condition) const {
    return condition == Engine::EnumKey(Mode);
}

void EditorObjectCamera::UpdatePathPreview() {
    auto* a = CameraA.Get();
    auto* b = CameraB.Get();
    auto* test = TestObject.Get();
    if (Mode != CameraMode::Path || !a || !b || !test)
        return;
    glm::vec3 start = a->GetTransform().Position();
    glm::vec3 span = b->GetTransform().Position() - start;
    float lengthSquared = glm::dot(span, span);
    // Projects the test object onto the line from A to B. With A at x = 0, B at x = 10 and the
    // test object at (4, 3, 0), this is 40 / 100 = 0.4, which puts the camera at x = 4. Clamping
    // keeps it between the two ends, and cameras at the same point give 0 instead of a division by
    // zero.
    float t =
        lengthSquared > 0
            ? std::clamp(glm::dot(test->GetTransform().Position() - start, span) / lengthSquared, 0.0f, 1.0f)
            : 0.0f;
    GetTransform().SetPosition(start + t * span);
    glm::vec3 forwardA = a->GetTransform().Forward();
    glm::vec3 forward = forwardA + t * (b->GetTransform().Forward() - forwardA);
    // Opposite directions cancel out halfway, and a zero vector cannot be normalized; the previous
    // rotation then stays.
    if (glm::dot(forward, forward) > 0)
        GetTransform().SetRotation(Engine::Transform::LookRotation(glm::normalize(forward)));
}

// The accessors capture this object or its fields, so the list must not outlive the camera.
void EditorObjectCamera::DescribeProperties(std::vector<EditorProperty>& properties) {
    // Tags a property with the one mode in which ShouldSerialize lets it through.
    auto mode = [](EditorProperty property, CameraMode condition) {
        property.Condition = SerializeCondition{Engine::EnumKey(condition)};
        return property;
    };
    // Goes through SetFov rather than the bare field, so a value that is read in also reaches the
    // engine camera.
    properties.push_back({"Fov", [this] { return EditorValue(CurrentFov()); },
                          [this](const EditorValue& v) { SetFov(std::get<float>(v)); }, std::nullopt});
    properties.push_back({"ClippingPlanes", [this] { return EditorValue(CurrentClippingPlanes()); },
                          [this](const EditorValue& v) { SetClippingPlanes(std::get<glm::vec2>(v)); },
                          std::nullopt});
    properties.push_back(FieldProperty("FollowDistance", FollowDistance));
    properties.push_back(FieldProperty("CameraConfinerColliderReference", CameraConfinerColliderReference));
    // Mode itself carries no mode tag, since the choice among the tagged settings depends on it.
    properties.push_back(EnumProperty("Mode", Mode));
    properties.push_back(mode(ReferenceProperty("CameraA", CameraA), CameraMode::Path));
    properties.push_back(mode(ReferenceProperty("CameraB", CameraB), CameraMode::Path));
    properties.push_back(mode(ReferenceProperty("CameraSpline", CameraSpline), CameraMode::Spline));
    properties.push_back(mode(ReferenceProperty("TrackSpline", TrackSpline), CameraMode::Spline));
    properties.push_back(mode(FieldProperty("CameraNodes", CameraNodes), CameraMode::Spline));
    properties.push_back(mode(FieldProperty("UseRotationNodes", UseRotationNodes), CameraMode::Spline));
    properties.push_back(mode(FieldProperty("TargetRadius", TargetRadius), CameraMode::Spline));
    properties.push_back(mode(FieldProperty("SlowDownRadius", SlowDownRadius), CameraMode::Spline));
    properties.push_back(mode(FieldProperty("MaxTrackSpeed", MaxTrackSpeed), CameraMode::Spline));
    properties.push_back(mode(FieldProperty("MaxRotationSpeed", MaxRotationSpeed), CameraMode::Spline));
    properties.push_back(mode(FieldProperty("OrbitRadius", OrbitRadius), CameraMode::OrbitalOffset));
    properties.push_back(mode(FieldProperty("OrbitHeight", OrbitHeight), CameraMode::OrbitalOffset));
    properties.push_back(mode(FieldProperty("OrbitOffset", OrbitOffset), CameraMode::OrbitalOffset));
    properties.push_back(mode(FieldProperty("PivotOffset", PivotOffset), CameraMode::OrbitalOffset));
    properties.push_back(
        mode(FieldProperty("LimitToHemisphere", LimitToHemisphere), CameraMode::OrbitalOffset));
    properties.push_back(
        mode(FieldProperty("HemisphereLimitStart", HemisphereLimitStart), CameraMode::OrbitalOffset));
}

} // namespace Client::EditorWorldData
