/*
 * Sorts the prospect's distance into three layers and raises events from the result. Start checks
 * once and then on each tick; calling it again replaces the tick subscription, so checks do not
 * double. While either side is missing, deleted or without a scene node, Check leaves RangeLayer
 * at its last value and raises nothing.
 */
#include "world/npcs/ActorRadar.h"

#include "world/actors/Actor.h"

#include <glm/geometric.hpp>

namespace Client::Physicals {

ActorRadar::ActorRadar(Actor& owner, Tech::Vexel::Physical* prospect, float innerRange, float outerRange)
    : Timer(24, true, "timer"), _owner(&owner), _prospect(prospect), _innerRange(innerRange),
      _outerRange(outerRange) {}

ActorRadar::ActorRadar(Actor& owner, float innerRange, float outerRange)
    : ActorRadar(owner, nullptr, innerRange, outerRange) {
    _watchesPlayer = true;
}

void ActorRadar::Start() {
    Check();
    if (_tick)
        Tick.Remove(_tick);
    _tick = Tick.Add(this, [this] { Check(); });
}

void ActorRadar::Check() {
    auto* owner = _owner.Get();
    // Watching the child, the radar may start before the avatar stands in the world.
    if (!_prospect && _watchesPlayer && Actor::PlayerLocator())
        _prospect = Engine::Weak<Tech::Vexel::Physical>(Actor::PlayerLocator()());
    auto* prospect = _prospect.Get();
    if (!owner || owner->IsDeleted() || !prospect || prospect->IsDeleted() || !owner->HasSceneNode() ||
        !prospect->HasSceneNode())
        return;
    float d = glm::distance(owner->Position(), prospect->Position());
    if (d <= _innerRange) {
        int was = RangeLayer;
        RangeLayer = 2;
        if (was != 2)
            EnteredInnerRange.Raise();
    } else if (d > _outerRange) {
        // With ranges 2 and 5, distance 2 is layer 2, 5 is layer 1 and 5.1 is layer 0. Unlike the
        // two entry events, this one is raised on every check out here.
        bool justExited = RangeLayer != 0;
        RangeLayer = 0;
        ExitedOuterRange.Raise(justExited);
    } else {
        int was = RangeLayer;
        RangeLayer = 1;
        if (was != 1)
            EnteredOuterRange.Raise();
    }
}

} // namespace Client::Physicals
