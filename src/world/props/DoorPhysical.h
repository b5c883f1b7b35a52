#pragma once

#include "framework/scene/Physical.h"

#include "world/data/WorldEnums.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Client::EditorWorldData {
class RuntimeObjectTriggerDoorWay;
}

namespace Client::Physicals {

/// The leaf of a doorway's door: it swings open on its hinge while the child or a classmate
/// stands near, and shut again once nobody is. A door whose doorway leads nowhere stays shut.
class DoorPhysical : public Tech::Vexel::Physical {
public:
    static constexpr float DoorOpenDuration = 0.5f;
    static constexpr float DistanceToOpen = 1.0f;
    static constexpr float DistanceToHear = 5.0f;
    /// The swing of the automatic opening, in degrees about the hinge.
    static constexpr float AutomaticOpenAngle = -90.0f;
    static inline const glm::vec3 DoorOpenRotationOffset{0.0f, 20.0f, 0.0f};
    /// While set no door moves by itself (a tutorial opens one on cue).
    static inline bool AutomateDoorDisabled = false;

    DoorPhysical(Tech::Vexel::Scope& scope, Engine::Ref<EditorWorldData::RuntimeObjectTriggerDoorWay> data);

    /// The template of each kind of door; None has none.
    static std::optional<Tech::Vexel::Assets::AssetKey> DoorMould(DoorType type);
    /// Where the classmates of the current area stand; supplied by the crowd. Empty: nobody.
    static std::function<std::vector<glm::vec3>()>& OtherWalkers();

    const EditorWorldData::RuntimeObjectTriggerDoorWay& Data() const { return *_data; }
    DoorType Type() const;
    bool IsLocked() const;
    bool IsOpen() const noexcept { return _open; }
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    Tech::Flow::Routine OpenTheDoorFunc(float customOpenAngle);
    Tech::Flow::Routine CloseTheDoorFunc(float customOpenAngle);
    void KeepDoorOpen(float customOpenAngle);

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine AutomateDoor();
    bool SomebodyIsNear() const;
    glm::vec3 OpenRotation(float customOpenAngle) const;
    Engine::SceneObject& Leaf() const;

    Engine::Ref<EditorWorldData::RuntimeObjectTriggerDoorWay> _data;
    glm::vec3 _intialRotation{0.0f};
    bool _open = false;
};

} // namespace Client::Physicals
