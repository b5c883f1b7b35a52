#pragma once

#include "world/editor/EditorObject.h"

#include "world/data/ActivityLauncherSettings.h"
#include "world/data/AreaNames.h"
#include "world/data/WorldEnums.h"

#include "curriculum/CurriculumEnums.h"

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
    glm::vec3 InteractionPoint{0.0f};
    glm::quat InteractionPointRotation{0, 0, 0, 0};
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
    int32_t LightmapIndex = 0;
    int32_t RealtimeLightmapIndex = 0;
    glm::vec4 LightmapScaleOffset{0.0f};
    glm::vec4 RealtimeLightmapScaleOffset{0.0f};
    SceneObjectReference SceneObjRef;
    /// The template of the older single prop, loaded with the object; null without one.
    Engine::Ref<Engine::TemplateAsset> PropObject;
    /// The templates of `PropTypes`, loaded with the object, paired by index with them; null
    /// where a template cannot be loaded.
    std::vector<Engine::Ref<Engine::TemplateAsset>> PropObjects;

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
