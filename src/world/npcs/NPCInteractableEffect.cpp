/*
 * Keeps one master of each marker kind and makes the markers seen over characters by cloning it.
 * Initialize fills the shared map of masters, IsInitialized reports on their loading,
 * SpawnAndAttach clones a master onto an actor, and Dispose lets a clone fade before it is
 * deleted. Initialize has to come first, since SpawnAndAttach throws for a kind that has no
 * master.
 */
#include "world/npcs/NPCInteractableEffect.h"

#include "world/actors/Actor.h"

#include "assets/Common.h"
#include "framework/flow/Flow.h"

#include "engine/core/Errors.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Physicals {

NPCInteractableEffect::NPCInteractableEffect(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey key)
    : CloneableWrapper(scope), _customMouldKey(std::move(key)) {}

std::map<NPCInteractableEffect::EffectType, Engine::Ref<NPCInteractableEffect>>&
NPCInteractableEffect::Masters() {
    static std::map<EffectType, Engine::Ref<NPCInteractableEffect>> masters;
    return masters;
}

void NPCInteractableEffect::Initialize(Tech::Vexel::Scope& scope) {
    auto& masters = Masters();
    // Drops masters made for an earlier scope, so the shared map does not mix two scopes.
    masters.clear();
    using Keys = Client::Assets::Common::Effects;
    masters[EffectType::Interactable] =
        Engine::New<NPCInteractableEffect>(scope, Tech::Vexel::Assets::AssetKey(Keys::NPCInteractableEffect));
    masters[EffectType::Quest] =
        Engine::New<NPCInteractableEffect>(scope, Tech::Vexel::Assets::AssetKey(Keys::NPCQuestEffect));
    // A scope that has finished loading loads nothing more by itself.
    if (!scope.InLoadingPhase())
        for (auto& [type, master] : masters)
            scope.NewCoroutine(&Tech::Vexel::Physical::Load,
                               static_cast<Tech::Vexel::Physical*>(master.Get()));
}

bool NPCInteractableEffect::IsInitialized() {
    auto& masters = Masters();
    // Looks at the quest master alone; while that one is absent, deleted or still loading the
    // answer is false.
    auto found = masters.find(EffectType::Quest);
    return found != masters.end() && !found->second->IsDeleted() && found->second->IsLoaded();
}

Engine::Ref<NPCInteractableEffect> NPCInteractableEffect::SpawnAndAttach(EffectType type, Actor& actor) {
    auto& masters = Masters();
    auto found = masters.find(type);
    if (found == masters.end())
        throw Engine::InvalidOperationError("The given key was not present in the dictionary");
    auto clone = found->second->CloneInstantiate<NPCInteractableEffect>();
    clone->SetParent(actor, false);
    return clone;
}

void NPCInteractableEffect::Dispose(NPCInteractableEffect& effect) {
    if (effect.IsDeleted())
        return;
    // The wait is that of the longest system: durations of 2.5 and 0.8 give 2.5 s, while 0.4
    // alone, or no scene node, gives 1 s.
    float longest = 1.0f;
    if (effect.HasSceneNode())
        for (auto* system : effect.SceneNode().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            system->emission.enabled = false;
            longest = std::max(longest, system->main.duration);
        }
    // The callback's own reference keeps the object there to be asked, and its check covers a
    // deletion during the wait.
    Engine::Ref<NPCInteractableEffect> keep(&effect);
    effect.NewScheduleOncef(longest, [keep] {
        if (!keep->IsDeleted())
            keep->Delete();
    });
}

} // namespace Client::Physicals
