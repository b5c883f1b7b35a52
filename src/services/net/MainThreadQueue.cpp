#include "services/net/MainThreadQueue.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"

#include <deque>
#include <map>
#include <mutex>

namespace Tech::Fernwick {
namespace {

struct Queue {
    std::mutex Lock;
    std::deque<std::function<void()>> Now;
    std::multimap<double, std::function<void()>> Later;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Lock);
    q.Now.push_back(std::move(work));
}

void MainThreadQueue::PostAfter(double seconds, std::function<void()> work) {
    if (seconds <= 0) {
        Post(std::move(work));
        return;
    }
    double due = Engine::Clock::Seconds() + seconds;
    Queue& q = TheQueue();
    std::lock_guard lock(q.Lock);
    q.Later.emplace(due, std::move(work));
}

size_t MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    size_t ran = 0;
    {
        double now = Engine::Clock::Seconds();
        std::lock_guard lock(q.Lock);
        while (!q.Later.empty() && q.Later.begin()->first <= now) {
            q.Now.push_back(std::move(q.Later.begin()->second));
            q.Later.erase(q.Later.begin());
        }
    }
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(q.Lock);
            if (q.Now.empty())
                break;
            work = std::move(q.Now.front());
            q.Now.pop_front();
        }
        try {
            work();
        } catch (...) {
            Engine::Diagnostics::ReportException("main-thread work", std::current_exception());
        }
        ++ran;
    }
    return ran;
}

bool MainThreadQueue::HasWork() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Lock);
    return !q.Now.empty() || !q.Later.empty();
}

} // namespace Tech::Fernwick
