/*
 * Keeps a scene's ordered root list and searches it. A destroyed root stays in the list until
 * TakeRoot removes it, so the searches skip destroyed objects themselves.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>

namespace Engine {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        if (!root->IsDestroyed())
            roots.push_back(root.Get());
    return roots;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : _roots)
        if (root->Name() == name && !root->IsDestroyed())
            return root.Get();
    return nullptr;
}

SceneObject* Scene::FindByPersistentId(std::string_view id) const {
    if (id.empty())
        return nullptr;
    // Searches depth first, a parent before its children; a destroyed object hides its whole
    // subtree. The std::function lets the lambda call itself.
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& object) -> SceneObject* {
        if (object.IsDestroyed())
            return nullptr;
        if (object.PersistentId() == id)
            return &object;
        for (const auto& child : object.Children())
            if (SceneObject* found = search(*child))
                return found;
        return nullptr;
    };
    for (const auto& root : _roots)
        if (SceneObject* found = search(*root))
            return found;
    return nullptr;
}

// Sets the scene of this object only; the caller must assign it to the descendants.
void Scene::AddRoot(Ref<SceneObject> object, int index) {
    object->_scene = Weak<Scene>(this);
    object->_parent = nullptr;
    // A negative index or one past the last root appends. With three roots, 1 inserts before the
    // second and 3 appends.
    if (index < 0 || static_cast<size_t>(index) >= _roots.size())
        _roots.push_back(std::move(object));
    else
        _roots.insert(_roots.begin() + index, std::move(object));
}

Ref<SceneObject> Scene::TakeRoot(SceneObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(),
                           [&](const Ref<SceneObject>& r) { return r.Get() == &object; });
    if (it == _roots.end())
        return nullptr;
    // Taken before the erase, which may drop the last other reference.
    Ref<SceneObject> taken = *it;
    _roots.erase(it);
    return taken;
}

// Counts destroyed roots still in the list, so the result can differ from a position in
// RootObjects.
int Scene::RootIndex(const SceneObject& object) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].Get() == &object)
            return static_cast<int>(i);
    return -1;
}

} // namespace Engine
