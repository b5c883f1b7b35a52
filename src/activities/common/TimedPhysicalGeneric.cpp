#include "activities/common/TimedPhysicalGeneric.h"

#include "framework/flow/Timer.h"

namespace Client::Activities::Common {

void TimedPhysicalGeneric::PostInstantiate() {
    PhysicalGeneric::PostInstantiate();
    // The scope's timer owns the object from now on: its end deletes it with the timer.
    auto timer = GetScope().NewTimer(static_cast<int>(_lifetimeSeconds * 1000.0f));
    DependsOn(timer.Get());
}

} // namespace Client::Activities::Common
