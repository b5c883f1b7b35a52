#include "world/editor/EditorObject.h"

#include "framework/assets/AssetNames.h"

#include "engine/core/Guid.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <typeinfo>

namespace Client::EditorWorldData {

namespace {

int32_t NextInstanceNumber() {
    static int32_t next = 0;
    return ++next;
}

} // namespace

EditorObject::EditorObject() : ID(Engine::Guid::New().ToString()), _instanceID(NextInstanceNumber()) {}

EditorObject::EditorObject(const EditorObject& other)
    : Cloneable(other), ID(Engine::Guid::New().ToString()), Filename(other.Filename),
      _instanceID(NextInstanceNumber()), _isCopy(true), _parentObject(other._parentObject),
      _previewType(other._previewType), _previewObjectMould(other._previewObjectMould) {}

void EditorObject::Awake() {
    if (_isCopy) {
        _isCopy = false;
        PostLoad();
    }
}

bool EditorObject::ShouldSerialize(const Engine::EnumKey& condition) const { return !condition.Empty(); }

std::vector<EditorProperty> EditorObject::Properties() {
    std::vector<EditorProperty> properties;
    properties.push_back({"Position", [this] { return EditorValue(Position()); },
                          [this](const EditorValue& v) { SetPosition(std::get<glm::vec3>(v)); },
                          std::nullopt});
    properties.push_back({"Rotation", [this] { return EditorValue(Rotation()); },
                          [this](const EditorValue& v) { SetRotation(std::get<glm::quat>(v)); },
                          std::nullopt});
    properties.push_back(
        {"LocalScale", [this] { return EditorValue(GetTransform().LocalScale()); },
         [this](const EditorValue& v) { GetTransform().SetLocalScale(std::get<glm::vec3>(v)); },
         std::nullopt});
    properties.push_back({"Name", [this] { return EditorValue(Owner().Name()); },
                          [this](const EditorValue& v) { Owner().SetName(std::get<std::string>(v)); },
                          std::nullopt});
    properties.push_back({"PreviewType", [this] { return EditorValue(Engine::EnumKey(_previewType)); },
                          [this](const EditorValue& v) {
                              SetPreviewType(std::get<Engine::EnumKey>(v).As<EditorObjectPreviewType>());
                          },
                          std::nullopt});
    // The custom preview is chosen by key and read back as nothing: the chosen template is
    // what the object keeps.
    properties.push_back(
        {"CustomPreviewMouldGuid", [] { return EditorValue(std::string()); },
         [this](const EditorValue& v) { SetCustomPreviewMouldGuid(std::get<std::string>(v)); },
         std::nullopt});
    properties.push_back(
        {"CustomPreviewMouldName", [] { return EditorValue(std::string()); },
         [this](const EditorValue& v) { SetCustomPreviewMouldName(std::get<std::string>(v)); },
         std::nullopt});
    properties.push_back({"ParentObject", [this] { return EditorValue(ParentObject()); },
                          [this](const EditorValue& v) { SetParentObject(std::get<EditorReference>(v)); },
                          std::nullopt});
    DescribeProperties(properties);
    return properties;
}

glm::vec3 EditorObject::Position() const {
    return SavingCode ? GetTransform().Position() : GetTransform().LocalPosition();
}

void EditorObject::SetPosition(glm::vec3 value) { GetTransform().SetLocalPosition(value); }

glm::quat EditorObject::Rotation() const {
    return SavingCode ? GetTransform().Rotation() : GetTransform().LocalRotation();
}

void EditorObject::SetRotation(glm::quat value) { GetTransform().SetLocalRotation(value); }

EditorObject* EditorObject::ParentObject() const {
    auto* parent = GetTransform().Parent();
    return parent ? parent->GetComponent<EditorObject>() : nullptr;
}

std::string EditorObject::GetPreviewMouldAssetKey(EditorObjectPreviewType type) {
    switch (type) {
    case EditorObjectPreviewType::Student: return "Actors.Kid";
    case EditorObjectPreviewType::Monster: return "Monsters.Gremlin";
    case EditorObjectPreviewType::Portal: return "Effects.PortalEffect";
    default: return {};
    }
}

void EditorObject::SetCustomPreviewMouldName(std::string path) {
    if (path.empty())
        return;
    if (path.find('/') != std::string::npos) {
        if (path.find("InternalAssets") == std::string::npos)
            path = "Assets/InternalAssets/" + path + ".mould";
        else if (path.find('.', path.rfind('/')) == std::string::npos)
            path += ".mould";
    }
    _previewObjectMould = path;
}

std::string EditorObject::PreviewMouldKey() const {
    if (_previewType == EditorObjectPreviewType::Custom)
        return _previewObjectMould;
    return GetPreviewMouldAssetKey(_previewType);
}

void EditorObject::AttachToParent(Engine::Transform& root) {
    auto* parent = _parentObject.Get();
    if (parent && !parent->IsDestroyed())
        GetTransform().SetParent(&parent->GetTransform(), false);
    else
        GetTransform().SetParent(&root, true);
}

EditorObject* EditorObject::GetSubAreaEditorObject(Engine::Transform& transform) {
    EditorObject* found = transform.GetComponent<EditorObject>();
    for (auto* parent = transform.Parent(); parent; parent = parent->Parent()) {
        auto* object = parent->GetComponent<EditorObject>();
        if (!object)
            break;
        found = object;
    }
    return found;
}

std::string EditorObject::GetSubAreaName() const {
    auto* subArea = GetSubAreaEditorObject(GetTransform());
    return subArea ? subArea->Name() : std::string();
}

std::string EditorObject::GetCodeSafeName() const {
    auto name = Tech::General::AssetHelper::SanitizeMemberName(Name());
    auto* parent = ParentObject();
    if (parent && parent->ParentObject())
        return parent->GetCodeSafeName() + "_" + name;
    return name;
}

std::string EditorObject::GetFullyQualifiedSubAreaName(std::string_view sceneName) const {
    return std::string(sceneName) + "AreaData." + GetSubAreaName();
}

std::string EditorObject::GetFullyQualifiedName(std::string_view sceneName) const {
    return GetFullyQualifiedSubAreaName(sceneName) + "." + GetCodeSafeName();
}

EditorObject* EditorObject::FindById(std::string_view id) {
    for (auto* object : Engine::SceneManager::FindComponents<EditorObject>(true))
        if (object->ID == id)
            return object;
    return nullptr;
}

const EditorObjectKinds::Factory* EditorObjectKinds::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::string EditorObjectKinds::NameOf(const EditorObject& object) {
    auto name = Engine::DottedTypeName(typeid(object));
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace Client::EditorWorldData
