/*
 * Returns an unfinished task at once and has MainThreadQueue complete it after the given seconds.
 */
#include "services/net/MainThreadQueue.h"
#include "services/net/Task.h"

namespace Tech::Fernwick {

Task<void> Delay(double seconds) {
    auto state = std::make_shared<Detail::TaskState<void>>();
    MainThreadQueue::PostAfter(seconds, [state] { state->Complete(); });
    return Task<void>(state);
}

} // namespace Tech::Fernwick
