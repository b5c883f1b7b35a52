#pragma once

#include "framework/flow/Flow.h"

namespace Client::Rewards {

/// Every third or fourth finished activity the child hears that trying is what counts. The
/// count of activities and the count at which the next turn is due live in the account's
/// flags, so the rhythm survives a restart.
class GrowthMindsetSequence {
public:
    /// Counts the activity; when the turn is due, plays it and returns what to wait for,
    /// else returns none.
    static Engine::Ref<Tech::Flow::Transient> TryRun(bool overallEffort);
};

} // namespace Client::Rewards
