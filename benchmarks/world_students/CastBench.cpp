// What the children of the hub cost: the logic of a whole cast walking about (their journeys,
// animators, blinking, mouths and shadows) in one frame, which must stay within 1 ms; and the
// draw calls of one dressed child, piece by piece and merged into one mesh.
#include "world/actors/ActorComponents.h"
#include "world/actors/ActorController.h"
#include "world/actors/KidCustomizer.h"
#include "world/actors/Shadow.h"
#include "world/actors/SkinnedMeshCombiner.h"
#include "world/students/Student.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"
#include "framework/flow/Flow.h"
#include "framework/scene/FrameSteps.h"
#include "framework/scene/Scope.h"
#include "layouts/WorldPhysicals.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

using namespace Client::Physicals;

namespace {

// A scope with no physicals of its own: it exists to own the shadows, the students and the loading
// coroutine that a cast needs.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// A frame of the game with the crowd's paths stepped as the navigation loop does.
void Frame() {
    // The scene's step runs first, then the paths advance by a fixed 1/60 s, however long the
    // frame took to compute.
    Tech::Vexel::Testing::Frame();
    Engine::NavMesh::Step(1.0f / 60.0f);
}

// Runs no frame if the condition already holds, and gives up after `limit` frames; 900 of them are
// 15 s of path time.
bool FramesUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 0; i < limit && !done(); ++i)
        Frame();
    // Asked once more, so that a condition met by the very last frame still counts; `done` must
    // therefore bear being called again after it was true.
    return done();
}

// Each benchmark calls this first, and the library may run a benchmark function several times; the
// function-local static makes the setup happen once per process.
void Prepare() {
    static bool done = [] {
        Engine::AssetStore::Mount(WF_BENCH_ASSETS);
        Engine::RenderAssets::Register();
        Engine::Physics::RegisterComponentKinds();
        Engine::NavMesh::RegisterComponentKinds();
        Engine::Animation::RegisterComponentKinds();
        RegisterActorComponents();
        Client::Assets::RegisterAssetKeys();
        Client::AssetMappings::Initialize();
        // The path is joined from adjacent literals, so WF_BENCH_ASSETS has to expand to a string
        // literal.
        Client::CharacterCustomization::OutfitData::LoadFile(
            WF_BENCH_ASSETS "/Assets/InternalAssets/Avatar/OutfitCatalogue.json");
        return true;
    }();
    (void)done;
}

/// The ground of the hub's square and its children, dressed, with shadows, standing about.
struct Cast {
    // Builds in order of need: shadows, the walkable ground, one loaded master, then the children
    // cloned from it. The waits step real frames, since loading advances with them.
    explicit Cast(int count) {
        stage = Engine::New<Stage>();
        Shadow::Initialize(*stage);
        FramesUntil([&] { return Shadow::Ready() && !stage->InLoadingPhase(); });
        ground = Engine::SceneObject::Create("Ground");
        auto& builder = ground->AddComponent<Engine::NavMeshBuilder>();
        builder.SetSize({40, 6, 40});
        auto floor = Engine::SceneObject::Create("Floor", ground.Get());
        // The slab is 0.2 thick and centred at -0.1, so its top lies at y = 0, the height at which
        // children are placed and sent walking.
        floor->GetTransform().SetPosition({0, -0.1f, 0});
        floor->AddComponent<Engine::BoxCollider>().SetSize({40, 0.2f, 40});
        // Baked only now that the floor and its collider exist.
        builder.BuildNavMesh();
        auto master = Engine::New<Student>(*stage, Client::Stories::ActorNames::Student);
        // The lambda holds its own reference to the master, which is loaded once for however many
        // children are cloned.
        stage->NewCoroutine([master]() { return master->Load(); });
        FramesUntil([&] { return master->IsLoaded(); });
        for (int i = 0; i < count; ++i) {
            auto kid = Engine::Cast<Student>(
                master->CloneInstantiate(glm::vec3(float(i % 5) * 3 - 6, 0, float(i / 5) * 3 - 6)));
            // Each child gets a data object of its own, filled in before ApplyOutfits dresses it
            // from that data.
            kid->Data = std::make_shared<StudentData>();
            kid->Data->Gender =
                i % 2 ? Orvane::Wrenfold::Shared::Gender::Boy : Orvane::Wrenfold::Shared::Gender::Girl;
            kid->Data->RandomizeLooks();
            kid->Data->RandomizeOutfits();
            kid->ApplyOutfits();
            kids.push_back(kid);
        }
        // The first frame after dressing is spent here, outside the measured loops.
        Frame();
    }
    // NavMesh and Physics keep process-wide state, so both are reset for the next cast. The resets
    // come after the last Frame, which still steps the paths; the members' references are released
    // only after this body.
    ~Cast() {
        stage->Delete();
        Engine::SceneObject::DestroyImmediate(*ground);
        Frame();
        Engine::NavMesh::Reset();
        Engine::Physics::Reset();
    }
    /// Whoever stands still walks to another corner of the square.
    void KeepWalking(int frame) {
        for (size_t i = 0; i < kids.size(); ++i) {
            auto& kid = *kids[i];
            // A child still on its way keeps its goal, so only arrivals cost a new path request.
            if (!kid.IsMoving()) {
                // Goals fall on an 11 by 11 grid from -12.5 to 12.5, inside the 40-unit floor.
                // Frame 70, child 2: x is (10 + 6) % 11 = 5, giving 0; z is (14 + 14) % 11 = 6,
                // giving 2.5. No randomness is involved, so the goal depends on frame and index
                // alone.
                float x = float((frame / 7 + int(i) * 3) % 11) * 2.5f - 12.5f;
                float z = float((frame / 5 + int(i) * 7) % 11) * 2.5f - 12.5f;
                kid.Controller().WalkToWorldPoint({x, 0, z});
            }
        }
    }
    Engine::Ref<Stage> stage;
    Engine::Ref<Engine::SceneObject> ground;
    std::vector<Engine::Ref<Student>> kids;
};

// The cast is built before the loop and torn down after it, so the time covers only the walking
// orders and the frame itself. In the first iteration every child that stands still receives a
// path at once.
void HubCastLogic(benchmark::State& state) {
    Prepare();
    Cast cast(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        cast.KeepWalking(frame++);
        Frame();
    }
    state.counters["children"] = double(cast.kids.size());
    state.SetLabel("one frame of the whole cast's logic; budget 1 ms");
}
// At the budget of 1 ms a frame, 2 s of measuring is about 2000 frames, or some 33 s of walking,
// enough for children to arrive and set off again.
BENCHMARK(HubCastLogic)->Arg(20)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// Draw calls of everything below the child: each skinned piece is one call of its own.
size_t DrawCalls(Engine::SceneObject& child) {
    // Nothing is drawn: the renderers only submit to a local list, whose length is the count.
    Engine::DrawList list;
    Engine::CameraView view;
    // Only skinned renderers are asked, and those switched off or hidden add nothing, so pieces
    // replaced by a merged mesh drop out of the count.
    for (auto* renderer : child.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(false))
        if (renderer->Enabled() && renderer->Owner().ActiveInHierarchy())
            renderer->Submit(list, view);
    return list.Size();
}

void DressedChildDrawCalls(benchmark::State& state) {
    Prepare();
    Cast cast(1);
    auto& kid = *cast.kids.front();
    auto* layout = kid.Layout();
    // Counted before the combiner exists, while the child is still in pieces.
    size_t before = DrawCalls(kid.SceneNode());
    // Declared after the cast and so destroyed before it, while the child it was given still
    // exists.
    Client::Batching::SkinnedMeshCombiner combiner(kid, *layout->MeshGroupParent.Get(),
                                                   layout->ProbeAnchor.Get(), layout->RootBone.Get(),
                                                   {layout->MouthRenderer.Get()});
    for (auto _ : state) {
        combiner.Enable();
        combiner.Disable();
    }
    // The loop always ends undone, so the merge is made once more for the second count.
    combiner.Enable();
    size_t after = DrawCalls(kid.SceneNode());
    state.counters["draw_calls_pieces"] = double(before);
    state.counters["draw_calls_merged"] = double(after);
    state.SetLabel("a merge and its undoing; the counters are one child's draw calls");
}
BENCHMARK(DressedChildDrawCalls)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies the program's main, which runs the registered benchmarks; a program can hold only one.
BENCHMARK_MAIN();
