#pragma once

#include "world/editor/EditorObject.h"

#include "world/data/WorldEnums.h"

namespace Client::EditorWorldData {

class EditorObjectSpline;

/// Where and how a virtual camera stands. Its plain settings are those of the runtime record
/// it becomes, with the defaults a designer starts from; the field of view and clipping planes
/// are those of the engine camera on the same scene object, when it has one.
class EditorObjectCamera : public Engine::Cloneable<EditorObjectCamera, EditorObject>, public CameraSettings {
public:
    EditorObjectCamera();

    Engine::Weak<EditorObjectCamera> CameraA;
    Engine::Weak<EditorObjectCamera> CameraB;
    Engine::Weak<EditorObjectSpline> CameraSpline;
    Engine::Weak<EditorObjectSpline> TrackSpline;
    /// Stands between the two cameras of a path, to preview the path camera.
    Engine::Weak<Engine::SceneObject> TestObject;

    float CurrentFov() const;
    void SetFov(float degrees);
    /// Near and far.
    glm::vec2 CurrentClippingPlanes() const;
    void SetClippingPlanes(glm::vec2 planes);

    /// A node at `splineTime` with the camera's current field of view and world rotation, shown;
    /// inserted at `index`, or appended when it is -1.
    CameraNode& AddCameraNode(float splineTime, int index = -1);

    std::string GetRuntimeType() const override { return "RuntimeObjectCamera"; }
    /// A camera is seen through its own view; it draws nothing.
    void OnDrawGizmos() const override {}
    /// Only the settings of the camera's own mode are written into code.
    bool ShouldSerialize(const Engine::EnumKey& condition) const override;
    /// A path camera with a test object moves between its two cameras as the test object
    /// moves between them.
    void UpdatePathPreview();

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

} // namespace Client::EditorWorldData
