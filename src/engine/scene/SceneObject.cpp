/*
 * Keeps the object tree in step: the parent's or scene's owning list, the weak links upward, the
 * active flags and the components. Creating, reparenting and toggling an object end in
 * RefreshActive, which recomputes the inherited active flag from the top down and lets components
 * react, so the links must be in place before it runs. Destruction has two steps: flags are set at
 * once through the whole subtree, then the object or component is queued with SceneInternal for
 * the rest.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Errors.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(std::string name)
    : _name(std::move(name)), _instanceId(SceneInternal::NextInstanceId()) {
    // The transform takes the first slot of the component list and is also held by _transform, so
    // both must be changed together whenever it is replaced.
    _transform = New<Transform>();
    Detail_ComponentAccess::SetOwner(*_transform, this);
    _components.push_back(_transform);
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::CreateDetached(std::string name) { return New<SceneObject>(std::move(name)); }

Ref<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    Ref<SceneObject> object = CreateDetached(std::move(name));
    if (parent) {
        // The scene and parent links come before RefreshActive below, which reads the parent to
        // decide the active state: a child made under an inactive parent starts inactive in the
        // hierarchy though its own flag is true.
        object->_scene = parent->_scene;
        object->_parent = Weak<SceneObject>(parent);
        parent->_children.push_back(object);
        object->_transform->Invalidate();
    } else {
        SceneManager::ActiveScene().AddRoot(object);
    }
    object->RefreshActive(true);
    return object;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw InvalidArgumentError("A layer is a number from 0 to 31, not " + std::to_string(layer));
    if (_layer == layer)
        return;
    _layer = layer;
    // A snapshot: a component may add or remove others as it hears of the change.
    std::vector<Ref<Component>> components(_components.begin(), _components.end());
    for (const auto& component : components)
        if (!component->IsDestroyed())
            component->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    // Only the object's own flag changes here. Under an inactive parent, setting it to true leaves
    // ActiveInHierarchy false until the parent is activated.
    _activeSelf = active;
    RefreshActive(true);
}

// Relies on the parent's flag being current already, which is why an object stores its own result
// before it visits its children.
void SceneObject::RefreshActive(bool notify) {
    SceneObject* parent = _parent.Get();
    bool inHierarchy = _activeSelf && (!parent || parent->_activeInHierarchy);
    _activeInHierarchy = inHierarchy;
    if (notify) {
        // Copies: a hook may add or remove components or children.
        auto components = _components;
        for (auto& component : components)
            Detail_ComponentAccess::Refresh(*component);
    }
    auto children = _children;
    // A hook run earlier in this pass may have moved a child elsewhere; the parent check skips it,
    // since its new place decides its state.
    for (auto& child : children)
        if (child->_parent.Get() == this)
            child->RefreshActive(notify);
}

SceneObject& SceneObject::Child(size_t index) const {
    if (index >= _children.size())
        throw InvalidArgumentError("Child index " + std::to_string(index) + " out of range for " + _name);
    return *_children[index];
}

int SceneObject::SiblingIndex() const {
    if (SceneObject* parent = _parent.Get()) {
        auto& list = parent->_children;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].Get() == this)
                return static_cast<int>(i);
        // Reached only when the parent's list does not hold this object. A detached root, with
        // neither parent nor scene, gives 0 below.
        return -1;
    }
    Scene* scene = _scene.Get();
    return scene ? scene->RootIndex(*this) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto place = [&](std::vector<Ref<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Ref<SceneObject>& o) { return o.Get() == this; });
        if (it == list.end())
            return;
        // This extra reference keeps the object alive while the list briefly does not hold it.
        Ref<SceneObject> self = *it;
        list.erase(it);
        // The index counts positions after the removal and is clamped to the list. In A, B, C,
        // moving A to 1 gives B, A, C; moving it to 5 clamps to 2 and gives B, C, A. Negative
        // values mean 0.
        size_t at = index < 0 ? 0 : std::min<size_t>(static_cast<size_t>(index), list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), self);
    };
    if (SceneObject* parent = _parent.Get())
        place(parent->_children);
    else if (Scene* scene = _scene.Get())
        place(scene->_roots);
}

// Relies on the clamp in SetSiblingIndex: the huge index becomes the end of the list.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

SceneObject& SceneObject::Root() {
    SceneObject* at = this;
    while (SceneObject* parent = at->Parent())
        at = parent;
    return *at;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = this; at; at = at->Parent())
        if (at == &ancestor)
            return true;
    return false;
}

SceneObject* SceneObject::Find(std::string_view path) {
    SceneObject* at = this;
    // Each turn takes one name off the front: "arm/hand" looks for "arm" with "hand" left over,
    // then for "hand" under it. A missing name makes `at` null and ends the loop.
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        SceneObject* next = nullptr;
        for (auto& child : at->_children)
            if (child->_name == name && !child->_destroyed) {
                next = child.Get();
                break;
            }
        at = next;
    }
    return at;
}

std::string SceneObject::HierarchyPath() const {
    std::string path = _name;
    for (const SceneObject* at = Parent(); at; at = at->Parent())
        path = at->_name + "/" + path;
    return path;
}

namespace {
// The setter comes in as a function pointer because this free function cannot reach the private
// _scene; the lambda written inside SetParent can.
void SetSceneOfHierarchy(SceneObject& object, Scene* scene, void (*assign)(SceneObject&, Scene*)) {
    assign(object, scene);
    for (auto& child : object.Children())
        SetSceneOfHierarchy(*child, scene, assign);
}
} // namespace

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent.Get())
        return;
    // IsChildOf also counts the object itself, so parenting an object to itself is refused along
    // with any cycle.
    if (parent && parent->IsChildOf(*this))
        throw InvalidOperationError("Cannot parent " + _name + " under its own descendant " + parent->_name);
    if (_destroyed)
        throw InvalidOperationError("Cannot parent the destroyed object " + _name);
    // The world pose has to be read before the links change, because afterwards it would be worked
    // out from the new parent.
    glm::vec3 position = _transform->Position();
    glm::quat rotation = _transform->Rotation();
    glm::vec3 scale = _transform->LossyScale();

    // Removing the object from its old list may drop the last other reference to it; this one
    // holds it until the new list has it.
    Ref<SceneObject> self(this);
    _transform->ChangeParent([&] {
        if (SceneObject* old = _parent.Get()) {
            std::erase_if(old->_children, [&](const Ref<SceneObject>& o) { return o.Get() == this; });
        } else if (Scene* scene = _scene.Get()) {
            scene->TakeRoot(*this);
        }
        _parent = Weak<SceneObject>(parent);
        Scene* newScene = nullptr;
        if (parent) {
            parent->_children.push_back(self);
            newScene = parent->GetScene();
        } else {
            // A child of a detached parent has no scene, so on becoming a root it joins the active
            // one.
            newScene = _scene.Get() ? _scene.Get() : &SceneManager::ActiveScene();
            newScene->AddRoot(self);
        }
        // Every descendant stores its own scene link, so the whole subtree is rewritten.
        SetSceneOfHierarchy(*this, newScene, [](SceneObject& o, Scene* s) { o._scene = Weak<Scene>(s); });
    });
    _transform->Invalidate();
    if (worldPositionStays) {
        _transform->SetPositionAndRotation(position, rotation);
        glm::vec3 parentScale = parent ? parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        glm::vec3 local;
        // World scale 6 under a parent of scale 2 gives local 3. On an axis where the parent's
        // scale is 0 no quotient exists, so the world value is used as it is.
        for (int i = 0; i < 3; ++i)
            local[i] = parentScale[i] == 0.0f ? scale[i] : scale[i] / parentScale[i];
        _transform->SetLocalScale(local);
    }
    RefreshActive(true);
}

Component& SceneObject::Attach(Ref<Component> component, uint8_t phases) {
    if (_destroyed)
        throw InvalidOperationError("Cannot add a component to the destroyed object " + _name);
    Detail_ComponentAccess::SetPhases(*component, phases);
    Detail_ComponentAccess::SetOwner(*component, this);
    _components.push_back(component);
    // Refresh comes last, when the component has its phases and owner and can be found through the
    // object's list.
    Detail_ComponentAccess::Refresh(*component);
    return *component;
}

Component& SceneObject::ReplaceTransform(Ref<Transform> transform, uint8_t phases) {
    if (_destroyed)
        throw InvalidOperationError("Cannot add a component to the destroyed object " + _name);
    Detail_ComponentAccess::SetPhases(*transform, phases);
    // The pose is copied while _transform still names the old transform, and the slot search below
    // compares against it too, so _transform is reassigned only after both.
    transform->SetLocalPose(_transform->LocalPosition(), _transform->LocalRotation(),
                            _transform->LocalScale());
    Detail_ComponentAccess::SetOwner(*transform, this);
    for (auto& slot : _components)
        if (slot.Get() == _transform.Get())
            slot = transform;
    Detail_ComponentAccess::MarkDestroyed(*_transform);
    _transform = transform;
    _transform->Invalidate();
    Detail_ComponentAccess::Refresh(*transform);
    return *transform;
}

void SceneObject::RemoveComponent(Component& component) {
    std::erase_if(_components, [&](const Ref<Component>& c) { return c.Get() == &component; });
}

void SceneObject::MarkDestroyed() {
    _destroyed = true;
    for (auto& component : _components)
        Detail_ComponentAccess::MarkDestroyed(*component);
    for (auto& child : _children)
        child->MarkDestroyed();
}

void SceneObject::Destroy(SceneObject& object) {
    if (object._destroyed)
        return;
    // Marking first makes a repeated call return early, also for a descendant of an object already
    // destroyed, so only the topmost object is queued.
    object.MarkDestroyed();
    SceneInternal::QueueDestroy(object);
}

void SceneObject::Destroy(Component& component) {
    if (component.IsDestroyed())
        return;
    if (dynamic_cast<Transform*>(&component))
        throw InvalidOperationError("A transform goes only with its object; destroy the object instead");
    Detail_ComponentAccess::MarkDestroyed(component);
    SceneInternal::QueueDestroy(component);
}

} // namespace Engine

namespace Engine {
Scene* SceneObject::GetScene() const noexcept { return _scene.Get(); }
} // namespace Engine
