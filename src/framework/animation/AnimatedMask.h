#pragma once

#include "framework/flow/Flow.h"

#include "engine/render/Material.h"

namespace Tech::Vexel {

class Scope;

/// A one-shot wipe: drives the material's "_Threshold" from 1 down to 0 over a duration.
class AnimatedMask {
public:
    AnimatedMask(Scope& scope, float animationDuration, Engine::Ref<Engine::Material> material);

    /// Starts a wipe unless one runs; the scope's deletion ends it at 0.
    void RunAnimation();
    bool IsRunningAnimation() const { return _state->Running; }

    static constexpr const char* ThresholdParameter = "_Threshold";

private:
    struct State {
        bool Running = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
    Engine::Weak<Scope> _scope;
    float _animationDuration;
    Engine::Ref<Engine::Material> _material;
};

} // namespace Tech::Vexel
