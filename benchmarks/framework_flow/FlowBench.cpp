// The scheduler's cost per frame, beside a bare loop over plain C++ coroutines, and the cost
// of one transient's life with few and with many alive.
#include "framework/flow/Flow.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <coroutine>
#include <cstdlib>
#include <new>

namespace {
// Counts calls to operator new. Relaxed order is enough because only the total is read, and
// nothing else is synchronised through it.
std::atomic<int64_t> g_allocations{0};
}

// Replaces the global operator for the whole program, so allocations made inside the scheduler are
// counted too. A size of 0 asks malloc for 1 byte, since new must not return null.
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Both forms must hand the block to free, as it came from malloc; the compiler may call either the
// plain or the sized one.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace Tech::Flow;

namespace {

Routine Forever() {
    for (;;)
        co_yield nullptr;
}

void BM_StepRunningRoutines(benchmark::State& state) {
    auto owner = Engine::New<Transient>("owner");
    for (int64_t i = 0; i < state.range(0); ++i)
        owner->NewCoroutine([] { return Forever(); });
    // A first step outside the count, so that what the routines allocate on starting is not
    // charged to the frames.
    Transient::StepAll();
    int64_t before = g_allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        Transient::StepAll();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    owner->Delete();
    Engine::Object::FreePending();
}
BENCHMARK(BM_StepRunningRoutines)->Arg(10000)->Unit(benchmark::kMillisecond);

struct Bare {
    struct promise_type {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body does not run on creation; the first resume enters the loop.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int) noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // Bare has no destructor, so the coroutine outlives the temporary it came in, and whoever
    // takes the handle must destroy it.
    std::coroutine_handle<promise_type> Handle;
};

Bare BareForever() {
    for (;;)
        co_yield 0;
}

void BM_BareCoroutineLoop(benchmark::State& state) {
    std::vector<std::coroutine_handle<>> handles;
    for (int64_t i = 0; i < state.range(0); ++i)
        handles.push_back(BareForever().Handle);
    for (auto _ : state)
        for (auto h : handles)
            h.resume();
    for (auto h : handles)
        h.destroy();
}
BENCHMARK(BM_BareCoroutineLoop)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CreateAndDeleteTransient(benchmark::State& state) {
    auto owner = Engine::New<Transient>("owner");
    // These only make up the living population; the timed transient is created apart from them, so
    // 1000 against 100000 shows whether its cost depends on their number.
    for (int64_t i = 0; i < state.range(0); ++i)
        owner->NewTransient("alive");
    for (auto _ : state) {
        auto t = Engine::New<Transient>("brief");
        t->Delete();
        // The last local reference is dropped before FreePending, so this iteration's clean-up is
        // not held back by it.
        t = nullptr;
        Engine::Object::FreePending();
    }
    owner->Delete();
    Engine::Object::FreePending();
}
BENCHMARK(BM_CreateAndDeleteTransient)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);

} // namespace
