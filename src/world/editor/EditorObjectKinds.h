#pragma once

#include "world/editor/EditorObject.h"

#include "world/data/AreaNames.h"
#include "world/data/WorldEnums.h"

namespace Client::EditorWorldData {

/// A place the story asks the child to reach.
class EditorObjectActionPoint : public Engine::Cloneable<EditorObjectActionPoint, EditorObject> {
public:
    float Radius = 1;

    std::string GetRuntimeType() const override { return "RuntimeObjectActionPoint"; }
    /// A green wire sphere of its radius, then the preview's shape.
    void OnDrawGizmos() const override;

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A named set of placed objects.
class EditorObjectGroup : public Engine::Cloneable<EditorObjectGroup, EditorObject> {
public:
    std::vector<Engine::Weak<EditorObject>> Objects;

    std::string GetRuntimeType() const override { return "RuntimeObjectGroup"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A volume that reacts when the player walks into it; its area is the authoring scene's.
class EditorObjectTrigger : public Engine::Cloneable<EditorObjectTrigger, EditorObject> {
public:
    glm::vec3 InteractionPoint{0.0f};

    std::string GetRuntimeType() const override { return "RuntimeObjectTrigger"; }
    /// The area named like the active scene; fails for a scene that is no area.
    Areas::AreaNames Area() const { return SceneArea(); }
    static Areas::AreaNames SceneArea();
    /// Shows the trigger as a scaled cube again.
    void Reset() { SetPreviewType(EditorObjectPreviewType::CubeScaled); }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A way from one area to another.
class EditorObjectTriggerDoorWay : public Engine::Cloneable<EditorObjectTriggerDoorWay, EditorObjectTrigger> {
public:
    EditorObjectTriggerDoorWay() { SetPreviewType(EditorObjectPreviewType::CubeScaled); }

    Areas::AreaNames TargetArea = Areas::AreaNames::World;
    Engine::Color FadeColor{0, 0, 0, 1};
    float FadeDuration = 2;
    std::string TargetTriggerName;
    Areas::Transitions::TransitionType Transition = Areas::Transitions::TransitionType::None;
    glm::vec3 ExitPoint{0.0f};
    Physicals::DoorType DoorType = Physicals::DoorType::None;
    Engine::Weak<EditorObject> DoorTransform;

    std::string GetRuntimeType() const override { return "RuntimeObjectTriggerDoorWay"; }
    /// With a preview shape, a blue wire sphere where the player stands, then the shape.
    void OnDrawGizmos() const override;

protected:
    void Awake() override;
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

class EditorObjectCamera;

/// A volume that makes its camera live.
class EditorObjectTriggerCamera : public Engine::Cloneable<EditorObjectTriggerCamera, EditorObjectTrigger> {
public:
    Engine::Weak<EditorObjectCamera> Camera;
    bool SmoothTransition = false;

    std::string GetRuntimeType() const override { return "RuntimeObjectTriggerCamera"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A line that switches between two cameras as the player crosses it.
class EditorObjectTriggerCameraThreshold
    : public Engine::Cloneable<EditorObjectTriggerCameraThreshold, EditorObjectTrigger> {
public:
    EditorObjectTriggerCameraThreshold() { SetPreviewType(EditorObjectPreviewType::CubeScaled); }

    Engine::Weak<EditorObjectCamera> FrontCamera;
    Engine::Weak<EditorObjectCamera> BackCamera;
    float TransitionTime = 1.5f;

    std::string GetRuntimeType() const override { return "RuntimeObjectTriggerCameraThreshold"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

} // namespace Client::EditorWorldData
