#pragma once

#include "world/props/Trigger.h"

namespace Client::EditorWorldData {
class RuntimeObjectTriggerDoorWay;
}

namespace Client::Areas {
class Area;
}

namespace Client::Physicals {

class DoorPhysical;
class Player;

/// A doorway to another area: using it takes the child through an area change and walks it out
/// of the matching doorway there. A doorway may own a door that swings open by itself.
class DoorwayTrigger : public AreaTrigger {
public:
    DoorwayTrigger(Tech::Vexel::Scope& scope, const std::string& name,
                   Engine::Ref<EditorWorldData::RuntimeObjectTriggerDoorWay> data);

    /// Raised after every use of any doorway.
    static Engine::Event<>& OnInteractWithDoor();

    std::string DoorName;
    /// While set, using the doorway does nothing.
    bool DoorLocked = false;

    const EditorWorldData::RuntimeObjectTriggerDoorWay& DoorwayData() const;
    DoorPhysical* Door() const { return _door.Get(); }
    glm::vec3 ExitPoint() const noexcept { return _exitPoint; }

    glm::vec3 InteractionPoint() const override { return _interactionPoint; }
    float InteractRange() const override { return 0.0f; }
    bool FaceToInteract() const override { return !_door; }
    /// While a game is played the child stays in its place: no doorway takes the child away.
    bool CanInteract() const override;
    void PreInteract(Actor& actor) override;
    void Interact(Actor& actor) override;

protected:
    void PostInstantiate() override;

private:
    void GoThrough();
    /// Ends a use that will not happen: the child may walk and tap again.
    void ReleasePlayer();
    void OnArrived(Areas::Area& area);

    glm::vec3 _interactionPoint{0.0f};
    glm::vec3 _exitPoint{0.0f};
    Engine::Ref<DoorPhysical> _door;
    Engine::Weak<Player> _player;
    Engine::Weak<const EditorWorldData::RuntimeObjectTriggerDoorWay> _target;
};

} // namespace Client::Physicals
