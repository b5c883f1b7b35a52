#pragma once

#include "world/editor/EditorObject.h"

namespace Client::EditorWorldData {

/// A sound placed in an area, playing from its position while the area is entered.
class EditorObjectFMODEventInstance : public Engine::Cloneable<EditorObjectFMODEventInstance, EditorObject> {
public:
    /// The sound-event member, "Type.Member".
    EditorObjects::SerializableFieldInfo FMODEventKey;
    bool OverrideAttenuation = false;
    float MinAttenuation = 0;
    float MaxAttenuation = 0;
    bool FadeOutWhenStopping = true;
    bool TriggerOnce = false;

    std::string GetRuntimeType() const override { return "RuntimeObjectFMODEventInstance"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A named sound for an activity to play; the area never plays it.
class EditorObjectFMODEventKey : public Engine::Cloneable<EditorObjectFMODEventKey, EditorObject> {
public:
    EditorObjects::SerializableFieldInfo FMODEventKey;

    std::string GetRuntimeType() const override { return "RuntimeObjectFMODEventKey"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

} // namespace Client::EditorWorldData
