#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Enum.h"

namespace Client::Screens {

/// A particle effect template that loads with its scope and is shown by copies that remove
/// themselves once their particles are done: a burst at a coin, a puff where the child lands.
class ScreenEffect : public Tech::Vexel::CloneableWrapper<ScreenEffect, Tech::Vexel::Physical> {
public:
    static constexpr float LifetimeSeconds = 2.0f;

    ScreenEffect(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey key, bool canvas)
        : CloneableWrapper(scope), _key(std::move(key)), _canvas(canvas) {}

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _key; }
    bool CanvasObject() const override { return _canvas; }

    /// A copy at a world position (a canvas effect: on the canvas, at the object's place),
    /// deleted after its lifetime; none while the template has not loaded.
    Engine::Ref<ScreenEffect> Spawn(glm::vec3 position);

private:
    Tech::Vexel::Assets::AssetKey _key;
    bool _canvas;
};

/// Plays a sound event once, in `scope` or, without one, where it outlives screen changes.
/// Nothing plays before the sound system has started.
void PlayOneShotSound(Tech::Vexel::Scope* scope, Engine::EnumKey key);

} // namespace Client::Screens
