// The cost of a screen of 500 pictures on ten panels: building the draw list, sorting and
// merging it, and drawing it at the canvas's size. Counters report the draw calls.
#include "offscreen/ImageWall.h"
#include "offscreen/OffscreenContext.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewRenderer.h"

#include <benchmark/benchmark.h>

namespace Engine {
namespace {

void ScreenOfPictures(benchmark::State& state) {
    std::string error;
    if (!Testing::OffscreenContext::Open(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Testing::ImageWall wall;
    auto target = New<RenderTexture>(Testing::ImageWall::Width, Testing::ImageWall::Height, 24);
    wall.view.target = target;
    DrawList list;
    DrawStatistics last;
    for (auto _ : state) {
        list.Clear();
        wall.Submit(list);
        GraphicsDevice::ResetStatistics();
        ViewRenderer::Render(wall.view, list);
        last = GraphicsDevice::Statistics();
        // Reading one pixel waits for the drawing to finish, so the time is the frame's.
        benchmark::DoNotOptimize(RenderTarget::ReadPixels(target, 0, 0, 1, 1));
    }
    state.counters["draw_calls"] = double(last.drawCalls);
    state.counters["triangles"] = double(last.triangles);
    state.counters["batched_objects"] = double(last.batchedObjects);
}
BENCHMARK(ScreenOfPictures)->Unit(benchmark::kMillisecond);

/// Only the list: submission, culling, sorting and merging, with drawing switched off.
void ScreenOfPicturesListOnly(benchmark::State& state) {
    Testing::ImageWall wall;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        wall.Submit(list);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(ScreenOfPicturesListOnly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Engine
