// What still objects cost a frame: the loop visits only components with frame hooks and
// world poses are derived on demand, so 10,000 objects that never move should add next to
// nothing to a frame beside a few that do.
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

/// Data on an object, with no frame hook.
class Tag : public Cloneable<Tag, Component> {
public:
    int Value = 0;
};

/// A component that moves its object every frame.
class Spinner : public Cloneable<Spinner, Component> {
protected:
    void Update() override { GetTransform().Rotate({0, 1, 0}); }
};

void SceneFrame(benchmark::State& state) {
    ApplicationOptions options;
    options.Headless = true;
    options.FixedStep = 1.0 / 60.0;
    Application::Start(options);
    std::vector<Ref<SceneObject>> roots;
    // Ten movers in every run, so both runs do the same real work.
    for (int i = 0; i < 10; ++i)
        roots.emplace_back(SceneObject::Create("Mover"))->AddComponent<Spinner>();
    // The still objects: parents with four children each, every one carrying data.
    for (int64_t i = 0; i < state.range(0); i += 5) {
        Ref<SceneObject> parent = SceneObject::Create("Still");
        parent->AddComponent<Tag>();
        for (int c = 0; c < 4; ++c)
            SceneObject::Create("Child", parent.Get())->AddComponent<Tag>();
        roots.push_back(parent);
    }
    Application::Step();
    for (auto _ : state)
        Application::Step();
    state.counters["objects"] = static_cast<double>(state.range(0));
    roots.clear();
    Application::Stop();
    StaticReset::ResetAll();
    Object::FreePending();
}
BENCHMARK(SceneFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
