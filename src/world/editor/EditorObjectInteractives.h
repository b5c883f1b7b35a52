#pragma once

#include "world/editor/EditorObject.h"

#include "world/data/ActivityLauncherSettings.h"
#include "world/data/AreaNames.h"
#include "world/data/WorldEnums.h"

#include "curriculum/CurriculumEnums.h"

namespace Engine {
class ReferenceRemap;
class Renderer;
} // namespace Engine

namespace Client::EditorWorldData {
class EditorObjectCamera;
}

namespace Client::EditorWorldData::EditorObjects {

/// Where an activity is launched from.
class EditorObjectActivityLauncher : public Engine::Cloneable<EditorObjectActivityLauncher, EditorObject>,
                                     public ActivityLauncherSettings {
public:
    /// The template of the launcher's visible object.
    MouldTypeObject RepresentativeObjectAssetKey;

    std::string GetRuntimeType() const override { return "RuntimeObjectActivityLauncher"; }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// A data-driven interactive object: its template, the props the player holds while using it,
/// where the player stands and the camera of the interaction.
class NewInteractiveEditorObject : public Engine::Cloneable<NewInteractiveEditorObject, EditorObject> {
public:
    std::string CustomNameTag;
    MouldTypeObject MouldType;
    /// The single prop of older content; PostLoad turns it into a list.
    MouldTypeObject PropType;
    MouldTypes PropTypes;
    /// Bone paths the props attach to, paired by index with the props.
    std::vector<std::string> PropBones;
    Engine::Weak<EditorObjectCamera> InteractedCamera;
    Enums::LerpMode InteractedCameraLerpMode = Enums::LerpMode::Snap;
    float InteractedCameraExitDelay = 0;
    float PropLifetime = 0;
    bool UsesLoopingAnimation = false;
    /// The player's animation: a member of the avatar's animator table, whose state name the
    /// record holds.
    EditorObjects::SerializableFieldInfo PlayerAnimation;
    SceneObjectReference SceneObjRef;
    /// The template of the older single prop, loaded with the object; null without one.
    Engine::Ref<Engine::TemplateAsset> PropObject;
    /// The templates of `PropTypes`, loaded with the object, paired by index with them; null
    /// where a template cannot be loaded.
    std::vector<Engine::Ref<Engine::TemplateAsset>> PropObjects;

    /// Where the player stands to use the object. While an interaction-point preview is shown,
    /// its world placement; else the stored value. Writing sets both.
    glm::vec3 InteractionPoint() const;
    void SetInteractionPoint(glm::vec3 value);
    glm::quat InteractionPointRotation() const;
    void SetInteractionPointRotation(glm::quat value);

    /// The lightmap settings of the preview. While the preview has a renderer, the renderer's;
    /// else the stored values. Writing sets both.
    int32_t LightmapIndex() const;
    void SetLightmapIndex(int32_t value);
    int32_t RealtimeLightmapIndex() const;
    void SetRealtimeLightmapIndex(int32_t value);
    glm::vec4 LightmapScaleOffset() const;
    void SetLightmapScaleOffset(glm::vec4 value);
    glm::vec4 RealtimeLightmapScaleOffset() const;
    void SetRealtimeLightmapScaleOffset(glm::vec4 value);

    /// The scene object that shows the designer where the player stands, if any.
    Engine::SceneObject* InteractionPointPreviewObject() const;
    void SetInteractionPointPreviewObject(Engine::SceneObject* object) {
        _interactionPointPreviewObject = object;
    }

    std::string GetRuntimeType() const override { return "NewInteractiveRuntimeObject"; }
    /// Previews the template, gives older content its prop list and loads the props.
    void PostLoad() override;
    /// The child's template, loaded at once, to stand at the interaction point.
    static Engine::Ref<Engine::TemplateAsset> LoadKidMould();
    /// The camera of the interaction; a child "Interacted Camera" is made when there is none.
    EditorObjectCamera& AddInteractedCamera();

    static constexpr const char* DefaultPropBone = "skin_joint_group/skin_prop_1_jnt";

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
    /// A copy's interaction-point preview is the copy of the original's.
    void RemapReferences(Engine::ReferenceRemap& remap) override;

private:
    /// The renderer of the preview, which shows the lightmap settings; null without one.
    Engine::Renderer* PreviewRenderer() const;

    glm::vec3 _interactionPoint{0.0f};
    glm::quat _interactionPointRotation{0, 0, 0, 0};
    int32_t _lightmapIndex = 0;
    int32_t _realtimeLightmapIndex = 0;
    glm::vec4 _lightmapScaleOffset{0.0f};
    glm::vec4 _realtimeLightmapScaleOffset{0.0f};
    Engine::Weak<Engine::SceneObject> _interactionPointPreviewObject;
};

/// An interactive object that is also an activity launcher.
class InteractiveActivityLauncher
    : public Engine::Cloneable<InteractiveActivityLauncher, NewInteractiveEditorObject> {
public:
    std::string GetRuntimeType() const override { return "InteractiveActivityLauncherRuntimeObject"; }
    /// The launcher: the one set, else one found among the children, else a new child
    /// "ActivityLauncher".
    EditorObjectActivityLauncher& RuntimeActivityLauncher();
    void SetRuntimeActivityLauncher(EditorObjectActivityLauncher& launcher) {
        _runtimeActivityLauncher = &launcher;
    }

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;

private:
    Engine::Weak<EditorObjectActivityLauncher> _runtimeActivityLauncher;
};

} // namespace Client::EditorWorldData::EditorObjects

namespace Client::EditorWorldData {

/// An object labelled with a word the child can tap to hear.
class InteractableLearningEditorObject
    : public Engine::Cloneable<InteractableLearningEditorObject, EditorObject> {
public:
    /// The candidate words shown on the object.
    std::vector<std::string> Words;

    std::string GetRuntimeType() const override { return "InteractableLearningRuntimeObject"; }
    /// Previews the template named after the first word, unless a preview was chosen.
    void PostLoad() override;

    /// Where the word objects' templates are, each named after its word.
    static constexpr const char* PreviewFolder = "Assets/InternalAssets/World/Physicals/Environment/";

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

} // namespace Client::EditorWorldData
