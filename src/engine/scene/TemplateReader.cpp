/*
 * Turns parsed JSON documents into object hierarchies in two passes. ReadObject builds one object
 * with its components and pose, then calls itself for the children; while a component reads its
 * fields, its references to other objects are only queued by Later. Once the roots are in _roots,
 * ResolveAll looks up each queued path and hands over the object found, so a reference may point
 * forward in the document. The queue keeps pointers into the JSON, which therefore has to stay
 * alive and unchanged until the read ends. _object and _current track what is being read, for
 * component readers and for error messages.
 */
#include "engine/scene/TemplateReader.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Layers.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include <algorithm>

#include <nlohmann/json.hpp>

#include <map>

namespace Engine {

using JsonValue = nlohmann::json;

namespace {

struct Kind {
    ComponentTypes::Factory Make;
    std::function<bool(const Component&)> Is;
};
// The map is allocated once and never destroyed, so lookups still work while other statics are
// torn down. std::less<> lets Find and Matches search by string_view without building a string.
std::map<std::string, Kind, std::less<>>& Kinds() {
    static auto* kinds = [] {
        auto* made = new std::map<std::string, Kind, std::less<>>();
        return made;
    }();
    return *kinds;
}

// Null gives the fallback; anything else must be exactly three numbers, so [1, 2.5, 3] is accepted
// and [1, 2] fails. Fail throws, so the indexing at the end only sees a checked array.
glm::vec3 Vec3(const JsonValue& value, glm::vec3 fallback, TemplateReader& reader, const char* what) {
    if (value.is_null())
        return fallback;
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        reader.Fail(std::string(what) + " must be an array of three numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

/// A structural key as the content build writes it ("Name"), or in lower case as documents
/// written by hand often have it ("name").
const JsonValue* Key(const JsonValue& json, const char* key) {
    if (!json.is_object())
        return nullptr;
    auto it = json.find(key);
    // Only the first letter is lowered: "Name" is retried as "name", not as "NAME". The given
    // spelling wins when both exist, even if its value is null, which then counts as absent.
    if (it == json.end()) {
        std::string lower(key);
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        it = json.find(lower);
    }
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

void ComponentTypes::RegisterFactory(std::string name, Factory factory,
                                     std::function<bool(const Component&)> is) {
    // Registering a name again replaces its entry in place. Map nodes do not move, so a factory
    // pointer handed out by Find keeps its address as more kinds are added.
    Kinds()[std::move(name)] = Kind{std::move(factory), std::move(is)};
}

const ComponentTypes::Factory* ComponentTypes::Find(std::string_view name) {
    // "Transform" needs no registration: its factory adds nothing and returns the transform the
    // object already has. A kind registered under that name takes precedence here.
    if (name == "Transform") {
        static const Factory transform = [](SceneObject& o) -> Component& { return o.GetTransform(); };
        if (Kinds().find(name) == Kinds().end())
            return &transform;
    }
    auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : &it->second.Make;
}

bool ComponentTypes::Matches(std::string_view name, const Component& component) {
    if (name == "Transform")
        return dynamic_cast<const Transform*>(&component) != nullptr;
    auto it = Kinds().find(name);
    if (it == Kinds().end())
        return false;
    return it->second.Is(component);
}

// Produces "Template 'address' at path: message". The path is left out when no object is current,
// as for checks on the document itself or while references are resolved.
void TemplateReader::Fail(std::string_view message) const {
    std::string where = _object ? " at " + _object->HierarchyPath() : std::string();
    throw InvalidArgumentError("Template '" + _address + "'" + where + ": " + std::string(message));
}

// Unlike Key, this looks for the exact spelling only, since these keys belong to the component.
// Outside a component read _current is null and every key counts as absent.
const JsonValue* TemplateReader::Member(std::string_view key) const {
    if (!_current || !_current->is_object())
        return nullptr;
    auto it = _current->find(key);
    return it == _current->end() || it->is_null() ? nullptr : &*it;
}
// The header only sees a forward declaration of the JSON type, so its templates reach arrays
// through these small wrappers.
bool TemplateReader::IsArray(const JsonValue& value) { return value.is_array(); }
size_t TemplateReader::Size(const JsonValue& value) { return value.size(); }
const JsonValue& TemplateReader::At(const JsonValue& value, size_t index) { return value[index]; }

Ref<SceneObject> TemplateReader::ReadTemplate(const JsonValue& document, std::string_view address) {
    TemplateReader reader(address);
    if (!document.is_object())
        reader.Fail("the document must be an object");
    // With neither parent nor scene the root stays detached. It has to be in _roots before
    // ResolveAll, because Resolve starts its search there.
    Ref<SceneObject> root = reader.ReadObject(document, nullptr, nullptr);
    reader._roots.push_back(root);
    reader.ResolveAll();
    return root;
}

void TemplateReader::ReadScene(const JsonValue& document, Scene& scene, std::string_view address) {
    TemplateReader reader(address);
    reader._sceneDocument = true;
    const JsonValue* roots = Key(document, "Roots");
    if (!roots || !roots->is_array())
        reader.Fail("a scene document needs an array \"Roots\"");
    for (const JsonValue& root : *roots)
        reader._roots.push_back(reader.ReadObject(root, nullptr, &scene));
    reader.ResolveAll();
    // Raised last, so subscribers find every object built and every reference assigned.
    SceneSettings().Raise(scene, document);
}

Event<Scene&, const JsonValue&>& TemplateReader::SceneSettings() {
    static auto* event = new Event<Scene&, const JsonValue&>();
    return *event;
}

// The order matters. The object is linked to its parent first, so an error can give its path.
// Components come before the pose because one of them may replace the transform, and a pose
// written earlier would go to the old one. Children follow, and the active state is refreshed once
// the subtree exists.
Ref<SceneObject> TemplateReader::ReadObject(const JsonValue& json, SceneObject* parent, Scene* scene) {
    if (!json.is_object())
        Fail("an object must be a JSON object");
    const JsonValue* nameKey = Key(json, "Name");
    Ref<SceneObject> object = SceneObject::CreateDetached(
        nameKey && nameKey->is_string() ? nameKey->get<std::string>() : "SceneObject");
    if (parent) {
        // The link is made directly on the fields: the child takes over its parent's scene, which
        // is null inside a detached template.
        object->_parent = Weak<SceneObject>(parent);
        object->_scene = parent->_scene;
        parent->_children.push_back(object);
    } else if (scene) {
        scene->AddRoot(object);
    }
    // Restored at the end, so that after a child is read, later errors name the parent again.
    SceneObject* previous = _object;
    _object = object.Get();
    try {
        if (const JsonValue* tag = Key(json, "Tag"))
            object->SetTag(tag->get<std::string>());
        if (const JsonValue* layer = Key(json, "Layer")) {
            // A layer is named, or given by number (the content build writes a number as text).
            int number = layer->is_number_integer() ? layer->get<int>() : -1;
            if (layer->is_string()) {
                const auto& text = layer->get<std::string>();
                // At most two digits count as a number, which also keeps stoi from overflowing.
                // "7" gives 7, "32" is parsed and then refused by the range check, and "100" is
                // looked up as a name. Other JSON types, such as 2.5 or true, leave -1 and fail.
                bool digits =
                    !text.empty() && text.size() <= 2 &&
                    std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
                number = digits ? std::stoi(text) : Layers::NameToLayer(text);
            }
            if (number < 0 || number > 31)
                Fail("unknown layer " + layer->dump());
            object->SetLayer(number);
        }
        if (const JsonValue* id = Key(json, "Id"))
            object->SetPersistentId(id->get<std::string>());
        if (const JsonValue* active = Key(json, "Active"))
            object->_activeSelf = active->get<bool>();
    } catch (const nlohmann::json::exception& e) {
        Fail(e.what());
    }
    if (const JsonValue* components = Key(json, "Components")) {
        if (!components->is_array())
            Fail("\"Components\" must be an array");
        for (const JsonValue& component : *components)
            ReadComponent(component, *object);
    }
    // GetTransform is called only now, to pick up a transform that a component has just replaced.
    ReadPose(json, object->GetTransform());
    if (const JsonValue* children = Key(json, "Children")) {
        if (!children->is_array())
            Fail("\"Children\" must be an array");
        for (const JsonValue& child : *children)
            ReadObject(child, object.Get(), nullptr);
    }
    object->RefreshActive(false);
    _object = previous;
    return object;
}

void TemplateReader::ReadComponent(const JsonValue& json, SceneObject& object) {
    if (!json.is_object())
        Fail("a component must be a JSON object");
    const JsonValue* typeKey = Key(json, "Type");
    if (!typeKey || !typeKey->is_string())
        Fail("a component needs a \"Type\"");
    std::string type = typeKey->get<std::string>();
    const ComponentTypes::Factory* factory = ComponentTypes::Find(type);
    if (!factory)
        Fail("unknown component kind \"" + type + "\"");
    // The component is attached to the object before its fields are read, so its Read can already
    // use the object. "Enabled" is ignored for kinds that cannot be disabled, such as Transform.
    Component& component = (*factory)(object);
    if (const JsonValue* enabled = Key(json, "Enabled");
        enabled && Detail_ComponentAccess::CanDisable(component))
        component.SetEnabled(enabled->get<bool>());
    const JsonValue* previous = _current;
    _current = &json;
    try {
        Detail_ComponentAccess::Read(component, *this);
    } catch (const InvalidArgumentError&) {
        // Fail() already named the document and the object.
        _current = previous;
        throw;
    } catch (const std::exception& e) {
        // A wrong field type, or a missing or damaged asset that the component loads.
        _current = previous;
        Fail(type + ": " + e.what());
    }
    _current = previous;
}

// Stores the address of the value, not a copy. Null is never queued, so the target keeps what it
// held.
void TemplateReader::Later(const JsonValue& value, std::function<void(SceneObject*)> assign) {
    if (value.is_null())
        return;
    _pending.push_back({&value, _object ? _object->HierarchyPath() : std::string(), std::move(assign)});
}

SceneObject* TemplateReader::Resolve(const JsonValue& value) {
    if (!value.is_string())
        Fail("a reference is a path of names joined by \"/\", not " + value.dump());
    std::string path = value.get<std::string>();
    SceneObject* target = nullptr;
    if (_sceneDocument) {
        // In a scene, "Canvas/Menu/Title" picks the root "Canvas" and searches it for
        // "Menu/Title"; plain "Canvas" is the root itself. The first root with the name decides,
        // even if a later one shares it.
        std::string_view rest = path;
        size_t slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        for (auto& root : _roots)
            if (root->Name() == rootName) {
                target = slash == std::string_view::npos ? root.Get() : root->Find(rest.substr(slash + 1));
                break;
            }
    } else if (!_roots.empty()) {
        target = path == "." ? _roots.front().Get() : _roots.front()->Find(path);
    }
    if (!target)
        Fail("the reference \"" + path + "\" names no object");
    return target;
}

void TemplateReader::ResolveAll() {
    // An assign callback must not call Later: growing _pending would invalidate this loop.
    for (auto& pending : _pending) {
        _object = nullptr;
        pending.Assign(Resolve(*pending.Value));
    }
    _pending.clear();
}

void TemplateReader::ReadPose(const JsonValue& json, Transform& transform) {
    try {
        const JsonValue* p = Key(json, "Position");
        const JsonValue* sc = Key(json, "Scale");
        // A missing key keeps the transform's present value, which may come from a component read
        // just before.
        glm::vec3 position =
            p ? Vec3(*p, transform.LocalPosition(), *this, "Position") : transform.LocalPosition();
        glm::vec3 scale = sc ? Vec3(*sc, transform.LocalScale(), *this, "Scale") : transform.LocalScale();
        glm::quat rotation = transform.LocalRotation();
        if (const JsonValue* rotationKey = Key(json, "Rotation")) {
            const JsonValue& r = *rotationKey;
            // The document order is x, y, z, w, while the glm constructor takes w first: [0, 0, 0,
            // 1] becomes quat(1, 0, 0, 0), the identity. An entry such as a string throws in get
            // and is reported through Fail below.
            if (r.is_array() && r.size() == 4)
                rotation =
                    glm::quat(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
            else {
                // The angles are converted by the transform itself and read back, so the final
                // SetLocalPose sees this rotation as unchanged.
                transform.SetLocalEulerAngles(Vec3(r, glm::vec3(0.0f), *this, "Rotation"));
                rotation = transform.LocalRotation();
            }
        }
        transform.SetLocalPose(position, rotation, scale);
    } catch (const nlohmann::json::exception& e) {
        Fail(e.what());
    }
}

} // namespace Engine
