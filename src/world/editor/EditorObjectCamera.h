#pragma once

#include "world/editor/EditorObject.h"

#include "world/data/WorldEnums.h"

namespace Client::EditorWorldData {

class EditorObjectSpline;

/// Where and how a virtual camera stands. The field of view and clipping planes are those of
/// the engine camera on the same scene object, when it has one.
class EditorObjectCamera : public Engine::Cloneable<EditorObjectCamera, EditorObject> {
public:
    float FollowDistance = 15;
    SceneObjectReference CameraConfinerColliderReference;
    Tech::Vexel::CameraMode Mode = Tech::Vexel::CameraMode::Fixed;
    Engine::Weak<EditorObjectCamera> CameraA;
    Engine::Weak<EditorObjectCamera> CameraB;
    Engine::Weak<EditorObjectSpline> CameraSpline;
    Engine::Weak<EditorObjectSpline> TrackSpline;
    bool UseRotationNodes = true;
    float TargetRadius = 0.01f;
    float SlowDownRadius = 0.5f;
    float MaxTrackSpeed = 2;
    float MaxRotationSpeed = 1;
    float OrbitRadius = 1;
    float OrbitHeight = 1;
    float OrbitOffset = 1;
    glm::vec3 PivotOffset{0.0f};
    bool LimitToHemisphere = false;
    float HemisphereLimitStart = 0;
    /// Stands between the two cameras of a path, to preview the path camera.
    Engine::Weak<Engine::SceneObject> TestObject;

    float Fov() const;
    void SetFov(float degrees);
    /// Near and far.
    glm::vec2 ClippingPlanes() const;
    void SetClippingPlanes(glm::vec2 planes);

    std::string GetRuntimeType() const override { return "RuntimeObjectCamera"; }
    /// Only the settings of the camera's own mode are written into code.
    bool ShouldSerialize(const Engine::EnumKey& condition) const override;
    /// A path camera with a test object moves between its two cameras as the test object
    /// moves between them.
    void UpdatePathPreview();

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;

private:
    float _fov = 60;
    glm::vec2 _clippingPlanes{0.3f, 1000.0f};
};

} // namespace Client::EditorWorldData
