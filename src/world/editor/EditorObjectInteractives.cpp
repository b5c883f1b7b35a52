/*
 * Gives the interactive kinds of editor object their property lists, their setup after loading and
 * their link to the editor preview. The writers in EditorObjectSerializer.cpp walk the property
 * lists, so a field missing from them is not saved. NewInteractiveEditorObject keeps its
 * interaction point and lightmap settings twice, in a field and in a preview: setters write both,
 * getters prefer the preview. PostLoad runs once the properties are set, hands the stored lightmap
 * settings to the preview's renderer and loads the prop templates. The camera and the activity
 * launcher of an interaction are made as children when there is none yet.
 */
#include "world/editor/EditorObjectInteractives.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectSounds.h"

#include "framework/assets/Asset.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

namespace Client::EditorWorldData {

// The names given here are the keys of the text file. LoadFromText finds a property by its exact
// name and skips a line whose name it does not know, so after a rename the value in an existing
// file is no longer read. SaveAsCode looks the same names up in RuntimeFields.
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

// The first word alone decides the preview: the words "cat" and "dog" give PreviewFolder followed
// by "cat", and the folder constant already ends in a slash. With no words the preview stays as
// the base PostLoad left it.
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

// The class itself declares only RepresentativeObjectAssetKey; the other fields come from its
// bases. Enumerations are saved by member name, so renaming a member makes LoadFromText throw on
// files that hold the old name.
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
    // The setters may have run before the preview had a renderer and then reached just the fields,
    // so the settings are handed over here. Without this step the getters would report the
    // renderer's own values instead of the loaded ones.
    if (auto* renderer = PreviewRenderer()) {
        renderer->SetLightmapIndex(_lightmapIndex);
        renderer->SetRealtimeLightmapIndex(_realtimeLightmapIndex);
        renderer->SetLightmapScaleOffset(_lightmapScaleOffset);
        renderer->SetRealtimeLightmapScaleOffset(_realtimeLightmapScaleOffset);
    }
    // An unset list marks older content, while a list that is set but empty means no props and is
    // kept. Older content with a PropType gets one prop paired with DefaultPropBone. Either way
    // PropTypes holds a value afterwards, which the loop at the end relies on when it dereferences
    // it.
    if (!PropTypes) {
        if (!PropType.Empty()) {
            PropTypes = std::vector<MouldTypeObject>{PropType};
            PropBones = {DefaultPropBone};
        } else {
            PropTypes = std::vector<MouldTypeObject>();
            // Bones belong to props by index, so an object without props must not keep a bone.
            PropBones.clear();
        }
    }
    // A key of an asset enumeration had its template loaded with it; the others load by key.
    auto load = [](const MouldTypeObject& mould) {
        return mould.EnumObject.Empty() ? LoadMould(mould.MouldGuid) : mould.Mould;
    };
    PropObject = PropType.Empty() ? nullptr : load(PropType);
    // Each load of the object calls PostLoad again. Clearing first keeps the templates paired by
    // index with PropTypes instead of adding them behind those of the previous run.
    PropObjects.clear();
    for (const auto& prop : *PropTypes)
        PropObjects.push_back(load(prop));
}

Engine::SceneObject* NewInteractiveEditorObject::InteractionPointPreviewObject() const {
    // The preview is held weakly and may have been destroyed in the editor. The check turns a
    // destroyed object into null, and the accessors below then use the stored fields.
    auto* preview = _interactionPointPreviewObject.Get();
    return Engine::Exists(preview) ? preview : nullptr;
}

// The transform is read on each call, so a preview dragged in the scene is seen at once. The field
// keeps the last value given to the setter, and that value comes back when the preview is gone.
glm::vec3 NewInteractiveEditorObject::InteractionPoint() const {
    auto* preview = InteractionPointPreviewObject();
    return preview ? preview->GetTransform().Position() : _interactionPoint;
}

void NewInteractiveEditorObject::SetInteractionPoint(glm::vec3 value) {
    _interactionPoint = value;
    if (auto* preview = InteractionPointPreviewObject())
        preview->GetTransform().SetPosition(value);
}

glm::quat NewInteractiveEditorObject::InteractionPointRotation() const {
    auto* preview = InteractionPointPreviewObject();
    return preview ? preview->GetTransform().Rotation() : _interactionPointRotation;
}

void NewInteractiveEditorObject::SetInteractionPointRotation(glm::quat value) {
    _interactionPointRotation = value;
    if (auto* preview = InteractionPointPreviewObject())
        preview->GetTransform().SetRotation(value);
}

// The renderer is looked up on each call, so a replaced preview is picked up without any notice.
// The lightmap accessors use the null result to choose the stored field.
Engine::Renderer* NewInteractiveEditorObject::PreviewRenderer() const {
    auto* preview = PreviewObject.Get();
    return Engine::Exists(preview) ? preview->GetComponentInChildren<Engine::Renderer>(true) : nullptr;
}

// With a stored index of 2 and a renderer set to 5, this returns 5, and 5 is what a save writes.
// The other three lightmap getters follow the same rule.
int32_t NewInteractiveEditorObject::LightmapIndex() const {
    auto* renderer = PreviewRenderer();
    return renderer ? renderer->LightmapIndex() : _lightmapIndex;
}

void NewInteractiveEditorObject::SetLightmapIndex(int32_t value) {
    _lightmapIndex = value;
    if (auto* renderer = PreviewRenderer())
        renderer->SetLightmapIndex(value);
}

int32_t NewInteractiveEditorObject::RealtimeLightmapIndex() const {
    auto* renderer = PreviewRenderer();
    return renderer ? renderer->RealtimeLightmapIndex() : _realtimeLightmapIndex;
}

void NewInteractiveEditorObject::SetRealtimeLightmapIndex(int32_t value) {
    _realtimeLightmapIndex = value;
    if (auto* renderer = PreviewRenderer())
        renderer->SetRealtimeLightmapIndex(value);
}

glm::vec4 NewInteractiveEditorObject::LightmapScaleOffset() const {
    auto* renderer = PreviewRenderer();
    return renderer ? renderer->LightmapScaleOffset() : _lightmapScaleOffset;
}

void NewInteractiveEditorObject::SetLightmapScaleOffset(glm::vec4 value) {
    _lightmapScaleOffset = value;
    if (auto* renderer = PreviewRenderer())
        renderer->SetLightmapScaleOffset(value);
}

glm::vec4 NewInteractiveEditorObject::RealtimeLightmapScaleOffset() const {
    auto* renderer = PreviewRenderer();
    return renderer ? renderer->RealtimeLightmapScaleOffset() : _realtimeLightmapScaleOffset;
}

void NewInteractiveEditorObject::SetRealtimeLightmapScaleOffset(glm::vec4 value) {
    _realtimeLightmapScaleOffset = value;
    if (auto* renderer = PreviewRenderer())
        renderer->SetRealtimeLightmapScaleOffset(value);
}

// The preview reference is private to this class, so it has to be passed on here. Otherwise moving
// a copy's interaction point would move the original's preview.
void NewInteractiveEditorObject::RemapReferences(Engine::ReferenceRemap& remap) {
    EditorObject::RemapReferences(remap);
    remap(_interactionPointPreviewObject);
}

Engine::Ref<Engine::TemplateAsset> NewInteractiveEditorObject::LoadKidMould() {
    return LoadMould(GetPreviewMouldAssetKey(EditorObjectPreviewType::Student));
}

// The new camera is stored in InteractedCamera before it is returned, so a second call gives the
// same camera and not another child.
EditorObjectCamera& NewInteractiveEditorObject::AddInteractedCamera() {
    if (auto* camera = InteractedCamera.Get())
        return *camera;
    auto child = Engine::SceneObject::Create("Interacted Camera", &Owner());
    auto& camera = child->AddComponent<EditorObjectCamera>();
    InteractedCamera = &camera;
    return camera;
}

// Placement and lightmap values are described through their accessors, so a save reads the state
// of the preview and a load goes through the setters. PropType stays in the list beside PropTypes
// so that older files can still hand it to PostLoad.
void NewInteractiveEditorObject::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("CustomNameTag", CustomNameTag));
    properties.push_back(AccessorProperty("InteractionPoint", *this,
                                          &NewInteractiveEditorObject::InteractionPoint,
                                          &NewInteractiveEditorObject::SetInteractionPoint));
    properties.push_back(AccessorProperty("InteractionPointRotation", *this,
                                          &NewInteractiveEditorObject::InteractionPointRotation,
                                          &NewInteractiveEditorObject::SetInteractionPointRotation));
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
    properties.push_back(AccessorProperty("LightmapIndex", *this, &NewInteractiveEditorObject::LightmapIndex,
                                          &NewInteractiveEditorObject::SetLightmapIndex));
    properties.push_back(AccessorProperty("RealtimeLightmapIndex", *this,
                                          &NewInteractiveEditorObject::RealtimeLightmapIndex,
                                          &NewInteractiveEditorObject::SetRealtimeLightmapIndex));
    properties.push_back(AccessorProperty("LightmapScaleOffset", *this,
                                          &NewInteractiveEditorObject::LightmapScaleOffset,
                                          &NewInteractiveEditorObject::SetLightmapScaleOffset));
    properties.push_back(AccessorProperty("RealtimeLightmapScaleOffset", *this,
                                          &NewInteractiveEditorObject::RealtimeLightmapScaleOffset,
                                          &NewInteractiveEditorObject::SetRealtimeLightmapScaleOffset));
    properties.push_back(FieldProperty("SceneObjRef", SceneObjRef));
}

EditorObjectActivityLauncher& InteractiveActivityLauncher::RuntimeActivityLauncher() {
    if (auto* launcher = _runtimeActivityLauncher.Get())
        return *launcher;
    // The loop returns at its first element, so with several launcher children the first one found
    // wins. It is remembered, and later calls skip the search.
    for (auto* launcher : Owner().GetComponentsInChildren<EditorObjectActivityLauncher>(true)) {
        _runtimeActivityLauncher = launcher;
        return *launcher;
    }
    auto child = Engine::SceneObject::Create("ActivityLauncher", &Owner());
    auto& launcher = child->AddComponent<EditorObjectActivityLauncher>();
    _runtimeActivityLauncher = &launcher;
    return launcher;
}

// The inherited list has to be added here, or the fields of the interactive object would be
// neither saved nor loaded. The reference is described directly and not through
// RuntimeActivityLauncher(), so listing the properties creates no child.
void InteractiveActivityLauncher::DescribeProperties(std::vector<EditorProperty>& properties) {
    NewInteractiveEditorObject::DescribeProperties(properties);
    properties.push_back(ReferenceProperty("RuntimeActivityLauncher", _runtimeActivityLauncher));
}

} // namespace Client::EditorWorldData::EditorObjects
