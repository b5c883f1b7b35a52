// How long an area takes to load, from its construction to the end of its loading, and what
// its whole scene would cost to draw if every object of it were in view at once: an upper
// bound of the cost of any view of the area (at most 150 draw calls and 40,000 triangles).
#include "world/areas/AllAreas.h"
#include "world/areas/StaticAreaData.h"

#include "support/content/TestContent.h"

#include "audio/components/SoundComponents.h"

#include "framework/flow/Flow.h"
#include "framework/scene/FrameSteps.h"

#include "engine/core/Diagnostics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

using namespace Client::Areas;

namespace {

using Tech::Vexel::Testing::Frame;

/// The first error the engine reported: an area that failed to load measures nothing.
std::string& FirstError() {
    static std::string error;
    return error;
}

void Prepare() {
    static bool done = [] {
        Client::Testing::MountTestAssets();
        Client::Testing::RegisterEngineKinds();
        // The areas' scenes name the sound kinds too (the bedroom's lamp has its own table).
        Client::FMOD::RegisterSoundComponents();
        Engine::Diagnostics::SetSink(
            [](Engine::Severity severity, std::string_view, std::string_view message) {
                if (severity == Engine::Severity::Error && FirstError().empty())
                    FirstError() = message;
            });
        StaticAreaData::Initialize();
        return true;
    }();
    (void)done;
}

/// Renderers and triangles of everything in the scene that draws: renderers whose meshes were
/// merged into others are switched off and left out.
void CountScene(const Engine::Scene& scene, int64_t& renderers, int64_t& triangles) {
    std::function<void(const Engine::SceneObject&)> visit = [&](const Engine::SceneObject& object) {
        if (auto* mesh = object.GetComponent<Engine::MeshRenderer>(); mesh && mesh->IsActiveAndEnabled()) {
            ++renderers;
            if (auto* filter = object.GetComponent<Engine::MeshFilter>(); filter && filter->SharedMesh())
                for (int s = 0; s < filter->SharedMesh()->SubMeshCount(); ++s)
                    triangles += int64_t(filter->SharedMesh()->Triangles(s).size() / 3);
        }
        if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>();
            sprite && sprite->IsActiveAndEnabled()) {
            ++renderers;
            triangles += 2;
        }
        for (const auto& child : object.Children())
            visit(*child);
    };
    for (auto* root : scene.RootObjects())
        visit(*root);
}

void AreaLoad(benchmark::State& state) {
    Prepare();
    auto name = static_cast<AreaNames>(state.range(0));
    int64_t renderers = 0, triangles = 0;
    for (auto _ : state) {
        auto area = StaticAreaData::Get(name).ClassType.Create();
        while (area->IsLoading())
            Frame();
        state.PauseTiming();
        if (auto* scene = area->LoadedScene()) {
            renderers = 0;
            triangles = 0;
            CountScene(*scene, renderers, triangles);
        }
        area->Delete();
        for (int i = 0; i < 3; ++i)
            Frame();
        state.ResumeTiming();
    }
    if (!FirstError().empty()) {
        state.SkipWithError(FirstError().c_str());
        FirstError().clear();
        return;
    }
    state.SetLabel(ToString(name));
    state.counters["renderers"] = double(renderers);
    state.counters["triangles"] = double(triangles);
}

} // namespace

BENCHMARK(AreaLoad)
    ->DenseRange(1, 9)
    ->DenseRange(15, 23)
    ->DenseRange(40, 43)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
