#pragma once

#include "engine/core/FastCast.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Transform;

/// One object of the scene hierarchy: a name, a tag, a layer, an active flag, a transform and
/// a list of components. Parents hold their children and scenes their roots; the links upward
/// are weak. An object that belongs to no scene (a template, say) never wakes its components.
class SceneObject : public Object {
public:
    /// A new object under `parent`, or a root of the active scene when there is none.
    static Ref<SceneObject> Create(std::string name = "SceneObject", SceneObject* parent = nullptr);
    /// A new object that belongs to no scene: the root of a template under construction.
    static Ref<SceneObject> CreateDetached(std::string name = "SceneObject");

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    /// The layer number, 0 to 31 (see Layers).
    int Layer() const noexcept { return _layer; }
    void SetLayer(int layer);
    /// The identifier that a scene document gave this object, or empty.
    const std::string& PersistentId() const noexcept { return _persistentId; }
    void SetPersistentId(std::string id) { _persistentId = std::move(id); }
    /// Unique for every object of the run, in creation order.
    int64_t InstanceId() const noexcept { return _instanceId; }

    bool ActiveSelf() const noexcept { return _activeSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);
    /// True from the moment Destroy was called on the object or an ancestor.
    bool IsDestroyed() const noexcept { return _destroyed; }

    Transform& GetTransform() const { return *_transform; }
    /// The scene the object belongs to, or null for detached objects.
    Scene* GetScene() const noexcept;

    SceneObject* Parent() const noexcept { return _parent.Get(); }
    /// Moves the object under `parent` (null: to the root of its scene). With
    /// `worldPositionStays` the world pose is kept; otherwise the local pose is.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const noexcept { return _children.size(); }
    SceneObject& Child(size_t index) const;
    std::span<const Ref<SceneObject>> Children() const noexcept { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject& Root();
    bool IsChildOf(const SceneObject& ancestor) const;

    /// The child-path search: names joined by "/", each matching the first direct child of
    /// exactly that name, case-sensitively. Inactive children are found too. Null when a name
    /// is missing; the empty path gives this object.
    SceneObject* Find(std::string_view path);
    /// The names from the root down to this object, joined by "/".
    std::string HierarchyPath() const;

    /// Adds a component of kind T, constructed from `args`. A transform kind replaces the
    /// object's transform, keeping its pose and hierarchy.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    std::span<const Ref<Component>> Components() const noexcept { return _components; }

    /// Marks the object, its descendants and their components destroyed at once; the
    /// callbacks and the detaching run at the end of the frame step.
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    /// The same, with the callbacks and detaching done before the call returns.
    static void DestroyImmediate(SceneObject& object);
    static void DestroyImmediate(Component& component);

    /// A deep copy of `original` and its descendants with every component copied and the
    /// references among them pointed at the copies. Placed under `parent` (keeping the
    /// original's local pose, or its world pose with `worldPositionStays`), or as a root of
    /// the active scene.
    static Ref<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                        bool worldPositionStays = false);
    /// The copy placed at a world position and rotation.
    static Ref<SceneObject> Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                        SceneObject* parent = nullptr);

    std::string ToString() const override { return _name; }
    ~SceneObject() override;

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class TemplateCopier;
    friend class TemplateReader;

    explicit SceneObject(std::string name);
    template <class T, class... A>
    friend Ref<T> New(A&&...);

    Component& Attach(Ref<Component> component, uint8_t phases);
    Component& ReplaceTransform(Ref<Transform> transform, uint8_t phases);
    void RemoveComponent(Component& component);
    void RefreshActive(bool notify);
    bool IsLive() const;
    void MarkDestroyed();

    std::string _name;
    std::string _tag = "Untagged";
    std::string _persistentId;
    int64_t _instanceId;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    Weak<Scene> _scene;
    Weak<SceneObject> _parent;
    std::vector<Ref<SceneObject>> _children;
    std::vector<Ref<Component>> _components;
    Ref<Transform> _transform;
};

/// Whether a handle names an object that exists and has not been destroyed.
inline bool Exists(const SceneObject* object) noexcept { return object && !object->IsDestroyed(); }
inline bool Exists(const Component* component) noexcept { return component && !component->IsDestroyed(); }
template <class T>
bool Exists(const Weak<T>& handle) noexcept {
    return Exists(handle.Get());
}
template <class T>
bool Exists(const Ref<T>& handle) noexcept {
    return Exists(handle.Get());
}

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component kind");
    Ref<T> component = New<T>(std::forward<A>(args)...);
    if constexpr (std::is_base_of_v<Transform, T>)
        return static_cast<T&>(ReplaceTransform(component, Detail::PhaseProbe<T>::Value()));
    else
        return static_cast<T&>(Attach(component, Detail::PhaseProbe<T>::Value()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components)
        if (!component->IsDestroyed())
            if (auto* typed = FastCast<T>(component.Get()))
                return typed;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components)
        if (!component->IsDestroyed())
            if (auto* typed = FastCast<T>(component.Get()))
                found.push_back(typed);
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : _children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !_activeInHierarchy)
        return found;
    found = GetComponents<T>();
    for (const auto& child : _children) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* at = this; at; at = at->Parent())
        if (includeInactive || at->_activeInHierarchy)
            if (T* found = at->GetComponent<T>())
                return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return Owner().GetComponent<T>();
}

} // namespace Engine
