#pragma once

#include "world/actors/Interactable.h"
#include "world/data/RuntimeObjects.h"

#include <vector>

namespace Client::Areas {
class Area;
}

namespace Client::Physicals {
class InteractiveObjectNameTag;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::InteractiveWorld {

class NewInteractiveProp;

/// A world object placed by the area's data that the child can use: tapped, the avatar walks
/// to its spot and plays its animation there, with props in its hands and a camera that frames
/// the scene, while the object plays its own enter and exit. A name tag may label it.
class NewInteractiveObject
    : public Tech::Vexel::CloneableWrapper<NewInteractiveObject, Physicals::Interactable> {
public:
    using Entry = EditorWorldData::RuntimeObjects::NewInteractiveRuntimeObject;
    static constexpr float NameTagHeightOffset = 0.38f;
    /// How near the avatar must come to the spot: the walk ends on it, give or take the
    /// navigation's own rounding.
    static constexpr float ArrivalTolerance = 0.35f;
    /// How far from its interaction point the walk to an object used off the floor may end.
    static constexpr float MaxApproachDistance = 3.0f;

    /// Made from the entry's own template.
    NewInteractiveObject(Engine::Ref<Entry> entry, Areas::Area& area);
    /// Wraps a scene object of the area; it goes with the area.
    NewInteractiveObject(Engine::Ref<Entry> entry, Areas::Area& area, Engine::SceneObject& sceneNode);
    ~NewInteractiveObject() override;

    std::vector<Engine::Ref<NewInteractiveProp>> Props;
    float PropLifetime = 0;
    bool UsesLoopingAnimation = false;

    const Entry& Data() const { return *_data; }
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    glm::vec3 InteractionPoint() const override { return _data->InteractionPoint; }
    /// The walkable floor nearest the interaction point, within `MaxApproachDistance`, when the
    /// point stands up on something above it; the point itself otherwise.
    glm::vec3 ApproachPoint() const override;
    float InteractRange() const override { return 0; }
    bool SnapToInteractPosition() const override { return true; }
    glm::quat InteractRotation() const override { return _data->InteractionPointRotation; }
    bool IsCloseEnough(const Physicals::Actor& actor) const override;
    void Interact(Physicals::Actor& actor) override;
    void EndInteraction() override;

    /// The props of the last use go once `PropLifetime` seconds have passed.
    void StartLifetime();
    void CreateNameTag(const std::string& text);
    /// The top of the highest renderer under the object (particles aside); 0 when none is above 0.
    float GetTallestPoint() const;

    bool IsInteracting() const noexcept { return _interacting; }
    /// The camera of the current use while it lives, blending out included.
    Cinecameras::Cinecamera* CurrentCamera() const;
    const std::vector<Engine::Ref<Tech::Vexel::Physical>>& PropInstances() const noexcept {
        return _propInstances;
    }
    Physicals::InteractiveObjectNameTag* NameTag() const { return _nameTag.Get(); }
    /// The interaction number given to the object's animator at the last use (0 to 99).
    int32_t LastRandomInteraction() const noexcept { return _lastRandomInteraction; }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;
    void Step() override;
    Areas::Area& OwnArea() const;

private:
    void AssignCtorValues(Engine::Ref<Entry> entry, Areas::Area& area);
    /// Gives the object's renderers the baked and real-time light of its record.
    void ApplyLightmap();

    Engine::Ref<Entry> _data;
    Engine::Ref<Physicals::InteractiveObjectNameTag> _nameTag;
    Engine::Weak<Areas::Area> _area;
    Engine::Ref<Cinecameras::Cinecamera> _interactedCamera;
    std::vector<Engine::Ref<Tech::Vexel::Physical>> _propInstances;
    Engine::Ref<Tech::Flow::Transient> _animationWait;
    Engine::Subscription _animationEnded;
    bool _interacting = false;
    bool _placed = false;
    int32_t _lastRandomInteraction = -1;
};

} // namespace Client::InteractiveWorld
