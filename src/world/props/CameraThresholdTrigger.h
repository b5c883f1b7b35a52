#pragma once

#include "world/props/Trigger.h"

#include "world/areas/CameraThreshold.h"

namespace Client::EditorWorldData {
class RuntimeObjectCamera;
class RuntimeObjectTriggerCameraThreshold;
} // namespace Client::EditorWorldData

namespace Client::Physicals {

/// A line across an area that swaps its camera as the child crosses it: the front camera on
/// the trigger's forward side, the back camera behind it.
class CameraThresholdTrigger : public AreaTrigger, public Areas::ICameraThreshold {
public:
    CameraThresholdTrigger(Tech::Vexel::Scope& scope,
                           Engine::Ref<EditorWorldData::RuntimeObjectTriggerCameraThreshold> data);

    bool CanInteract() const override { return false; }
    /// Chooses the camera of the side the child stands on, when the game camera shows the
    /// other side's; the child's warps call it too.
    void PlayerCrossedCameraThreshold() override;

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> _frontCamera;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> _backCamera;
    float _transitionTime = 0;
};

} // namespace Client::Physicals
