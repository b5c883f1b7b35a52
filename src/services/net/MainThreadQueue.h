#pragma once

#include <functional>

namespace Tech::Fernwick {

/// Work handed back to the main thread through the engine's main-thread queue, which the frame
/// loop drains between frames: completions never run inside a frame step or on a worker.
class MainThreadQueue {
public:
    /// Thread-safe: queues `work` for the next drain.
    static void Post(std::function<void()> work);
    /// Queues `work` for the first drain at least `seconds` later on Engine::Clock::Seconds().
    static void PostAfter(double seconds, std::function<void()> work);
    /// One drain of the engine's queue, as the frame loop does it (tests call it between frames).
    static size_t Drain();
};

} // namespace Tech::Fernwick
