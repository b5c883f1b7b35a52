#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Scene;
class Transform;

/// Builds scene objects from a template or scene document (JSON), as the content build writes
/// them.
///
/// An object is `{"Name", "Active", "Tag", "Layer", "Id", "Position", "Rotation", "Scale",
/// "Components", "Children"}`; every key but "Name" may be left out. "Layer" is a layer name
/// or number, "Id" the persistent identifier, "Position" and "Scale" three numbers, "Rotation"
/// three Euler angles in degrees (or a quaternion [x, y, z, w]). A component is
/// `{"Type": "Kind", "Enabled": bool, ...}`; its other keys are the kind's own, read by its
/// Read(). A transform kind ("RectTransform") replaces the object's transform; "Transform"
/// names the one it has. A reference to another object of the document is its path of names
/// joined by "/" (from the template's root, "" or "." being the root itself; in a scene,
/// beginning with the root's name). A scene document is `{"Name", "Roots": [objects], ...}`;
/// its other keys (the look of the scene) go to the registered scene-settings readers. The
/// structural keys may also be written in lower case ("name", "components"...).
class TemplateReader {
public:
    /// The root of a template document, detached from every scene.
    static Ref<SceneObject> ReadTemplate(const nlohmann::json& document, std::string_view address);
    /// Fills a scene (begun with SceneManager::BeginLoad) from a scene document.
    static void ReadScene(const nlohmann::json& document, Scene& scene, std::string_view address);

    /// For Component::Read: the component's own JSON object.
    const nlohmann::json& Json() const { return *_current; }
    /// The object being read.
    SceneObject& Object() const { return *_object; }
    /// The address of the document, for error messages.
    std::string_view Address() const { return _address; }

    /// Resolves a reference field once the whole document is built: to the object at the path,
    /// or for a component kind to the first such component on it (empty when it has none, as
    /// for an absent or null key). A path that names no object is an error naming the document.
    template <class T>
    void Reference(std::string_view key, Weak<T>& target);
    template <class T>
    void References(std::string_view key, std::vector<Weak<T>>& targets);
    /// The same for a reference inside the component's own JSON (an entry of a list of records):
    /// `value` is part of Json(), and `target` stays where it is until the document is built.
    template <class T>
    void ReferenceAt(const nlohmann::json& value, Weak<T>& target) {
        Later(value, [&target](SceneObject* found) { target = Weak<T>(Pick<T>(found)); });
    }

    /// A failure naming the document and the object being read.
    [[noreturn]] void Fail(std::string_view message) const;

    /// Raised with each scene document once its objects are built, for the readers of its own
    /// keys (sky, light, fog...); the drawing library subscribes.
    static Event<Scene&, const nlohmann::json&>& SceneSettings();

private:
    TemplateReader(std::string_view address) : _address(address) {}
    Ref<SceneObject> ReadObject(const nlohmann::json& json, SceneObject* parent, Scene* scene);
    void ReadComponent(const nlohmann::json& json, SceneObject& object);
    void ReadPose(const nlohmann::json& json, Transform& transform);
    /// The object a reference's path names.
    SceneObject* Resolve(const nlohmann::json& value);
    void Later(const nlohmann::json& value, std::function<void(SceneObject*)> assign);
    template <class T>
    static T* Pick(SceneObject* found) {
        if constexpr (std::is_base_of_v<SceneObject, T>)
            return found;
        else
            return found ? found->GetComponent<T>() : nullptr;
    }
    void ResolveAll();

    std::string _address;
    const nlohmann::json* _current = nullptr;
    SceneObject* _object = nullptr;
    std::vector<Ref<SceneObject>> _roots;
    struct Pending {
        const nlohmann::json* Value;
        std::string Context;
        std::function<void(SceneObject*)> Assign;
    };
    std::vector<Pending> _pending;
    bool _sceneDocument = false;

    const nlohmann::json* Member(std::string_view key) const;
    static bool IsArray(const nlohmann::json& value);
    static size_t Size(const nlohmann::json& value);
    static const nlohmann::json& At(const nlohmann::json& value, size_t index);
};

template <class T>
void TemplateReader::Reference(std::string_view key, Weak<T>& target) {
    if (const nlohmann::json* value = Member(key))
        Later(*value, [&target](SceneObject* found) { target = Weak<T>(Pick<T>(found)); });
}

template <class T>
void TemplateReader::References(std::string_view key, std::vector<Weak<T>>& targets) {
    const nlohmann::json* value = Member(key);
    if (!value || !IsArray(*value))
        return;
    targets.assign(Size(*value), Weak<T>());
    for (size_t i = 0; i < targets.size(); ++i)
        Later(At(*value, i), [&targets, i](SceneObject* found) { targets[i] = Weak<T>(Pick<T>(found)); });
}

/// Component kinds by name, so that documents can name them. A library registers its kinds
/// once at start-up (static initialisers of static libraries are not reliably linked).
class ComponentTypes {
public:
    using Factory = std::function<Component&(SceneObject&)>;

    template <class T>
    static void Register(std::string name) {
        RegisterFactory(
            std::move(name), [](SceneObject& object) -> Component& { return object.AddComponent<T>(); },
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
    }
    static void RegisterFactory(std::string name, Factory factory, std::function<bool(const Component&)> is);
    static const Factory* Find(std::string_view name);
    /// Whether an object of this dynamic type is of the named kind (or derives from it).
    static bool Matches(std::string_view name, const Component& component);
};

/// Maps the objects of a copied hierarchy to their copies, for Component::RemapReferences.
class ReferenceRemap {
public:
    /// The copy of `original`, or `original` itself when it was not copied.
    Engine::Object* Map(Engine::Object* original) const;

    template <class T>
    void operator()(Weak<T>& reference) const {
        if (T* target = reference.Get())
            reference = Weak<T>(static_cast<T*>(Map(target)));
    }
    template <class T>
    void operator()(Ref<T>& reference) const {
        if (T* target = reference.Get())
            reference = Ref<T>(static_cast<T*>(Map(target)));
    }
    template <class T>
    void operator()(std::vector<Weak<T>>& references) const {
        for (auto& reference : references)
            (*this)(reference);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& references) const {
        for (auto& reference : references)
            (*this)(reference);
    }

private:
    friend class TemplateCopier;
    std::unordered_map<const Engine::Object*, Engine::Object*> _map;
};

} // namespace Engine
