#pragma once

#include <chrono>
#include <functional>

namespace Engine {

/// The queue through which other threads hand work back to the main thread. The frame loop
/// drains it once per frame, before the update phase; work posted during the drain runs at
/// the next drain, so a completion never runs inside the call that posted it.
class MainThread {
public:
    /// Thread-safe.
    static void Post(std::function<void()> work);
    /// Runs the work posted before the call; returns how many ran. An exception from one item
    /// is reported and the others still run.
    static int Drain();
    /// Blocks until something is posted or the time runs out; for blocking waits.
    static bool WaitForWork(std::chrono::milliseconds timeout);
    static size_t PendingCount();

    /// The thread that first called Drain (or MarkCurrent) is the main thread.
    static bool IsMainThread();
    static void MarkCurrent();
};

} // namespace Engine
