#pragma once

#include "framework/scene/Physical.h"

#include <map>

namespace Client::Physicals {

class Actor;

/// The marker that floats over an animal character: that it can be talked to, or that it has
/// something for the child (a quest).
class NPCInteractableEffect
    : public Tech::Vexel::CloneableWrapper<NPCInteractableEffect, Tech::Vexel::Physical> {
public:
    enum class EffectType : int32_t { Interactable = 0, Quest = 1 };

    NPCInteractableEffect(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey key);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _customMouldKey; }

    /// Makes the masters of both kinds in the scope, which loads them.
    static void Initialize(Tech::Vexel::Scope& scope);
    static bool IsInitialized();
    /// A clone of the kind's master on the actor, at the master's own place on it.
    static Engine::Ref<NPCInteractableEffect> SpawnAndAttach(EffectType type, Actor& actor);
    /// Stops emitting and deletes the effect once its particles have died out (at least 1 s).
    static void Dispose(NPCInteractableEffect& effect);

private:
    static std::map<EffectType, Engine::Ref<NPCInteractableEffect>>& Masters();
    Tech::Vexel::Assets::AssetKey _customMouldKey;
};

} // namespace Client::Physicals
