/*
 * Hands work to the main thread through the engine's queue, either for the next drain or after a
 * delay. Delayed items wait in one mutex-guarded map ordered by due time, and a single pump,
 * itself posted to that queue, moves due items out and runs them.
 */
#include "services/net/MainThreadQueue.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/MainThread.h"

#include <map>
#include <mutex>

namespace Tech::Fernwick {
namespace {

/// Work waiting for its time. While any waits, one pump sits in the engine's queue and puts
/// itself back at every drain until the last item has run.
struct Later {
    std::mutex Lock;
    std::multimap<double, std::function<void()>> Items;
    bool Pumping = false;
};

// Built on first use, which C++ makes safe when several threads arrive together.
Later& TheLater() {
    static Later later;
    return later;
}

void Pump() {
    Later& later = TheLater();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(later.Lock);
        double now = Engine::Clock::Seconds();
        // Items with equal due times leave in the order they were added, as a multimap keeps it.
        while (!later.Items.empty() && later.Items.begin()->first <= now) {
            due.push_back(std::move(later.Items.begin()->second));
            later.Items.erase(later.Items.begin());
        }
        later.Pumping = !later.Items.empty();
    }
    if (later.Pumping)
        Engine::MainThread::Post(Pump);
    // Runs after the lock is released, so work may call PostAfter without deadlocking on the
    // mutex.
    for (auto& work : due) {
        // Caught per item, so one failure does not drop the rest of the batch.
        try {
            work();
        } catch (...) {
            Engine::Diagnostics::ReportException("main-thread work", std::current_exception());
        }
    }
}

} // namespace

void MainThreadQueue::Post(std::function<void()> work) { Engine::MainThread::Post(std::move(work)); }

void MainThreadQueue::PostAfter(double seconds, std::function<void()> work) {
    if (seconds <= 0) {
        Post(std::move(work));
        return;
    }
    Later& later = TheLater();
    bool start = false;
    {
        std::lock_guard lock(later.Lock);
        later.Items.emplace(Engine::Clock::Seconds() + seconds, std::move(work));
        start = !later.Pumping;
        later.Pumping = true;
    }
    if (start)
        Engine::MainThread::Post(Pump);
}

size_t MainThreadQueue::Drain() { return size_t(Engine::MainThread::Drain()); }

} // namespace Tech::Fernwick
