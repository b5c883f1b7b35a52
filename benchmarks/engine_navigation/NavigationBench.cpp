// What walking costs: baking the ground of a 55 x 55 m shop floor with rows of shelves at run
// time, and the logic of a frame for a crowd of walking agents on it.
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Engine;

namespace {

/// The floor, its outer walls and 9 rows of 6 shelves (1 x 2 x 4 m) with aisles between.
Ref<SceneObject> MakeShop() {
    auto root = SceneObject::Create("Shop");
    auto& builder = root->AddComponent<NavMeshBuilder>();
    builder.SetSize({56, 8, 56});
    auto box = [&](glm::vec3 at, glm::vec3 size) {
        SceneObject::Create("Box", root.Get())->GetTransform().SetPosition(at);
        root->Children().back()->AddComponent<BoxCollider>().SetSize(size);
    };
    box({0, -0.1f, 0}, {55, 0.2f, 55});
    for (float side : {-27.5f, 27.5f}) {
        box({side, 1.5f, 0}, {0.3f, 3, 55});
        box({0, 1.5f, side}, {55, 3, 0.3f});
    }
    for (int row = 0; row < 9; ++row)
        for (int shelf = 0; shelf < 6; ++shelf)
            box({-22.0f + float(row) * 5.5f, 1, -20.0f + float(shelf) * 7.5f}, {1, 2, 4});
    return root;
}

void BakeShopFloor(benchmark::State& state) {
    auto shop = MakeShop();
    auto& builder = *shop->GetComponent<NavMeshBuilder>();
    for (auto _ : state)
        builder.BuildNavMesh();
    state.counters["polygons"] = double(builder.Data()->PolygonCount());
    SceneObject::DestroyImmediate(*shop);
    Object::FreePending();
    StaticReset::ResetAll();
}
BENCHMARK(BakeShopFloor)->Unit(benchmark::kMillisecond);

/// Agents walk to random points of the floor and pick a new one on arrival; one iteration
/// is one navigation step of a 60 Hz frame. Every crowd walks the same ten seconds, so the
/// crowds' costs (and their instruction counts under callgrind) compare like with like.
void WalkingAgents(benchmark::State& state) {
    auto shop = MakeShop();
    shop->GetComponent<NavMeshBuilder>()->BuildNavMesh();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-25.0f, 25.0f);
    auto point = [&] {
        NavMeshHit hit;
        NavMesh::SamplePosition({spread(random), 0, spread(random)}, hit, 3.0f, NavMesh::AllAreas);
        return hit.Position;
    };
    std::vector<Ref<SceneObject>> walkers;
    std::vector<NavMeshAgent*> agents;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto walker = SceneObject::Create("Walker");
        walker->GetTransform().SetPosition(point());
        auto& agent = walker->AddComponent<NavMeshAgent>();
        agent.SetDestination(point());
        agents.push_back(&agent);
        walkers.push_back(walker);
    }
    for (int i = 0; i < 60; ++i)
        NavMesh::Step(1.0f / 60.0f);
    int64_t arrivals = 0;
    for (auto _ : state) {
        NavMesh::Step(1.0f / 60.0f);
        for (auto* agent : agents)
            if (!agent->PathPending() && agent->RemainingDistance() == 0.0f) {
                agent->SetDestination(point());
                ++arrivals;
            }
    }
    state.counters["agents"] = double(state.range(0));
    state.counters["arrivals"] = double(arrivals);
    for (auto& walker : walkers)
        SceneObject::DestroyImmediate(*walker);
    SceneObject::DestroyImmediate(*shop);
    Object::FreePending();
    StaticReset::ResetAll();
}
BENCHMARK(WalkingAgents)->Arg(30)->Arg(300)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
