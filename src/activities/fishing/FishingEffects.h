#pragma once

#include "framework/scene/PhysicalGeneric.h"

#include "engine/core/Enum.h"

#include <glm/gtc/quaternion.hpp>

#include <map>

namespace Client::Activities::Fishing {

/// The one-shot particle effects of a fishing game (hits, meals, rejections): a master of each
/// loads with the game, and every spawn is a clone that goes once its particles are done.
class FishingEffects : public Engine::Object {
public:
    /// Longest an effect lives; every one-shot effect of the game is over by then.
    static constexpr int32_t LifetimeMs = 2500;

    explicit FishingEffects(Tech::Vexel::Scope& scope) : _scope(&scope) {}

    /// Makes the master of the effect, once; before the game has loaded it loads with it.
    void Initialize(Engine::EnumKey effect);
    /// A clone at the position, deleted after its lifetime; none when the effect is not
    /// loaded (a game whose content failed still plays, without that effect).
    Engine::Ref<Tech::Vexel::PhysicalGeneric> Spawn(Engine::EnumKey effect, glm::vec3 position,
                                                    std::optional<glm::quat> rotation = {});
    /// A clone that lives until it is deleted, as the trail of a leaping fish.
    Engine::Ref<Tech::Vexel::PhysicalGeneric> SpawnKept(Engine::EnumKey effect, glm::vec3 position);
    const Engine::Ref<Tech::Vexel::PhysicalGeneric>* Master(Engine::EnumKey effect) const;

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::map<Engine::EnumKey, Engine::Ref<Tech::Vexel::PhysicalGeneric>> _masters;
};

} // namespace Client::Activities::Fishing
