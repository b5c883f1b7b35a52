#pragma once

#include "world/editor/EditorProperty.h"

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TemplateAsset;
class Transform;
} // namespace Engine

namespace Client::EditorWorldData {

/// How an editor object shows itself to the level designer.
enum class EditorObjectPreviewType : int32_t {
    None = 0,
    Sphere = 1,
    SphereScaled = 2,
    Cube = 3,
    CubeScaled = 4,
    Custom = 5,
    Student = 6,
    Monster = 7,
    Portal = 8,
};
BOOST_DESCRIBE_ENUM(EditorObjectPreviewType, None, Sphere, SphereScaled, Cube, CubeScaled, Custom, Student,
                    Monster, Portal)

/// One placed object of an area's world data in an authoring scene. Each kind names the
/// runtime record it becomes; the serializer saves its properties as text and as the statements
/// that build that record. The running app never creates editor objects.
class EditorObject : public Engine::Cloneable<EditorObject, Engine::Component> {
public:
    EditorObject();
    /// A copy is another object: it gets an identity of its own and runs PostLoad on waking.
    EditorObject(const EditorObject& other);

    /// Identity in text files: a GUID, new for every object and every copy; overwritten with
    /// the stored identity when the object is created from a file.
    std::string ID;
    /// The text file the object was created from.
    std::string Filename;
    /// True while the code writer reads the object: positions are then world positions.
    bool SavingCode = false;
    /// The copy of the preview template shown below the object, while there is one.
    Engine::Weak<Engine::SceneObject> PreviewObject;

    /// The name of the preview's object below the editor object.
    static constexpr const char* PreviewObjectName = "EditorPreview";

    /// The runtime kind this object becomes.
    virtual std::string GetRuntimeType() const { return "RuntimeObject"; }
    /// Runs after the object was read from its text file, and on a fresh copy.
    virtual void PostLoad() {}
    /// Draws the object for the designer: the shape of its preview type (a line along its
    /// forward axis too for a plain object), nothing for the sub-areas under the world-data root.
    virtual void OnDrawGizmos() const;
    /// Whether a property marked with `condition` is saved into generated code.
    virtual bool ShouldSerialize(const Engine::EnumKey& condition) const;
    /// Every property the serializer sees: the base's, then the kind's own.
    std::vector<EditorProperty> Properties();

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 value);
    glm::quat Rotation() const;
    void SetRotation(glm::quat value);

    /// The editor object of the scene parent, if it has one.
    EditorObject* ParentObject() const;
    void SetParentObject(EditorObject* parent) { _parentObject = parent; }

    EditorObjectPreviewType PreviewType() const noexcept { return _previewType; }
    /// Stores the type and, when the type has a template of its own, shows that template.
    void SetPreviewType(EditorObjectPreviewType type);
    /// The preview template's key, empty when none; a preview type of its own or a custom one.
    std::string PreviewMouldKey() const;
    /// The template a preview type shows: the child for `Student`, the monster for `Monster`,
    /// the teleport ring for `Portal`; empty for the others (a custom preview is chosen by key).
    static std::string GetPreviewMouldAssetKey(EditorObjectPreviewType type);
    /// An asset GUID, address or key whose template becomes the custom preview, loaded at
    /// once; empty clears the preview.
    void SetCustomPreviewMouldGuid(const std::string& key);
    /// An asset path (completed below the internal assets and with the template ending) or
    /// name whose template becomes the custom preview, loaded at once; empty changes nothing.
    void SetCustomPreviewMouldName(std::string path);
    /// The preview template loaded last; null when none was or it could not be loaded.
    const Engine::Ref<Engine::TemplateAsset>& PreviewMould() const noexcept { return _previewTemplate; }
    /// Kinds may take a preview template over; the base keeps it as it is.
    virtual void SetPreviewMould(const Engine::Ref<Engine::TemplateAsset>&) {}
    /// The template a key names (asset GUID, address, or "Type.Member" of an asset key), loaded
    /// at once; null, with a warning, when there is no such template.
    static Engine::Ref<Engine::TemplateAsset> LoadMould(const std::string& key);
    /// The template of an asset key, loaded at once; null, with a warning, when it has none.
    static Engine::Ref<Engine::TemplateAsset> LoadMould(const Engine::EnumKey& member);

    /// Makes the object a child of its parent object, keeping its local placement; without a
    /// parent object a child of `root`, keeping its world placement.
    void AttachToParent(Engine::Transform& root);
    /// The same below the world-data root of the loaded scenes; without a parent object or a
    /// root the object stays where it is and an error is reported.
    void AttachToParent();

    /// The top-most ancestor of `transform` that still carries an editor object.
    static EditorObject* GetSubAreaEditorObject(Engine::Transform& transform);
    std::string GetSubAreaName() const;
    /// The name as an identifier; below the sub-area's children, prefixed by the parent's.
    std::string GetCodeSafeName() const;
    std::string GetFullyQualifiedSubAreaName(std::string_view sceneName) const;
    std::string GetFullyQualifiedName(std::string_view sceneName) const;

    /// The live editor object with this identity, or null.
    static EditorObject* FindById(std::string_view id);

protected:
    void Awake() override;
    /// Whether the object is a sub-area: a direct child of the world-data root.
    bool SitsUnderWorldDataRoot() const;
    /// Whether the preview type has a shape to draw, not `None` or `Custom`.
    bool DrawsPreviewShape() const noexcept;
    /// The preview type's shape in `colour`, at the object's placement and scale.
    void DrawPreviewShape(const Engine::Color& colour) const;
    /// Adds the kind's own properties.
    virtual void DescribeProperties(std::vector<EditorProperty>& properties) {}

    /// A property holding a reference to an editor object of kind T.
    template <class T>
    static EditorProperty ReferenceProperty(std::string name, Engine::Weak<T>& field);
    /// A property holding references to editor objects of kind T.
    template <class T>
    static EditorProperty ReferencesProperty(std::string name, std::vector<Engine::Weak<T>>& field);

private:
    /// Loads the template at once and shows it as the preview, replacing the one shown.
    void LoadPreview(const std::string& key);
    void ClearPreview();
    void RemovePreviewObjects();

    int32_t _instanceID = 0;
    bool _isCopy = false;
    Engine::Weak<EditorObject> _parentObject;
    EditorObjectPreviewType _previewType = EditorObjectPreviewType::None;
    std::string _previewObjectMould;
    Engine::Ref<Engine::TemplateAsset> _previewTemplate;
};

/// The editor-object kinds by simple class name, for objects created from text files.
class EditorObjectKinds {
public:
    using Factory = std::function<EditorObject&(Engine::SceneObject&)>;
    static const Factory* Find(const std::string& name);
    /// The simple class name of the object's kind.
    static std::string NameOf(const EditorObject& object);

private:
    static std::map<std::string, Factory>& Table();
};

template <class T>
EditorProperty EditorObject::ReferenceProperty(std::string name, Engine::Weak<T>& field) {
    std::string label = name;
    return {std::move(name), [&field] { return EditorValue(static_cast<EditorObject*>(field.Get())); },
            [&field, label](const EditorValue& value) {
                auto* object = std::get<EditorReference>(value);
                auto* typed = dynamic_cast<T*>(object);
                if (object && !typed)
                    throw Engine::InvalidArgumentError("The object " + object->ID + " cannot stand in " +
                                                       label);
                field = typed;
            },
            std::nullopt};
}

template <class T>
EditorProperty EditorObject::ReferencesProperty(std::string name, std::vector<Engine::Weak<T>>& field) {
    std::string label = name;
    return {std::move(name),
            [&field] {
                std::vector<EditorObject*> objects;
                for (auto& weak : field)
                    objects.push_back(weak.Get());
                return EditorValue(EditorReferences(std::move(objects)));
            },
            [&field, label](const EditorValue& value) {
                field.clear();
                const auto& objects = std::get<EditorReferences>(value);
                if (!objects)
                    return;
                for (auto* object : *objects) {
                    auto* typed = dynamic_cast<T*>(object);
                    if (object && !typed)
                        throw Engine::InvalidArgumentError("The object " + object->ID + " cannot stand in " +
                                                           label);
                    field.emplace_back(typed);
                }
            },
            std::nullopt};
}

} // namespace Client::EditorWorldData
