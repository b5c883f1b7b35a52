#include "engine/scene/TemplateReader.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <map>

namespace Engine {

using JsonValue = nlohmann::json;

namespace {

struct Kind {
    ComponentTypes::Factory Make;
    std::function<bool(const Component&)> Is;
};
std::map<std::string, Kind, std::less<>>& Kinds() {
    static auto* kinds = [] {
        auto* made = new std::map<std::string, Kind, std::less<>>();
        return made;
    }();
    return *kinds;
}

glm::vec3 Vec3(const JsonValue& value, glm::vec3 fallback, TemplateReader& reader, const char* what) {
    if (value.is_null())
        return fallback;
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        reader.Fail(std::string(what) + " must be an array of three numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

} // namespace

void ComponentTypes::RegisterFactory(std::string name, Factory factory,
                                     std::function<bool(const Component&)> is) {
    Kinds()[std::move(name)] = Kind{std::move(factory), std::move(is)};
}

const ComponentTypes::Factory* ComponentTypes::Find(std::string_view name) {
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

void TemplateReader::Fail(std::string_view message) const {
    std::string where = _object ? " at " + _object->HierarchyPath() : std::string();
    throw InvalidArgumentError("Template '" + _address + "'" + where + ": " + std::string(message));
}

const JsonValue* TemplateReader::Member(std::string_view key) const {
    if (!_current || !_current->is_object())
        return nullptr;
    auto it = _current->find(key);
    return it == _current->end() || it->is_null() ? nullptr : &*it;
}
bool TemplateReader::IsArray(const JsonValue& value) { return value.is_array(); }
size_t TemplateReader::Size(const JsonValue& value) { return value.size(); }
const JsonValue& TemplateReader::At(const JsonValue& value, size_t index) { return value[index]; }

Ref<SceneObject> TemplateReader::ReadTemplate(const JsonValue& document, std::string_view address) {
    TemplateReader reader(address);
    if (!document.is_object())
        reader.Fail("the document must be an object");
    Ref<SceneObject> root = reader.ReadObject(document, nullptr, nullptr);
    reader._roots.push_back(root);
    reader.ResolveAll();
    return root;
}

void TemplateReader::ReadScene(const JsonValue& document, Scene& scene, std::string_view address) {
    TemplateReader reader(address);
    reader._sceneDocument = true;
    if (!document.is_object() || !document.contains("roots") || !document["roots"].is_array())
        reader.Fail("a scene document needs an array \"roots\"");
    for (const JsonValue& root : document["roots"])
        reader._roots.push_back(reader.ReadObject(root, nullptr, &scene));
    reader.ResolveAll();
}

Ref<SceneObject> TemplateReader::ReadObject(const JsonValue& json, SceneObject* parent, Scene* scene) {
    if (!json.is_object())
        Fail("an object must be a JSON object");
    auto name = json.value("name", std::string("SceneObject"));
    Ref<SceneObject> object = SceneObject::CreateDetached(name);
    if (parent) {
        object->_parent = Weak<SceneObject>(parent);
        object->_scene = parent->_scene;
        parent->_children.push_back(object);
    } else if (scene) {
        scene->AddRoot(object);
    }
    SceneObject* previous = _object;
    _object = object.Get();
    if (json.contains("tag"))
        object->SetTag(json["tag"].get<std::string>());
    if (json.contains("layer")) {
        const JsonValue& layer = json["layer"];
        int number = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : layer.get<int>();
        if (number < 0 || number > 31)
            Fail("unknown layer " + layer.dump());
        object->SetLayer(number);
    }
    if (json.contains("id"))
        object->SetPersistentId(json["id"].get<std::string>());
    object->_activeSelf = json.value("active", true);
    if (json.contains("transform"))
        ReadComponent(json["transform"], *object);
    if (json.contains("components")) {
        if (!json["components"].is_array())
            Fail("\"components\" must be an array");
        for (const JsonValue& component : json["components"])
            ReadComponent(component, *object);
    }
    if (json.contains("children")) {
        if (!json["children"].is_array())
            Fail("\"children\" must be an array");
        for (const JsonValue& child : json["children"])
            ReadObject(child, object.Get(), nullptr);
    }
    object->RefreshActive(false);
    _object = previous;
    return object;
}

void TemplateReader::ReadComponent(const JsonValue& json, SceneObject& object) {
    if (!json.is_object())
        Fail("a component must be a JSON object");
    std::string type = json.value("type", std::string("Transform"));
    const ComponentTypes::Factory* factory = ComponentTypes::Find(type);
    if (!factory)
        Fail("unknown component kind \"" + type + "\"");
    Component& component = (*factory)(object);
    if (json.contains("enabled") && Detail_ComponentAccess::CanDisable(component))
        component.SetEnabled(json["enabled"].get<bool>());
    const JsonValue* previous = _current;
    _current = &json;
    try {
        Detail_ComponentAccess::Read(component, *this);
    } catch (const nlohmann::json::exception& e) {
        _current = previous;
        Fail(type + ": " + e.what());
    }
    _current = previous;
}

void TemplateReader::Later(const JsonValue& value, std::function<void(Engine::Object*)> assign) {
    _pending.push_back({&value, _object ? _object->HierarchyPath() : std::string(), std::move(assign)});
}

Engine::Object* TemplateReader::Resolve(const JsonValue& value, const std::type_info&) {
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        Fail("a reference must be {\"ref\": \"path\"}, not " + value.dump());
    std::string path = value["ref"].get<std::string>();
    SceneObject* target = nullptr;
    if (_sceneDocument) {
        std::string_view rest = path;
        size_t slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        for (auto& root : _roots)
            if (root->Name() == rootName) {
                target = slash == std::string_view::npos ? root.Get() : root->Find(rest.substr(slash + 1));
                break;
            }
    } else if (!_roots.empty()) {
        target = _roots.front()->Find(path);
    }
    if (!target)
        Fail("the reference \"" + path + "\" names no object");
    if (!value.contains("component"))
        return target;
    std::string kind = value["component"].get<std::string>();
    for (const auto& component : target->Components())
        if (ComponentTypes::Matches(kind, *component))
            return component.Get();
    Fail("the reference \"" + path + "\" has no component " + kind);
}

void TemplateReader::ResolveAll() {
    for (auto& pending : _pending) {
        _object = nullptr;
        Engine::Object* found = Resolve(*pending.Value, typeid(void));
        pending.Assign(found);
    }
    _pending.clear();
}

void Transform::Read(TemplateReader& reader) {
    const JsonValue& json = reader.Json();
    glm::vec3 position = Vec3(json.value("position", JsonValue()), _localPosition, reader, "position");
    glm::vec3 scale = Vec3(json.value("scale", JsonValue()), _localScale, reader, "scale");
    glm::quat rotation = _localRotation;
    if (json.contains("rotation")) {
        const JsonValue& r = json["rotation"];
        if (!r.is_array() || r.size() != 4)
            reader.Fail("rotation must be [x, y, z, w]");
        rotation = glm::quat(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
    }
    SetLocalPose(position, rotation, scale);
    if (json.contains("euler"))
        SetLocalEulerAngles(Vec3(json["euler"], glm::vec3(0.0f), reader, "euler"));
}

} // namespace Engine
