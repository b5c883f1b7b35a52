#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include <functional>

namespace Tech::Flow {

/// Waits, a frame at a time, until `done` holds, for at most `seconds` of game time. When the
/// time runs out first, `gaveUp` is called (it may throw to end the waiting routine) and the
/// wait ends. `done` is asked before the first frame, so a wait already over takes none.
Routine Until(std::function<bool()> done, float seconds, std::function<void()> gaveUp = {});

/// Waits until `what` is deleted (a timer, a walk, an animation...), for at most `seconds`; none
/// at all when there is nothing to wait for.
Routine Within(Ref<Transient> what, float seconds, std::function<void()> gaveUp = {});

} // namespace Tech::Flow
