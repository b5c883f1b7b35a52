/*
 * Supplies a routine that has no steps and never reads its argument.
 */
#include "rewards/UnitStartSequence.h"

namespace Client::Rewards {

Tech::Flow::Routine UnitStartSequence::TryRun(Tech::Vexel::Physical*) { co_return; }

} // namespace Client::Rewards
