#pragma once

#include <functional>

namespace Tech::Fernwick {

/// Work handed back to the main thread, run between frames by the main loop's Drain().
/// Worker threads post here when a request ends, so completions never run inside a frame
/// step and never on a worker.
class MainThreadQueue {
public:
    /// Thread-safe: queues `work` for the next Drain.
    static void Post(std::function<void()> work);
    /// Queues `work` for the first Drain at least `seconds` later on Engine::Clock::Seconds().
    static void PostAfter(double seconds, std::function<void()> work);
    /// Runs what is due, including work that the run itself posts for now; returns how many ran.
    /// An exception from one item is reported and the rest still run.
    static size_t Drain();
    /// Whether anything is queued, due or not.
    static bool HasWork();
};

} // namespace Tech::Fernwick
