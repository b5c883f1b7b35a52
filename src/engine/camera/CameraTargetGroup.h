#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class SceneObject;

/// A set of objects a camera frames as one: each with a weight (how much it pulls the centre)
/// and a radius (how much room it needs). The group's own object moves to the group's
/// position each frame, so a camera can follow or look at it like any object.
class CameraTargetGroup : public Cloneable<CameraTargetGroup, Component> {
public:
    /// The centre of the targets' bounding box, or their weighted average.
    enum class PositionMode : int32_t { GroupCenter = 0, GroupAverage = 1 };
    /// Manual leaves the object's rotation alone; GroupAverage takes the targets' average.
    enum class RotationMode : int32_t { Manual = 0, GroupAverage = 1 };

    struct Target {
        Weak<SceneObject> Object;
        float Weight = 1;
        float Radius = 0.5f;
    };

    PositionMode PositionModeValue = PositionMode::GroupCenter;
    RotationMode RotationModeValue = RotationMode::Manual;
    std::vector<Target> Targets;

    void AddMember(SceneObject& object, float weight, float radius);
    void RemoveMember(const SceneObject& object);
    /// Whether no target with a weight above 0 exists.
    bool IsEmpty() const;

    /// Where the group is: by the position mode; the object's own position when empty.
    glm::vec3 Position() const;
    /// The smallest sphere round `Position()` holding every weighted target with its radius.
    float BoundingRadius() const;
    /// The box holding every weighted target with its radius.
    void BoundingBox(glm::vec3& min, glm::vec3& max) const;

    /// Moves the group's object to the group's position (and rotation, by its mode).
    void DoUpdate();

protected:
    void LateUpdate() override;
    void Read(TemplateReader& reader) override;
    void RemapReferences(ReferenceRemap& remap) override;
};

} // namespace Engine
