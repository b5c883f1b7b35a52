#pragma once

#include "framework/flow/Timer.h"

#include "engine/core/Event.h"

namespace Tech::Vexel {
class Physical;
}

namespace Client::Physicals {

class Actor;

/// Watches how far another actor (the prospect, usually the child's avatar) is from its owner,
/// every frame, and tells when the prospect comes into the inner range, into the band between
/// the ranges, and out of the outer range.
class ActorRadar : public Tech::Flow::Timer {
public:
    ActorRadar(Actor& owner, Tech::Vexel::Physical* prospect, float innerRange, float outerRange);
    /// Watches the child's avatar, from whenever it stands in the world.
    ActorRadar(Actor& owner, float innerRange, float outerRange);

    Engine::Event<> EnteredInnerRange;
    Engine::Event<> EnteredOuterRange;
    /// `justExited` is true only on the first check after the prospect was inside.
    Engine::Event<bool> ExitedOuterRange;

    /// 0: beyond the outer range; 1: between the ranges; 2: within the inner range.
    int RangeLayer = 0;

    /// Checks once at once, then on every step.
    void Start();
    void Check();

private:
    Engine::Weak<Actor> _owner;
    Engine::Weak<Tech::Vexel::Physical> _prospect;
    float _innerRange;
    float _outerRange;
    bool _watchesPlayer = false;
    Engine::Subscription _tick;
};

} // namespace Client::Physicals
