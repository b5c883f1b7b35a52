#pragma once

#include "framework/flow/Routine.h"

#include "engine/core/Object.h"

namespace Client::Activities {

/// Chooses where the next run of an activity is played and dresses its character for that
/// place. Activities played in a place of their own derive it; the others have none.
class ActivityVariationExecutor : public Engine::Object {
public:
    /// Whether the launcher manager runs this executor when it places the launchers.
    virtual bool IsVariantValid() const { return true; }
    /// Makes sure a place is chosen and applies it.
    virtual Tech::Flow::Routine Initialise() { co_return; }
    /// Chooses the given place (a value of the world's area names) and applies it; an executor
    /// without places of its own makes its usual choice instead.
    virtual Tech::Flow::Routine SetCustomArea(int32_t areaName) {
        (void)areaName;
        co_yield Initialise();
    }
    /// Undoes what Initialise applied and forgets the choice.
    virtual Tech::Flow::Routine Reset() { co_return; }
};

} // namespace Client::Activities
