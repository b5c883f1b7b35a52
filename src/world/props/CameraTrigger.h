#pragma once

#include "world/data/WorldEnums.h"
#include "world/props/Trigger.h"

#include <vector>

namespace Client::EditorWorldData {
class RuntimeObjectCamera;
class RuntimeObjectTriggerCamera;
} // namespace Client::EditorWorldData

namespace Client::Areas {
class Area;
}

namespace Client::Physicals {

/// A volume that shows the world through its own camera while the child is inside it; the
/// last one entered wins, and leaving them all gives the area's camera back.
class CameraTrigger : public AreaTrigger {
public:
    CameraTrigger(Tech::Vexel::Scope& scope, Engine::Ref<EditorWorldData::RuntimeObjectTriggerCamera> data);

    Engine::Ref<EditorWorldData::RuntimeObjectCamera> Camera;
    bool CanInteract() const override { return false; }

    /// The camera triggers the child is inside, in the order it entered them.
    static const std::vector<Engine::Weak<CameraTrigger>>& ActiveCameraTriggers();

protected:
    void PostInstantiate() override;

private:
    void OnEntered(AreaTrigger&);
    void OnExited(AreaTrigger&);
    void OnAreaExited(Areas::Area& area);
    /// Out of the list, and the default camera back to the one of what remains.
    void Leave(bool revert);

    Enums::LerpMode _lerpMode = Enums::LerpMode::Snap;
};

} // namespace Client::Physicals
