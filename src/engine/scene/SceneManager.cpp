/*
 * Holds the running world: its scenes, the per-frame lists and the queues for starts, destruction
 * and unloading. Component changes arrive through the SceneInternal functions, which edit those
 * lists and queues, and the phases act on them later. RunUpdate runs queued starts before updates,
 * RunLateUpdate walks its own list, and FlushDestroyed runs the last hooks, detaches what was
 * destroyed and ends unloads. An unload's operation is settled only by the main-thread drain after
 * that flush.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

/// A per-frame list in the order components became live. Removal leaves a hole that the next
/// phase closes, so that a hook may enable or disable others while the list is walked.
struct PhaseList {
    // Bare pointers that keep nothing alive: a component must be delisted before it is freed,
    // which Refresh and Finish do when it stops being live.
    std::vector<Component*> Items;
    size_t Holes = 0;

    // The slot is the component's own record of its index. At -1 it is not listed, so a repeated
    // Add or Remove does nothing.
    void Add(Component& c, int32_t& slot) {
        if (slot >= 0)
            return;
        slot = static_cast<int32_t>(Items.size());
        Items.push_back(&c);
    }
    void Remove(int32_t& slot) {
        if (slot < 0)
            return;
        Items[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        ++Holes;
    }
    // Closes the holes and keeps the order: from A, hole, C, the last moves to index 1, its slot
    // becomes 1 and the size 2. It moves items, so it must not run while the list is walked.
    void Compact(int32_t& (*slotOf)(Component&)) {
        if (Holes == 0)
            return;
        size_t out = 0;
        for (Component* c : Items)
            if (c) {
                slotOf(*c) = static_cast<int32_t>(out);
                Items[out++] = c;
            }
        Items.resize(out);
        Holes = 0;
    }
    size_t Size() const { return Items.size() - Holes; }
};

struct World {
    std::vector<Ref<Scene>> Scenes; // loaded and loading, in order of creation
    Ref<Scene> Persistent;
    // Weak, so that being active does not keep an unloaded scene in memory.
    Weak<Scene> Active;
    PhaseList Updates;
    PhaseList Lates;
    // Strong references keep a queued component readable until its turn, even if it is destroyed
    // first.
    std::vector<Ref<Component>> Starts;
    std::vector<Ref<SceneObject>> DoomedObjects;
    std::vector<Ref<Component>> DoomedComponents;
    // Unloads wait here until FlushDestroyed has finished the objects of their scenes.
    std::vector<std::pair<Ref<Scene>, Ref<AsyncOperation>>> Unloads;
    Event<Scene&> Loaded;
    Event<Scene&> Unloaded;
    int64_t NextId = 1;
};

World& TheWorld() {
    static World* world = [] {
        StaticReset::Register("Engine.SceneManager", [] { SceneManager::Reset(); });
        return new World();
    }();
    return *world;
}

int32_t& UpdateSlotOf(Component& c) { return Detail_ComponentAccess::UpdateSlot(c); }
int32_t& LateSlotOf(Component& c) { return Detail_ComponentAccess::LateSlot(c); }

/// Detaches a destroyed object and runs its components' last hooks, children first.
void FinishObject(SceneObject& object) {
    // Walks copies of both lists, because a hook may add or remove children and components.
    auto children = std::vector<Ref<SceneObject>>(object.Children().begin(), object.Children().end());
    for (auto& child : children)
        FinishObject(*child);
    auto components = std::vector<Ref<Component>>(object.Components().begin(), object.Components().end());
    for (auto& component : components)
        Detail_ComponentAccess::Finish(*component);
}

} // namespace

namespace SceneInternal {
void Enlist(Component& c) {
    auto& world = TheWorld();
    uint8_t phases = Detail_ComponentAccess::Phases(c);
    // Bit 1 is the update phase and bit 2 the late phase, so a value of 3 enters both lists.
    if (phases & 1)
        world.Updates.Add(c, Detail_ComponentAccess::UpdateSlot(c));
    if (phases & 2)
        world.Lates.Add(c, Detail_ComponentAccess::LateSlot(c));
}
void Delist(Component& c) {
    auto& world = TheWorld();
    world.Updates.Remove(Detail_ComponentAccess::UpdateSlot(c));
    world.Lates.Remove(Detail_ComponentAccess::LateSlot(c));
}
void QueueStart(Component& c) { TheWorld().Starts.emplace_back(&c); }
void QueueDestroy(SceneObject& object) { TheWorld().DoomedObjects.emplace_back(&object); }
void QueueDestroy(Component& component) { TheWorld().DoomedComponents.emplace_back(&component); }
bool SceneIsLive(const Scene* scene) { return scene && scene->IsLoaded(); }
int64_t NextInstanceId() { return TheWorld().NextId++; }
} // namespace SceneInternal

// Falls back from the chosen scene to the first usable one in creation order, then to a new empty
// scene. Asking can therefore create a scene and raise the loaded event.
Scene& SceneManager::ActiveScene() {
    auto& world = TheWorld();
    if (Scene* active = world.Active.Get(); active && active->IsLoaded() && !active->_unloading)
        return *active;
    for (auto& scene : world.Scenes)
        if (scene->IsLoaded() && !scene->_unloading) {
            world.Active = scene;
            return *scene;
        }
    Ref<Scene> made = CreateScene("Untitled");
    world.Active = made;
    return *made;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || scene._unloading)
        throw InvalidOperationError("Scene " + scene.Name() + " is not loaded and cannot be made active");
    TheWorld().Active = Weak<Scene>(&scene);
}

Ref<Scene> SceneManager::CreateScene(std::string name) {
    Ref<Scene> scene = BeginLoad(std::move(name), {});
    scene->_loaded = true;
    TheWorld().Loaded.Raise(*scene);
    return scene;
}

// The scene is listed but not loaded, so its objects cannot wake before ActivateScene.
Ref<Scene> SceneManager::BeginLoad(std::string name, std::string path) {
    Ref<Scene> scene = New<Scene>(std::move(name), std::move(path));
    TheWorld().Scenes.push_back(scene);
    return scene;
}

// The persistent scene is not in Scenes and so is left out, which also spares it when
// ActivateScene unloads the others.
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> loaded;
    for (auto& scene : TheWorld().Scenes)
        if (scene->IsLoaded() && !scene->_unloading)
            loaded.push_back(scene.Get());
    return loaded;
}

Scene* SceneManager::FindScene(std::string_view name) {
    for (Scene* scene : LoadedScenes())
        if (scene->Name() == name)
            return scene;
    return nullptr;
}

Scene& SceneManager::PersistentScene() {
    auto& world = TheWorld();
    if (!world.Persistent) {
        world.Persistent = New<Scene>("KeepAcrossLoads", "");
        world.Persistent->_loaded = true;
    }
    return *world.Persistent;
}

void SceneManager::MoveObjectToScene(SceneObject& object, Scene& scene) {
    if (object.Parent())
        throw InvalidOperationError("Only a root object can move to another scene: " + object.Name());
    if (object.IsDestroyed())
        throw InvalidOperationError("Cannot move the destroyed object " + object.Name());
    // A scene still loading is accepted, as it has a path or is listed. FlushDestroyed leaves the
    // unloading flag set, so a scene it has unloaded stays refused.
    if (scene._unloading ||
        (!scene.IsLoaded() && scene.Path().empty() && &scene != TheWorld().Persistent.Get() &&
         std::none_of(TheWorld().Scenes.begin(), TheWorld().Scenes.end(),
                      [&](const Ref<Scene>& s) { return s.Get() == &scene; })))
        throw InvalidOperationError("Cannot move " + object.Name() + " into the unloaded scene " +
                                    scene.Name());
    Scene* from = object.GetScene();
    if (from == &scene)
        return;
    // Keeps the object alive between leaving the old root list and entering the new one.
    Ref<SceneObject> self(&object);
    if (from)
        from->TakeRoot(object);
    scene.AddRoot(self);
    std::function<void(SceneObject&)> assign = [&](SceneObject& o) {
        o._scene = Weak<Scene>(&scene);
        for (auto& child : o.Children())
            assign(*child);
    };
    assign(object);
    // One scene may be loaded and the other not, so the live state has to be worked out again.
    object.RefreshActive(true);
}

// Only roots can change scene, so passing a child moves the whole hierarchy it belongs to.
void SceneManager::KeepAcrossLoads(SceneObject& object) {
    MoveObjectToScene(object.Root(), PersistentScene());
}

void SceneManager::ActivateScene(Scene& scene, LoadSceneMode mode) {
    if (scene.IsLoaded())
        return;
    // This only starts the unloads. The old scenes stay listed until the next flush, so they still
    // exist while the new one wakes.
    if (mode == LoadSceneMode::Single)
        for (Scene* other : LoadedScenes())
            if (other != &scene)
                UnloadSceneAsync(*other);
    // Must be set before the roots are refreshed, because SceneIsLive reads it and would keep
    // their components asleep.
    scene._loaded = true;
    if (mode == LoadSceneMode::Single || !TheWorld().Active.Get())
        TheWorld().Active = Weak<Scene>(&scene);
    // Walks a copy, since an Awake may add or remove roots.
    for (auto& root : std::vector<Ref<SceneObject>>(scene._roots))
        root->RefreshActive(true);
    TheWorld().Loaded.Raise(scene);
}

Ref<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto& world = TheWorld();
    Ref<AsyncOperation> operation = New<AsyncOperation>("Unload " + scene.Name());
    if (&scene == world.Persistent.Get())
        throw InvalidOperationError("The scene that keeps objects across loads cannot be unloaded");
    // A scene that is not loaded but already has roots passes, so a partly built load can be torn
    // down. The failure is posted, which gives the caller time to attach a handler.
    if (scene._unloading || (!scene.IsLoaded() && scene._roots.empty())) {
        MainThread::Post([operation] {
            operation->Fail(std::make_exception_ptr(InvalidOperationError("Scene is not loaded")));
        });
        return operation;
    }
    // Set before anything is destroyed, so that ActiveScene and LoadedScenes pass over the scene
    // from here on.
    scene._unloading = true;
    for (auto& root : std::vector<Ref<SceneObject>>(scene._roots))
        SceneObject::Destroy(*root);
    world.Unloads.emplace_back(Ref<Scene>(&scene), operation);
    if (world.Active.Get() == &scene)
        world.Active = nullptr;
    return operation;
}

// Visits the persistent scene last. A false from the visitor ends the whole walk, not just the
// current scene.
void SceneManager::ForEachRoot(const std::function<bool(SceneObject&)>& visit) {
    auto& world = TheWorld();
    std::vector<Scene*> scenes = LoadedScenes();
    if (world.Persistent)
        scenes.push_back(world.Persistent.Get());
    for (Scene* scene : scenes)
        for (SceneObject* root : scene->RootObjects())
            if (!visit(*root))
                return;
}

void SceneManager::RunUpdate() {
    auto& world = TheWorld();
    // Components enabled by a Start wait for the next frame's phase, as their Update does.
    std::vector<Ref<Component>> starts;
    starts.swap(world.Starts);
    for (auto& c : starts)
        Detail_ComponentAccess::RunStart(*c);
    world.Updates.Compact(&UpdateSlotOf);
    // Fixing the count leaves components enabled during the walk for the next frame. Indexing
    // stays valid when such an addition makes the vector reallocate.
    size_t count = world.Updates.Items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = world.Updates.Items[i];
        // Null is a hole left by a removal. The started test keeps Update from running before
        // Start.
        if (c && Detail_ComponentAccess::IsStarted(*c) && !c->IsDestroyed())
            Detail_ComponentAccess::RunUpdate(*c);
    }
}

void SceneManager::RunLateUpdate() {
    auto& world = TheWorld();
    world.Lates.Compact(&LateSlotOf);
    size_t count = world.Lates.Items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = world.Lates.Items[i];
        // A component first enabled during the update phase is already listed here but not
        // started, so its LateUpdate waits until Start has run next frame.
        if (c && Detail_ComponentAccess::IsStarted(*c) && !c->IsDestroyed())
            Detail_ComponentAccess::RunLateUpdate(*c);
    }
}

void SceneManager::FlushDestroyed() {
    auto& world = TheWorld();
    // A hook may destroy more; repeat until quiet.
    while (!world.DoomedObjects.empty() || !world.DoomedComponents.empty()) {
        // Swapping the queue out lets hooks add to it during the loop; the outer loop picks those
        // up in another round.
        std::vector<Ref<Component>> components;
        components.swap(world.DoomedComponents);
        for (auto& c : components) {
            // Runs before the removal, so that OnDisable and OnDestroy can still reach the owner.
            Detail_ComponentAccess::Finish(*c);
            if (SceneObject* owner = c->OwnerOrNull())
                owner->RemoveComponent(*c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(world.DoomedObjects);
        for (auto& object : objects) {
            FinishObject(*object);
            // Under a destroyed parent the object stays in the child list, as the subtree goes
            // with that parent.
            if (SceneObject* parent = object->Parent()) {
                if (!parent->IsDestroyed())
                    std::erase_if(parent->_children, [&](const Ref<SceneObject>& o) { return o == object; });
            } else if (Scene* scene = object->GetScene()) {
                scene->TakeRoot(*object);
            }
        }
    }
    if (!world.Unloads.empty()) {
        auto unloads = std::move(world.Unloads);
        world.Unloads.clear();
        for (auto& [scene, operation] : unloads) {
            // Reached only once both destruction queues are empty, so listeners of the unloaded
            // event find the last hooks done and the scene already reporting itself as not loaded.
            scene->_loaded = false;
            std::erase_if(world.Scenes, [&](const Ref<Scene>& s) { return s == scene; });
            world.Unloaded.Raise(*scene);
            // The captured references keep scene and operation alive until the drain, where the
            // completion handlers run outside this flush.
            MainThread::Post([operation, scene] { operation->Succeed(scene); });
        }
    }
}

// Flushes the whole queue, so everything else awaiting destruction and any pending unloads are
// finished in this call too.
void SceneObject::DestroyImmediate(SceneObject& object) {
    Destroy(object);
    SceneManager::FlushDestroyed();
}

void SceneObject::DestroyImmediate(Component& component) {
    Destroy(component);
    SceneManager::FlushDestroyed();
}

size_t SceneManager::UpdateListSize() { return TheWorld().Updates.Size(); }
size_t SceneManager::LateUpdateListSize() { return TheWorld().Lates.Size(); }
Event<Scene&>& SceneManager::SceneLoaded() { return TheWorld().Loaded; }
Event<Scene&>& SceneManager::SceneUnloaded() { return TheWorld().Unloaded; }

void SceneManager::Reset() {
    auto& world = TheWorld();
    // A copy, so that the persistent scene can be appended without entering the world's own list.
    std::vector<Ref<Scene>> scenes = world.Scenes;
    if (world.Persistent)
        scenes.push_back(world.Persistent);
    for (auto& scene : scenes)
        for (auto& root : std::vector<Ref<SceneObject>>(scene->_roots))
            SceneObject::Destroy(*root);
    // The last hooks run while the world is still intact; the containers and events are cleared
    // only afterwards.
    FlushDestroyed();
    world.Scenes.clear();
    world.Persistent = nullptr;
    world.Active = nullptr;
    world.Starts.clear();
    world.Unloads.clear();
    world.Updates = {};
    world.Lates = {};
    world.Loaded.Clear();
    world.Unloaded.Clear();
}

} // namespace Engine
