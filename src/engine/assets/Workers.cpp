/*
 * Runs queued jobs on a fixed set of detached threads, which share one queue and a count of
 * running jobs under a single lock.
 */
#include "engine/assets/Workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::AssetWorkers {

namespace {

/// Two threads: enough to overlap reading with decoding while leaving the cores to the frame.
constexpr int ThreadCount = 2;

struct Pool {
    std::mutex Lock;
    std::condition_variable Wake;
    std::condition_variable Idle;
    std::deque<std::function<void()>> Jobs;
    int Busy = 0;
    std::vector<std::thread> Threads;

    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(Lock);
                Wake.wait(lock, [&] { return !Jobs.empty(); });
                job = std::move(Jobs.front());
                Jobs.pop_front();
                // Counted under the same lock as the removal, so WaitIdle cannot see an empty
                // queue and no busy worker while this job is still to run.
                ++Busy;
            }
            // Runs without the lock so that the other worker can take jobs. A job must catch its
            // own exceptions; one that escapes a thread ends the process.
            job();
            {
                std::lock_guard lock(Lock);
                --Busy;
            }
            Idle.notify_all();
        }
    }
};

Pool& ThePool() {
    // Never destroyed: the threads live as long as the process.
    static Pool* pool = [] {
        auto* made = new Pool();
        for (int i = 0; i < ThreadCount; ++i) {
            made->Threads.emplace_back([made] { made->Work(); });
            made->Threads.back().detach();
        }
        return made;
    }();
    return *pool;
}

} // namespace

void Run(std::function<void()> job) {
    auto& pool = ThePool();
    {
        std::lock_guard lock(pool.Lock);
        pool.Jobs.push_back(std::move(job));
    }
    pool.Wake.notify_one();
}

// Must not be called from a job, which would wait for itself.
void WaitIdle() {
    auto& pool = ThePool();
    std::unique_lock lock(pool.Lock);
    pool.Idle.wait(lock, [&] { return pool.Jobs.empty() && pool.Busy == 0; });
}

} // namespace Engine::AssetWorkers
