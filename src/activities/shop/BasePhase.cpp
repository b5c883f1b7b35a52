/*
 * Plays a phase by waiting for its body and then cleaning up, which deletes the phase unless it is
 * already deleted; both phases here only wait.
 */
#include "activities/shop/BasePhase.h"

#include "activities/shop/OrvaneMartActivity.h"

namespace Client::Activities::OrvaneMart {

using Tech::Flow::Routine;

Routine BasePhase::Run() {
    co_yield RunInternal();
    CleanUp();
}

Routine BasePhase::Load() { co_return; }

void BasePhase::CleanUp() {
    if (!IsDeleted())
        Delete();
}

Routine SetupPhase::RunInternal() { co_yield WaitMilliseconds; }

Routine FinishedPhase::RunInternal() { co_yield WaitMilliseconds; }

} // namespace Client::Activities::OrvaneMart
