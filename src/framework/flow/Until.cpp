/*
 * Builds bounded waits as coroutines that poll a condition once a frame.
 */
#include "framework/flow/Until.h"

#include <utility>

namespace Tech::Flow {

Routine Until(std::function<bool()> done, float seconds, std::function<void()> gaveUp) {
    for (float waited = 0; !done(); waited += Transient::DeltaTimeSeconds()) {
        // `done` is asked before this test, so success on the last frame beats the time limit.
        if (waited >= seconds) {
            if (gaveUp)
                gaveUp();
            co_return;
        }
        co_yield nullptr;
    }
}

Routine Within(Ref<Transient> what, float seconds, std::function<void()> gaveUp) {
    return Until([what] { return !what || what->IsDeleted(); }, seconds, std::move(gaveUp));
}

} // namespace Tech::Flow
