// Searches over the objects of the loaded scenes.

#include "engine/scene/SceneManager.h"

#include <functional>

namespace Engine {

SceneObject* SceneManager::FindObject(std::string_view nameOrPath) {
    SceneObject* found = nullptr;
    size_t slash = nameOrPath.find('/');
    // Depth first, parent before children. An inactive or destroyed object hides its whole subtree
    // from the search.
    std::function<SceneObject*(SceneObject&)> byName = [&](SceneObject& o) -> SceneObject* {
        if (!o.ActiveInHierarchy() || o.IsDestroyed())
            return nullptr;
        if (o.Name() == nameOrPath)
            return &o;
        for (auto& child : o.Children())
            if (SceneObject* hit = byName(*child))
                return hit;
        return nullptr;
    };
    ForEachRoot([&](SceneObject& root) {
        // For "world/door" only a root named "world" is considered, and Find gets "door". If that
        // fails or the hit is inactive, the next root of the same name is tried.
        if (slash == std::string_view::npos) {
            found = byName(root);
        } else if (root.Name() == nameOrPath.substr(0, slash)) {
            SceneObject* hit = root.Find(nameOrPath.substr(slash + 1));
            found = hit && hit->ActiveInHierarchy() ? hit : nullptr;
        }
        // True asks for the next root, so the walk goes on only until something is found.
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> SceneManager::FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.ActiveInHierarchy() || o.IsDestroyed())
            return;
        if (o.CompareTag(tag))
            found.push_back(&o);
        for (auto& child : o.Children())
            walk(*child);
    };
    ForEachRoot([&](SceneObject& root) {
        walk(root);
        return true;
    });
    return found;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) {
    // Collects every match before taking the first, so it costs a full walk even when the first
    // root matches.
    auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

SceneObject* SceneManager::FindByPersistentId(std::string_view id) {
    // Inactive objects are not filtered out here. The persistent scene is not in the loaded list,
    // so it is asked separately, last.
    for (Scene* scene : LoadedScenes())
        if (SceneObject* found = scene->FindByPersistentId(id))
            return found;
    return PersistentScene().FindByPersistentId(id);
}

} // namespace Engine
