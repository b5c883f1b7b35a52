// What a crowd of characters costs a frame: skinned children walking about a floor, each
// animator blending standing and walking by its agent's speed and hearing its footsteps, with
// the walking itself, and the drawing's joint matrices.
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <random>

using namespace Engine;

namespace {

const char* KidModel = "Assets/InternalAssets/World/Physicals/Actors/Player/Models/Kid.glb";
const char* KidController =
    "Assets/InternalAssets/World/Physicals/Actors/Player/StudentAnimController.controller";

// A floor with a baked walkable mesh and `count` children on it. The mounted assets and the mesh
// are static state which the destructor resets for everyone, so only one crowd may be alive at a
// time.
struct Crowd {
    Ref<SceneObject> floor;
    std::vector<Ref<SceneObject>> kids;
    // These pointers do not own their components, which belong to the kids above. Entry i of
    // agents and of animators is the same kid; skins has no such pairing, as it takes every
    // skinned mesh found under each kid.
    std::vector<NavMeshAgent*> agents;
    std::vector<Animator*> animators;
    std::vector<SkinnedMeshRenderer*> skins;
    // The fixed seed gives the same starting points and destinations from run to run.
    std::mt19937 random{7};
    // Counts every animation event that any of the animators fires, whatever its kind.
    int64_t steps = 0;

    explicit Crowd(int64_t count) {
        AssetStore::Mount(WF_BENCH_ASSETS);
        RenderAssets::Register();
        Animation::RegisterComponentKinds();
        floor = SceneObject::Create("Floor");
        auto& builder = floor->AddComponent<NavMeshBuilder>();
        builder.SetSize({40, 4, 40});
        auto ground = SceneObject::Create("Ground", floor.Get());
        // The box is 0.2 high and centred at -0.1, which puts its top at y = 0, the height at
        // which Point() looks for the mesh.
        ground->GetTransform().SetPosition({0, -0.1f, 0});
        ground->AddComponent<BoxCollider>().SetSize({40, 0.2f, 40});
        // Baked once the ground is there to stand on, and before the first kid, because Point()
        // needs the mesh to answer.
        builder.BuildNavMesh();
        auto model = Model::Load(KidModel);
        auto controller = AnimatorController::Load(KidController);
        for (int64_t i = 0; i < count; ++i) {
            auto kid = SceneObject::Create("Kid");
            kid->GetTransform().SetPosition(Point());
            auto body = SceneObject::Create("kid_anim_default", kid.Get());
            model->Instantiate(body.Get());
            auto& agent = kid->AddComponent<NavMeshAgent>();
            agent.SetDestination(Point());
            auto& animator = kid->AddComponent<Animator>();
            animator.SetAnimatedRoot(body.Get());
            animator.SetController(controller);
            // The handler keeps the address of this crowd, so a Crowd must not be copied or moved
            // while its animators live.
            animator.EventFired.Add([this](const AnimationEvent&, const AnimationClip&) { ++steps; });
            agents.push_back(&agent);
            animators.push_back(&animator);
            // Searched only after the model has been instantiated under the kid, since that is
            // what brings the skinned meshes.
            for (auto* skin : kid->GetComponentsInChildren<SkinnedMeshRenderer>(true))
                skins.push_back(skin);
            kids.push_back(kid);
        }
    }
    ~Crowd() {
        for (auto& kid : kids)
            SceneObject::DestroyImmediate(*kid);
        SceneObject::DestroyImmediate(*floor);
        Object::FreePending();
        StaticReset::ResetAll();
        AssetStore::Reset();
    }
    glm::vec3 Point() {
        // The ground reaches 20 units either way from the centre, so 18 keeps the points 2 units
        // clear of its edge.
        std::uniform_real_distribution<float> spread(-18.0f, 18.0f);
        NavMeshHit hit;
        // The braces fix the order of the two draws, x before z, which a fixed seed needs to give
        // the same points.
        NavMesh::SamplePosition({spread(random), 0, spread(random)}, hit, 3.0f, NavMesh::AllAreas);
        return hit.Position;
    }
    /// One 60 Hz frame of logic: walking, then every animator.
    void Frame() {
        constexpr float dt = 1.0f / 60.0f;
        // Walking goes first, so that the speed handed to each animator below is the one from this
        // frame.
        NavMesh::Step(dt);
        for (size_t i = 0; i < agents.size(); ++i) {
            // A kid that has arrived is sent somewhere else, which keeps the whole crowd walking;
            // one whose path is still pending is left to wait for it.
            if (!agents[i]->PathPending() && agents[i]->RemainingDistance() == 0.0f)
                agents[i]->SetDestination(Point());
            animators[i]->SetFloat("WalkSpeed", glm::length(agents[i]->Velocity()));
            animators[i]->Advance(dt);
        }
    }
};

void AnimatedWalkers(benchmark::State& state) {
    Crowd crowd(state.range(0));
    // One second of frames, untimed, so that the crowd is already under way when the measuring
    // starts.
    for (int i = 0; i < 60; ++i)
        crowd.Frame();
    for (auto _ : state)
        crowd.Frame();
    state.counters["agents"] = double(state.range(0));
    // A total and not a rate: it includes the untimed frames above and grows with the number of
    // iterations.
    state.counters["footsteps"] = double(crowd.steps);
}
BENCHMARK(AnimatedWalkers)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

/// The animators alone, everyone walking on the spot.
void AnimatorsOnly(benchmark::State& state) {
    Crowd crowd(state.range(0));
    // Set once is enough: Frame() is never called here, so nothing steps the agents or overwrites
    // the speed.
    for (auto* animator : crowd.animators)
        animator->SetFloat("WalkSpeed", 0.6f);
    for (auto _ : state)
        for (auto* animator : crowd.animators)
            animator->Advance(1.0f / 60.0f);
    state.counters["agents"] = double(state.range(0));
}
BENCHMARK(AnimatorsOnly)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

/// The joint matrices the drawing asks of every skinned mesh each frame.
void JointMatrices(benchmark::State& state) {
    Crowd crowd(state.range(0));
    for (auto* animator : crowd.animators)
        animator->SetFloat("WalkSpeed", 0.6f);
    // The animators' advance is timed too, so that the matrices are asked for after the pose has
    // moved on. Set against AnimatorsOnly at 30 agents, the difference is the matrices' share.
    for (auto _ : state) {
        for (auto* animator : crowd.animators)
            animator->Advance(1.0f / 60.0f);
        for (auto* skin : crowd.skins)
            benchmark::DoNotOptimize(skin->JointMatrices());
    }
    state.counters["agents"] = double(state.range(0));
}
BENCHMARK(JointMatrices)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
