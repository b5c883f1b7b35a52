#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single, Additive };

/// The scenes of the running world and the per-frame phases of their components.
class SceneManager {
public:
    /// The scene that receives new root objects; made ("Untitled") on first use.
    static Scene& ActiveScene();
    static void SetActiveScene(Scene& scene);
    /// A new, empty, loaded scene.
    static Ref<Scene> CreateScene(std::string name);
    /// Loaded scenes in the order they were loaded; the scene that keeps objects across
    /// single loads is not among them.
    static std::vector<Scene*> LoadedScenes();
    static Scene* FindScene(std::string_view name);

    /// Moves a root object (and its hierarchy) to another scene.
    static void MoveObjectToScene(SceneObject& object, Scene& scene);
    /// Moves a root object to the scene that a single-mode load does not unload.
    static void KeepAcrossLoads(SceneObject& object);
    static Scene& PersistentScene();

    /// A scene to be filled by a load: its objects stay asleep and unseen until
    /// ActivateScene.
    static Ref<Scene> BeginLoad(std::string name, std::string path);
    /// Makes a scene begun with BeginLoad part of the world and wakes its objects. A single
    /// load first unloads every other loaded scene and makes this one active.
    static void ActivateScene(Scene& scene, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Destroys the scene's objects; the scene leaves the loaded list at once and the
    /// operation completes on the main thread after the destruction has run.
    static Ref<AsyncOperation> UnloadSceneAsync(Scene& scene);

    /// The first active object of that name in the loaded scenes; a name with "/" is a path
    /// from a root.
    static SceneObject* FindObject(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
    /// The object carrying that persistent identifier in any loaded scene, or null.
    static SceneObject* FindByPersistentId(std::string_view id);
    /// Every component of kind T in the loaded scenes (active ones unless asked otherwise).
    template <class T>
    static std::vector<T*> FindComponents(bool includeInactive = false);

    /// The frame phases, run by the frame loop: pending Start calls, then Update of every
    /// live component that has one; LateUpdate likewise; then the destruction of what was
    /// destroyed during the frame. An exception that leaves one component's hook is reported
    /// and the others still run.
    static void RunUpdate();
    static void RunLateUpdate();
    static void FlushDestroyed();
    /// Components visited by the update and late-update phases.
    static size_t UpdateListSize();
    static size_t LateUpdateListSize();

    static Event<Scene&>& SceneLoaded();
    static Event<Scene&>& SceneUnloaded();

    /// Destroys every scene and forgets all state; for restarts and tests.
    static void Reset();

private:
    friend class SceneObject;
    friend class Component;
    static void ForEachRoot(const std::function<bool(SceneObject&)>& visit);
};

template <class T>
std::vector<T*> SceneManager::FindComponents(bool includeInactive) {
    std::vector<T*> found;
    ForEachRoot([&](SceneObject& root) {
        auto more = root.GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
        return true;
    });
    return found;
}

} // namespace Engine
