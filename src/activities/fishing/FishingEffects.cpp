/*
 * Keeps one master for each effect and clones it on demand. Initialize has to come first, as an
 * effect without a loaded master spawns nothing; Spawn builds on SpawnKept and adds the timed
 * deletion.
 */
#include "activities/fishing/FishingEffects.h"

namespace Client::Activities::Fishing {

void FishingEffects::Initialize(Engine::EnumKey effect) {
    auto scope = _scope.Lock();
    // A repeated key is ignored like an empty one, so several callers may ask for the same effect
    // and still share one master.
    if (effect.Empty() || !scope || _masters.contains(effect))
        return;
    _masters[effect] =
        Engine::New<Tech::Vexel::PhysicalGeneric>(*scope, Tech::Vexel::Assets::AssetKey(effect));
}

const Engine::Ref<Tech::Vexel::PhysicalGeneric>* FishingEffects::Master(Engine::EnumKey effect) const {
    auto found = _masters.find(effect);
    return found == _masters.end() ? nullptr : &found->second;
}

Engine::Ref<Tech::Vexel::PhysicalGeneric> FishingEffects::SpawnKept(Engine::EnumKey effect,
                                                                    glm::vec3 position) {
    auto* master = Master(effect);
    if (!master || !*master || (*master)->IsDeleted() || !(*master)->IsLoaded())
        return {};
    return Engine::Cast<Tech::Vexel::PhysicalGeneric>((*master)->CloneInstantiate(position));
}

Engine::Ref<Tech::Vexel::PhysicalGeneric> FishingEffects::Spawn(Engine::EnumKey effect, glm::vec3 position,
                                                                std::optional<glm::quat> rotation) {
    auto clone = SpawnKept(effect, position);
    if (!clone)
        return {};
    if (rotation)
        clone->SetRotation(*rotation);
    // The callback holds the clone weakly and checks it, so a clone removed before its 2500 ms are
    // over is not deleted a second time.
    clone->NewScheduleOnce(LifetimeMs, [weak = Engine::Weak<Tech::Vexel::PhysicalGeneric>(clone.Get())] {
        if (auto c = weak.Lock(); c && !c->IsDeleted())
            c->Delete();
    });
    return clone;
}

} // namespace Client::Activities::Fishing
