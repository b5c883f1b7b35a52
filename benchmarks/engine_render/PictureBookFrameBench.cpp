// One frame of the picture-book scene (sky, meadow, a lit model with its blob shadow, two
// stickers) at the canvas's size, with and without four-sample anti-aliasing.
#include "offscreen/OffscreenContext.h"
#include "offscreen/PictureBookScene.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneManager.h"

#include <memory>

#include <benchmark/benchmark.h>

namespace Engine {
namespace {

void PictureBookFrame(benchmark::State& state) {
    std::string error;
    if (!Testing::OffscreenContext::Open(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Each run builds its own scene and takes it down again, so runs do not add up.
    auto scene = std::make_unique<Testing::PictureBookScene>(1152, 784, int(state.range(0)));
    DrawStatistics last;
    for (auto _ : state) {
        GraphicsDevice::ResetStatistics();
        scene->camera->Render();
        last = GraphicsDevice::Statistics();
        benchmark::DoNotOptimize(RenderTarget::ReadPixels(scene->target, 0, 0, 1, 1));
    }
    state.counters["draw_calls"] = double(last.drawCalls);
    state.counters["triangles"] = double(last.triangles);
    scene.reset();
    SceneManager::Reset();
    Object::FreePending();
}
BENCHMARK(PictureBookFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Engine
