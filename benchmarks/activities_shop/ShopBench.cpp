// What a new store costs when the shop starts: laying out the grid and placing every piece, and
// that with the walkable mesh baked over it, from the baked content.
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/StoreLoading.h"
#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "support/content/TestContent.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

using namespace Client::Activities::OrvaneMart;

namespace {

// Both benchmarks start from this same state and fixed seed, whichever runs first. The load comes
// last because it reads from the assets mounted above it.
Engine::Ref<LevelGenerationResources> Prepare() {
    Engine::RandomSeed::Set(1);
    Engine::StaticReset::ResetAll();
    Client::Testing::MountTestAssets();
    Client::Testing::RegisterEngineKinds();
    RegisterLevelGenComponentKinds();
    return LoadResourcesSynchronously(LevelGenerationResourcesAddress, 0);
}

void BM_LayOutStore(benchmark::State& state) {
    auto resources = Prepare();
    for (auto _ : state) {
        auto origin = Engine::SceneObject::Create("GridOrigin");
        // Drawn anew in each iteration, so the time is a mean over the grid sizes that come up,
        // not the cost of one size.
        auto [columns, rows] = LevelGeneration::DrawGridSize(*resources);
        auto layout = LevelGeneration::Generate(*origin, columns, rows, *resources, {});
        benchmark::DoNotOptimize(layout.AllPieces.size());
        // Clearing away sits inside the timed loop and so counts towards the result; it also keeps
        // stores from piling up between iterations.
        Engine::SceneObject::DestroyImmediate(*origin);
        Engine::Object::FreePending();
    }
}
BENCHMARK(BM_LayOutStore)->Unit(benchmark::kMillisecond);

void BM_GenerateStoreWithWalkableMesh(benchmark::State& state) {
    auto resources = Prepare();
    auto generator = Engine::New<LevelGenerator>(StoreEssentialPieces{});
    generator->UseResources(resources);
    generator->PostLoad(nullptr);
    for (auto _ : state) {
        // One generator serves all the iterations; its setup above stays outside the timing.
        generator->Generate();
        benchmark::DoNotOptimize(generator->Layout().AllPieces.size());
    }
    // The level object outlives the loop and the walkable mesh is static state, so both are
    // cleared by hand at the end.
    Engine::SceneObject::DestroyImmediate(*generator->LevelObject());
    Engine::NavMesh::Reset();
}
BENCHMARK(BM_GenerateStoreWithWalkableMesh)->Unit(benchmark::kMillisecond);

} // namespace
