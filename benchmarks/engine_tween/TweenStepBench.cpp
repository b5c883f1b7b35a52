// The cost of one frame's tween step with many tweens running, and of starting one.
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {
TweenOptions Endless() {
    TweenOptions options;
    options.Time = 1e9f; // never finishes while measured
    // An eased curve, so that a step includes working out the easing.
    options.Ease = EaseType::InOutQuad;
    return options;
}

void StepMoves(benchmark::State& state) {
    std::vector<Ref<SceneObject>> objects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        objects.push_back(SceneObject::Create("Mover"));
        Tweener::MoveTo(*objects.back(), glm::vec3(1, 2, 3), Endless());
    }
    for (auto _ : state)
        Tweener::Step(TweenStep::Update, 1.0f / 60, 1.0f / 60);
    // One item is one tween stepped once, so the items per second of the 100, 1000 and 10000 runs
    // can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Step is static and is handed no list of tweens, so those left running would also be stepped
    // in the next run.
    for (auto& object : objects)
        Tweener::Stop(*object);
}
BENCHMARK(StepMoves)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void StepValues(benchmark::State& state) {
    float sink = 0;
    std::vector<Ref<Tween>> tweens;
    // There is no object to stop these by, so the handles are kept. The callback holds sink by
    // reference, so no tween may run on after this function returns.
    for (int64_t i = 0; i < state.range(0); ++i)
        tweens.push_back(Tweener::ValueTo(nullptr, 0.0f, 1.0f, Endless(), [&](float v) { sink += v; }));
    for (auto _ : state)
        Tweener::Step(TweenStep::Update, 1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(sink);
    for (auto& tween : tweens)
        tween->Stop();
    Tweener::Step(TweenStep::Update, 0, 0);
}
BENCHMARK(StepValues)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace
