// What effects cost a frame: stepping a screenful of particle systems, and building the
// triangles a camera draws of them.
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/CameraView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

/// `count` looping fountains of 60 particles a second living 2 s (about 120 each when settled).
std::vector<Ref<SceneObject>> MakeFountains(int count) {
    // Each fountain comes back already settled and playing, so the benchmarks below time steady
    // frames and not the start of an effect.
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < count; ++i) {
        auto object = SceneObject::CreateDetached("Fountain");
        // The fountains stand in rows of ten: number 23 is at x = 3, z = 2, since 23 / 10 is a
        // whole-number division.
        object->GetTransform().SetPosition({float(i % 10), 0, float(i / 10)});
        auto& system = object->AddComponent<ParticleSystem>();
        // Seeding by index gives the fountains different random streams that are the same again in
        // the next run.
        system.SetRandomSeed(uint32_t(i));
        system.main.startLifetime = MinMaxCurve(2.0f);
        system.main.startSpeed = MinMaxCurve(2.0f, 3.0f);
        system.main.gravityModifier = 0.5f;
        system.emission.rateOverTime = MinMaxCurve(60.0f);
        system.colorOverLifetime.enabled = true;
        system.colorOverLifetime.color = ParticleGradient::Even({Color::White(), Color(1, 1, 1, 0)});
        system.sizeOverLifetime.enabled = true;
        system.sizeOverLifetime.size = EvenCurve({0.5f, 1, 0});
        object->AddComponent<ParticleSystemRenderer>();
        system.Play();
        // 150 steps of 1/60 s make 2.5 s, longer than the 2 s a particle lives, so births and
        // deaths balance before timing starts.
        for (int f = 0; f < 150; ++f)
            system.Step(1.0f / 60);
        objects.push_back(object);
    }
    return objects;
}

void StepSystems(benchmark::State& state) {
    auto objects = MakeFountains(int(state.range(0)));
    int particles = 0;
    for (auto _ : state) {
        // Set back on each pass, so the counter shows one frame's total (about 1200 for 10
        // fountains) and not a sum over all iterations.
        particles = 0;
        for (auto& object : objects) {
            auto* system = object->GetComponent<ParticleSystem>();
            system->Step(1.0f / 60);
            particles += system->ParticleCount();
        }
    }
    state.counters["particles"] = particles;
}
BENCHMARK(StepSystems)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BuildBillboards(benchmark::State& state) {
    auto objects = MakeFountains(int(state.range(0)));
    CameraView view;
    view.position = {5, 3, -10};
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        // The fountains share both buffers, so they are emptied once a pass, before the loop over
        // objects. clear() keeps the capacity, so later passes seldom pay for growth.
        vertices.clear();
        indices.clear();
        for (auto& object : objects)
            object->GetComponent<ParticleSystemRenderer>()->Build(*object->GetComponent<ParticleSystem>(),
                                                                  view, vertices, indices);
        benchmark::DoNotOptimize(vertices.data());
    }
    // A quad is two triangles of three indices, hence the 6. The buffers still hold the last pass:
    // 7200 indices report 1200 quads.
    state.counters["quads"] = double(indices.size() / 6);
}
BENCHMARK(BuildBillboards)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
