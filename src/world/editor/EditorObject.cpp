/*
 * Implements the scene component behind each object placed in the world-data editor: its editable
 * properties, its preview, its place in the hierarchy and the names it gets in generated code. A
 * preview is either a shape drawn each time gizmos are drawn or a template instantiated as a
 * child, which is recognised later by its name. Template keys pass through LoadMould, which turns
 * failures into warnings and null. Names are derived from the chain of parent transforms, so
 * objects must be attached to their parents before names are asked for.
 */
#include "world/editor/EditorObject.h"

#include "world/editor/WorldDataBehaviour.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/engine/DebugDraw.h"
#include "framework/general/Colours.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Guid.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Client::EditorWorldData {

namespace {

// Counts up from 1 within one run; unlike the GUID in ID it says nothing about an object in
// another run.
int32_t NextInstanceNumber() {
    static int32_t next = 0;
    return ++next;
}

} // namespace

EditorObject::EditorObject() : ID(Engine::Guid::New().ToString()), _instanceID(NextInstanceNumber()) {}

// A copy is an object of its own, so it gets a fresh ID and instance number while keeping the
// parent and the preview choice. PreviewObject is not taken over, because it points at the child
// of the original. _isCopy makes Awake finish the copy.
EditorObject::EditorObject(const EditorObject& other)
    : Cloneable(other), ID(Engine::Guid::New().ToString()), Filename(other.Filename),
      _instanceID(NextInstanceNumber()), _isCopy(true), _parentObject(other._parentObject),
      _previewType(other._previewType), _previewObjectMould(other._previewObjectMould),
      _previewTemplate(other._previewTemplate) {}

void EditorObject::Awake() {
    if (_isCopy) {
        // Cleared before PostLoad, so that the load step runs once per copy even if Awake is
        // called again.
        _isCopy = false;
        PostLoad();
    }
}

bool EditorObject::ShouldSerialize(const Engine::EnumKey& condition) const { return !condition.Empty(); }

// The accessors capture this, so the list must not be used after the object is gone. Each setter
// expects the value to hold exactly the type it asks std::get for.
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
    // Read from the transform hierarchy through ParentObject, not from the stored _parentObject.
    properties.push_back({"ParentObject", [this] { return EditorValue(ParentObject()); },
                          [this](const EditorValue& v) { SetParentObject(std::get<EditorReference>(v)); },
                          std::nullopt});
    // Called after the common properties are in, so whatever it appends comes behind them.
    DescribeProperties(properties);
    return properties;
}

void EditorObject::OnDrawGizmos() const {
    if (!SitsUnderWorldDataRoot())
        DrawPreviewShape(Tech::General::Colours::White);
}

// Looks at the direct parent only; an object deeper in the tree does not count as sitting under
// the root.
bool EditorObject::SitsUnderWorldDataRoot() const {
    auto* parent = GetTransform().Parent();
    return parent && parent->GetComponent<WorldDataBehaviour>();
}

// True for the template types as well, such as Student: they match no shape in DrawPreviewShape
// but still reach the facing line at its end.
bool EditorObject::DrawsPreviewShape() const noexcept {
    return _previewType != EditorObjectPreviewType::None && _previewType != EditorObjectPreviewType::Custom;
}

void EditorObject::DrawPreviewShape(const Engine::Color& colour) const {
    if (!DrawsPreviewShape())
        return;
    using Tech::Vexel::DebugDrawing::DebugDraw;
    const auto& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // The scale includes that of all parents and may be negative when mirrored, hence the absolute
    // values below. A scale of (1, -2, 0.5) gives a sphereScale of 2, so Sphere is drawn at 0.5
    // and SphereScaled at 2.
    glm::vec3 scale = transform.LossyScale();
    // A sphere keeps its roundness: it takes the largest of the three scales.
    float sphereScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    switch (_previewType) {
    case EditorObjectPreviewType::Sphere:
        DebugDraw::DrawSphere(position, 0.25f * sphereScale, colour, false);
        break;
    case EditorObjectPreviewType::SphereScaled:
        DebugDraw::DrawSphere(position, sphereScale, colour, true);
        break;
    case EditorObjectPreviewType::Cube:
        DebugDraw::DrawCube(position, 0.25f * scale, transform.Rotation(), colour, false);
        break;
    case EditorObjectPreviewType::CubeScaled:
        DebugDraw::DrawCube(position, scale, transform.Rotation(), colour, true);
        break;
    default: break;
    }
    // typeid compares the exact class, so only a plain EditorObject shows its forward direction;
    // derived kinds do not.
    if (typeid(*this) == typeid(EditorObject))
        DebugDraw::DrawLine(position, position + transform.Forward(), colour, false);
}

// World space while SavingCode is set, otherwise relative to the parent. SetPosition writes the
// local position in both cases, so a value read during saving must not be written back. Rotation
// follows the same rule.
glm::vec3 EditorObject::Position() const {
    return SavingCode ? GetTransform().Position() : GetTransform().LocalPosition();
}

void EditorObject::SetPosition(glm::vec3 value) { GetTransform().SetLocalPosition(value); }

glm::quat EditorObject::Rotation() const {
    return SavingCode ? GetTransform().Rotation() : GetTransform().LocalRotation();
}

void EditorObject::SetRotation(glm::quat value) { GetTransform().SetLocalRotation(value); }

// The direct parent's component; null at the top of the tree or when the parent carries no
// EditorObject.
EditorObject* EditorObject::ParentObject() const {
    auto* parent = GetTransform().Parent();
    return parent ? parent->GetComponent<EditorObject>() : nullptr;
}

std::string EditorObject::GetPreviewMouldAssetKey(EditorObjectPreviewType type) {
    switch (type) {
    case EditorObjectPreviewType::Student: return "Client.Assets.World.Physicals.Actors.Kid";
    // No monster template is made yet: the key names none, and showing it warns.
    case EditorObjectPreviewType::Monster: return "Monsters.Gremlin";
    // The ring the child leaves through for the world map.
    case EditorObjectPreviewType::Portal: return "Client.Assets.Common.Effects.TeleportStartEffect";
    default: return {};
    }
}

// Only a type with a template key of its own loads a preview. For the shapes, None and Custom just
// the type is stored; a custom template arrives through the two setters below.
void EditorObject::SetPreviewType(EditorObjectPreviewType type) {
    _previewType = type;
    if (auto key = GetPreviewMouldAssetKey(type); !key.empty())
        LoadPreview(key);
}

// An empty key clears the custom preview, whereas SetCustomPreviewMouldName ignores an empty path.
// Neither setter touches _previewType, and PreviewMouldKey returns the stored key only while that
// type is Custom.
void EditorObject::SetCustomPreviewMouldGuid(const std::string& key) {
    if (key.empty()) {
        ClearPreview();
        return;
    }
    _previewObjectMould = key;
    LoadPreview(key);
}

void EditorObject::SetCustomPreviewMouldName(std::string path) {
    if (path.empty())
        return;
    // Only text with a slash is treated as a path; a dotted key goes on unchanged. "Props/Chair"
    // becomes "Assets/InternalAssets/Props/Chair.mould". A path that already contains
    // InternalAssets only gets the extension if its last part has no dot; searching from the last
    // slash keeps dots in folder names from counting.
    if (path.find('/') != std::string::npos) {
        if (path.find("InternalAssets") == std::string::npos)
            path = "Assets/InternalAssets/" + path + ".mould";
        else if (path.find('.', path.rfind('/')) == std::string::npos)
            path += ".mould";
    }
    _previewObjectMould = path;
    LoadPreview(path);
}

namespace {

/// The template at `address`, or null with a warning naming `key` when there is none.
Engine::Ref<Engine::TemplateAsset> LoadMouldAt(const std::optional<std::string>& address,
                                               const std::string& key) {
    // A missing address and a missing asset end the same way, so callers only have to handle null.
    if (!address || !Engine::AssetStore::Exists(*address)) {
        Tech::General::Log::Warning("#WorldData#[WorldData] There is no template " + key);
        return nullptr;
    }
    try {
        auto mould = Engine::AssetStore::Load<Engine::TemplateAsset>(*address);
        // The reference keeps the template; the store's count is not the editor's to hold.
        Engine::AssetStore::Release(*address);
        return mould;
    } catch (const std::exception& error) {
        Tech::General::Log::Warning("#WorldData#[WorldData] The template " + key +
                                    " cannot be loaded: " + error.what());
        return nullptr;
    }
}

} // namespace

// Tries the key as a GUID, then as a path if it has a slash, and last as an enumeration member.
// The last dot splits a member key: "Client.Assets.World.Physicals.Actors.Kid" is member Kid of
// the type "Client.Assets.World.Physicals.Actors". A key that fits none of these reaches
// LoadMouldAt without an address and gives the warning there. An empty key gives null silently.
Engine::Ref<Engine::TemplateAsset> EditorObject::LoadMould(const std::string& key) {
    if (key.empty())
        return nullptr;
    std::optional<std::string> address = Engine::AssetStore::AddressOfGuid(key);
    if (!address && key.find('/') != std::string::npos)
        address = Engine::AssetStore::NormaliseAddress(key);
    if (!address)
        if (auto dot = key.rfind('.'); dot != std::string::npos)
            if (const auto* type = Engine::EnumRegistry::Find(key.substr(0, dot)))
                if (auto value = type->ValueOf(key.substr(dot + 1)))
                    return LoadMould(Engine::EnumKey(*type, *value));
    return LoadMouldAt(address, key);
}

Engine::Ref<Engine::TemplateAsset> EditorObject::LoadMould(const Engine::EnumKey& member) {
    if (member.Empty())
        return nullptr;
    auto key = member.Type()->FullName() + "." + member.Type()->NameOf(member.Value());
    std::optional<std::string> address;
    // A member without a mapping leaves the address empty, and LoadMouldAt then warns about it.
    if (Tech::Vexel::Assets::Asset::MappingPaths(member)) {
        // A key of an asset that is no template (a picture, a sound) has no template path.
        try {
            address = Engine::AssetStore::NormaliseAddress(
                Tech::Vexel::Assets::Asset::GetMapping<Engine::TemplateAsset>(member, true));
        } catch (const std::exception& error) {
            Tech::General::Log::Warning("#WorldData#[WorldData] " + key +
                                        " names no template: " + error.what());
            return nullptr;
        }
    }
    return LoadMouldAt(address, key);
}

// Replaces the preview child. The old one is removed even when the new template cannot be loaded,
// so a failed load leaves no preview rather than an outdated one.
void EditorObject::LoadPreview(const std::string& key) {
    auto mould = LoadMould(key);
    _previewTemplate = mould;
    SetPreviewMould(mould);
    // Must come before the new child is made: previews are found by name, and the new one would be
    // removed with the old.
    RemovePreviewObjects();
    if (!mould)
        return;
    auto preview = Engine::SceneObject::Instantiate(mould->Root(), &Owner());
    preview->SetName(PreviewObjectName);
    // The placement stored in the template root is discarded, so the preview sits exactly on its
    // owner and follows its scale.
    preview->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    preview->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    preview->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Held weakly, since the child belongs to the scene and can be destroyed without this object
    // being told.
    PreviewObject = Engine::Weak<Engine::SceneObject>(preview.Get());
}

void EditorObject::RemovePreviewObjects() {
    // A copied object brings the preview of its original along; it shows its own instead. The
    // objects go at the end of the frame, as this may run while a copy is being made.
    std::vector<Engine::SceneObject*> previews;
    auto& transform = Owner().GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        if (transform.Child(i).Owner().Name() == PreviewObjectName)
            previews.push_back(&transform.Child(i).Owner());
    // Collected first and changed afterwards, so the child list is not altered while it is walked.
    // Destruction is delayed, so each preview is renamed to keep a second call in the same frame
    // from finding it, and deactivated to hide it until then.
    for (auto* preview : previews) {
        preview->SetName(std::string(PreviewObjectName) + " (removed)");
        preview->SetActive(false);
        Engine::SceneObject::Destroy(*preview);
    }
    PreviewObject = {};
}

// Forgets the template and the custom key but leaves _previewType as it is.
void EditorObject::ClearPreview() {
    RemovePreviewObjects();
    _previewTemplate = nullptr;
    _previewObjectMould.clear();
}

std::string EditorObject::PreviewMouldKey() const {
    if (_previewType == EditorObjectPreviewType::Custom)
        return _previewObjectMould;
    return GetPreviewMouldAssetKey(_previewType);
}

// Puts the object under its stored parent, or under root when there is none. A parent that is
// destroyed but still referenced counts as none.
void EditorObject::AttachToParent(Engine::Transform& root) {
    auto* parent = _parentObject.Get();
    if (parent && !parent->IsDestroyed())
        GetTransform().SetParent(&parent->GetTransform(), false);
    else
        GetTransform().SetParent(&root, true);
}

void EditorObject::AttachToParent() {
    auto* parent = _parentObject.Get();
    if (parent && !parent->IsDestroyed()) {
        GetTransform().SetParent(&parent->GetTransform(), false);
        return;
    }
    // The shared root is looked up only when no parent is usable. Without a root the error is
    // reported and the object stays where it is in the hierarchy.
    auto* root = WorldDataBehaviour::Transform();
    if (!root) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "WorldData",
                                    "There is no world-data root to put " + Name() + " under");
        return;
    }
    GetTransform().SetParent(root, true);
}

// Climbs while each ancestor has an EditorObject and returns the topmost of that unbroken chain.
// With Town > Square > Bench below a root without an EditorObject, Bench gives Town. Null when
// neither the transform nor its direct parent has one.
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
    // Each parent below the sub-area adds its name as a prefix, but the topmost object does not,
    // as the qualified name already contains it. In Town > Square > Bench, Bench becomes
    // "Square_Bench" and Square stays "Square".
    if (parent && parent->ParentObject())
        return parent->GetCodeSafeName() + "_" + name;
    return name;
}

std::string EditorObject::GetFullyQualifiedSubAreaName(std::string_view sceneName) const {
    return std::string(sceneName) + "AreaData." + GetSubAreaName();
}

// For Bench in that tree and a scene called "City" the result is "CityAreaData.Town.Square_Bench".
std::string EditorObject::GetFullyQualifiedName(std::string_view sceneName) const {
    return GetFullyQualifiedSubAreaName(sceneName) + "." + GetCodeSafeName();
}

// Walks the components found in the scene on each call, so it is costly in a loop; null when no
// object has the identifier.
EditorObject* EditorObject::FindById(std::string_view id) {
    for (auto* object : Engine::SceneManager::FindComponents<EditorObject>(true))
        if (object->ID == id)
            return object;
    return nullptr;
}

// The result points into the table itself and is null for an unknown name, so check it before
// calling the factory.
const EditorObjectKinds::Factory* EditorObjectKinds::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

// Uses the object's dynamic type, so a derived object seen through a base reference gives its own
// class name, cut to the part after the last dot.
std::string EditorObjectKinds::NameOf(const EditorObject& object) {
    auto name = Engine::DottedTypeName(typeid(object));
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace Client::EditorWorldData
