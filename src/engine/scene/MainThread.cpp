/*
 * Carries work from any thread to the one that drains it. Post adds an item under the lock and
 * wakes the waiters; Drain takes the whole queue in one swap and runs it unlocked. The first
 * thread to drain or mark itself stays the main thread.
 */
#include "engine/scene/MainThread.h"

#include "engine/core/Diagnostics.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {

namespace {
struct Queue {
    std::mutex Lock;
    std::condition_variable Signal;
    std::deque<std::function<void()>> Work;
    std::thread::id Main;
    bool HasMain = false;
};
Queue& TheQueue() {
    static Queue* queue = new Queue();
    return *queue;
}
} // namespace

void MainThread::Post(std::function<void()> work) {
    auto& q = TheQueue();
    {
        std::lock_guard lock(q.Lock);
        q.Work.push_back(std::move(work));
    }
    q.Signal.notify_all();
}

int MainThread::Drain() {
    auto& q = TheQueue();
    MarkCurrent();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.Lock);
        // Running the batch outside the lock lets an item call Post without deadlock.
        batch.swap(q.Work);
    }
    int ran = 0;
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            Diagnostics::ReportException("MainThread", std::current_exception());
        }
        ++ran;
    }
    return ran;
}

bool MainThread::WaitForWork(std::chrono::milliseconds timeout) {
    auto& q = TheQueue();
    std::unique_lock lock(q.Lock);
    // The predicate ignores spurious wakeups and returns at once when work is already queued.
    // False means the queue was still empty at the timeout.
    return q.Signal.wait_for(lock, timeout, [&] { return !q.Work.empty(); });
}

size_t MainThread::PendingCount() {
    auto& q = TheQueue();
    std::lock_guard lock(q.Lock);
    return q.Work.size();
}

bool MainThread::IsMainThread() {
    auto& q = TheQueue();
    std::lock_guard lock(q.Lock);
    // Until a thread is marked, any caller counts as the main thread.
    return !q.HasMain || q.Main == std::this_thread::get_id();
}

void MainThread::MarkCurrent() {
    auto& q = TheQueue();
    std::lock_guard lock(q.Lock);
    if (!q.HasMain) {
        q.Main = std::this_thread::get_id();
        q.HasMain = true;
    }
}

} // namespace Engine
