#pragma once

#include "framework/flow/Flow.h"

namespace Tech::Vexel {
class Physical;
}

namespace Client::Rewards {

/// The turn a unit's start may take with the monkey before it speaks in the bedroom. Units
/// bring no start of their own yet, so the turn ends at once.
struct UnitStartSequence {
    static Tech::Flow::Routine TryRun(Tech::Vexel::Physical* monkey);
};

} // namespace Client::Rewards
