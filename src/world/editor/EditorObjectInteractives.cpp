#include "world/editor/EditorObjectInteractives.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectSounds.h"

#include "framework/assets/Asset.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Client::EditorWorldData {

void EditorObjectFMODEventInstance::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("FMODEventKey", FMODEventKey));
    properties.push_back(FieldProperty("OverrideAttenuation", OverrideAttenuation));
    properties.push_back(FieldProperty("MinAttenuation", MinAttenuation));
    properties.push_back(FieldProperty("MaxAttenuation", MaxAttenuation));
    properties.push_back(FieldProperty("FadeOutWhenStopping", FadeOutWhenStopping));
    properties.push_back(FieldProperty("TriggerOnce", TriggerOnce));
}

void EditorObjectFMODEventKey::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("FMODEventKey", FMODEventKey));
}

void InteractableLearningEditorObject::PostLoad() {
    EditorObject::PostLoad();
    // The preview name reads as empty, so a list of words always names the preview.
    if (!Words.empty())
        SetCustomPreviewMouldName(PreviewFolder + Words.front());
}

void InteractableLearningEditorObject::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("Words", Words));
}

} // namespace Client::EditorWorldData

namespace Client::EditorWorldData::EditorObjects {

void EditorObjectActivityLauncher::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(EnumProperty("ActivityType", ActivityType));
    properties.push_back(FieldProperty("ActivityLauncherType", ActivityLauncherType));
    properties.push_back(FieldProperty("RepresentativeObjectAssetKey", RepresentativeObjectAssetKey));
    properties.push_back(FieldProperty("ActivityDataSourceName", ActivityDataSourceName));
    properties.push_back(FieldProperty("UseInteractionPoint", UseInteractionPoint));
    properties.push_back(FieldProperty("InteractionPoint", InteractionPoint));
    properties.push_back(FieldProperty("PlayableDirectorReference", PlayableDirectorReference));
    properties.push_back(FieldProperty("ActivityVariationSpecified", ActivityVariationSpecified));
    properties.push_back(EnumProperty("ActivityVariation", ActivityVariation));
    properties.push_back(FieldProperty("UseYesNoPrompt", UseYesNoPrompt));
}

void NewInteractiveEditorObject::PostLoad() {
    EditorObject::PostLoad();
    SetPreviewType(EditorObjectPreviewType::Custom);
    if (!MouldType.Empty()) {
        SetCustomPreviewMouldGuid(MouldType.MouldGuid);
        if (!MouldType.EnumObject.Empty())
            if (const auto* paths = Tech::Vexel::Assets::Asset::MappingPaths(MouldType.EnumObject);
                paths && !paths->empty())
                SetCustomPreviewMouldName(paths->front());
    }
    if (auto preview = PreviewObject.Lock())
        if (auto* renderer = preview->GetComponentInChildren<Engine::Renderer>(true)) {
            renderer->SetLightmapIndex(LightmapIndex);
            renderer->SetRealtimeLightmapIndex(RealtimeLightmapIndex);
            renderer->SetLightmapScaleOffset(LightmapScaleOffset);
            renderer->SetRealtimeLightmapScaleOffset(RealtimeLightmapScaleOffset);
        }
    if (!PropTypes) {
        if (!PropType.Empty()) {
            PropTypes = std::vector<MouldTypeObject>{PropType};
            PropBones = {DefaultPropBone};
        } else {
            PropTypes = std::vector<MouldTypeObject>();
            PropBones.clear();
        }
    }
    PropObject = PropType.Empty() ? nullptr : LoadMould(PropType.MouldGuid);
    PropObjects.clear();
    for (const auto& prop : *PropTypes)
        PropObjects.push_back(LoadMould(prop.MouldGuid));
}

Engine::Ref<Engine::TemplateAsset> NewInteractiveEditorObject::LoadKidMould() {
    return LoadMould(GetPreviewMouldAssetKey(EditorObjectPreviewType::Student));
}

EditorObjectCamera& NewInteractiveEditorObject::AddInteractedCamera() {
    if (auto* camera = InteractedCamera.Get())
        return *camera;
    auto child = Engine::SceneObject::Create("Interacted Camera", &Owner());
    auto& camera = child->AddComponent<EditorObjectCamera>();
    InteractedCamera = &camera;
    return camera;
}

void NewInteractiveEditorObject::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("CustomNameTag", CustomNameTag));
    properties.push_back(FieldProperty("InteractionPoint", InteractionPoint));
    properties.push_back(FieldProperty("InteractionPointRotation", InteractionPointRotation));
    properties.push_back(FieldProperty("MouldType", MouldType));
    properties.push_back(FieldProperty("PropType", PropType));
    properties.push_back(FieldProperty("PropTypes", PropTypes));
    properties.push_back(FieldProperty("PropBones", PropBones));
    properties.push_back(ReferenceProperty("InteractedCamera", InteractedCamera));
    properties.push_back(EnumProperty("InteractedCameraLerpMode", InteractedCameraLerpMode));
    properties.push_back(FieldProperty("InteractedCameraExitDelay", InteractedCameraExitDelay));
    properties.push_back(FieldProperty("PropLifetime", PropLifetime));
    properties.push_back(FieldProperty("UsesLoopingAnimation", UsesLoopingAnimation));
    properties.push_back(FieldProperty("PlayerAnimation", PlayerAnimation));
    properties.push_back(FieldProperty("LightmapIndex", LightmapIndex));
    properties.push_back(FieldProperty("RealtimeLightmapIndex", RealtimeLightmapIndex));
    properties.push_back(FieldProperty("LightmapScaleOffset", LightmapScaleOffset));
    properties.push_back(FieldProperty("RealtimeLightmapScaleOffset", RealtimeLightmapScaleOffset));
    properties.push_back(FieldProperty("SceneObjRef", SceneObjRef));
}

EditorObjectActivityLauncher& InteractiveActivityLauncher::RuntimeActivityLauncher() {
    if (auto* launcher = _runtimeActivityLauncher.Get())
        return *launcher;
    for (auto* launcher : Owner().GetComponentsInChildren<EditorObjectActivityLauncher>(true)) {
        _runtimeActivityLauncher = launcher;
        return *launcher;
    }
    auto child = Engine::SceneObject::Create("ActivityLauncher", &Owner());
    auto& launcher = child->AddComponent<EditorObjectActivityLauncher>();
    _runtimeActivityLauncher = &launcher;
    return launcher;
}

void InteractiveActivityLauncher::DescribeProperties(std::vector<EditorProperty>& properties) {
    NewInteractiveEditorObject::DescribeProperties(properties);
    properties.push_back(ReferenceProperty("RuntimeActivityLauncher", _runtimeActivityLauncher));
}

} // namespace Client::EditorWorldData::EditorObjects
