/*
 * Finds the root object of the authored world data and the two scenes around it. Instance tries a
 * weakly held cache first, then searches the loaded scenes, and refreshes the cache and the stored
 * preference with the result; Transform goes through it. The cache is shared by all callers and is
 * emptied by the registered static reset.
 */
#include "world/editor/WorldDataBehaviour.h"

#include "services/accounts/PlayerPrefs.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::EditorWorldData {

namespace {

Engine::Weak<WorldDataBehaviour>& Cached() {
    static Engine::Weak<WorldDataBehaviour> cached;
    // The comma expression makes the registration run once, at the first call.
    static const bool registered =
        (Engine::StaticReset::Register("WorldDataBehaviour", [] { cached = {}; }), true);
    (void)registered;
    return cached;
}

// A behaviour counts only while neither it nor its owner is destroyed.
bool Alive(const WorldDataBehaviour* behaviour) {
    return behaviour && !behaviour->IsDestroyed() && behaviour->OwnerOrNull() &&
           !behaviour->Owner().IsDestroyed();
}

Engine::Scene* LoadedSceneAt(size_t index) {
    auto scenes = Engine::SceneManager::LoadedScenes();
    return index < scenes.size() ? scenes[index] : nullptr;
}

} // namespace

WorldDataBehaviour* WorldDataBehaviour::Instance() {
    auto& cached = Cached();
    if (auto* behaviour = cached.Get(); Alive(behaviour))
        return behaviour;
    const std::string key(WorldParentIdKey);
    // The stored number never steers the search; it only avoids writing 0 again when no root is
    // found.
    auto stored = Tech::Fernwick::PlayerPrefs::GetInt(key, 0);
    WorldDataBehaviour* found = nullptr;
    for (auto* behaviour : Engine::SceneManager::FindComponents<WorldDataBehaviour>(false))
        if (Alive(behaviour)) {
            found = behaviour;
            break;
        }
    cached = Engine::Weak<WorldDataBehaviour>(found);
    if (found)
        Tech::Fernwick::PlayerPrefs::SetInt(key, static_cast<int32_t>(found->Owner().InstanceId()));
    else if (stored != 0)
        Tech::Fernwick::PlayerPrefs::SetInt(key, 0);
    return found;
}

Engine::Transform* WorldDataBehaviour::Transform() {
    auto* instance = Instance();
    return instance ? &instance->GetTransform() : nullptr;
}

Engine::Scene* WorldDataBehaviour::AreaScene() { return LoadedSceneAt(0); }
Engine::Scene* WorldDataBehaviour::EditorScene() { return LoadedSceneAt(1); }

} // namespace Client::EditorWorldData
