// The first drawing of a page turn's picture (the canvas's size, with depth and stencil): made
// again after it gave its storage back between turns (1), against kept and only cleared (0).
#include "offscreen/OffscreenContext.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"

#include <benchmark/benchmark.h>

namespace Engine {
namespace {

void PageTurnTargetFirstDraw(benchmark::State& state) {
    std::string error;
    if (!Testing::OffscreenContext::Open(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bool madeAgain = state.range(0) != 0;
    auto target = New<RenderTexture>(1152, 784, 24);
    Graphics::ClearRenderTarget(target, true, true, Color(0, 0, 0, 0));
    for (auto _ : state) {
        if (madeAgain)
            target->ReleaseAsEmpty();
        // As the turn's camera begins: its clear, then a pixel read back so that the clear is done.
        Graphics::ClearRenderTarget(target, true, true, Color(0, 0, 0, 0));
        benchmark::DoNotOptimize(RenderTarget::ReadPixels(target, 0, 0, 1, 1));
    }
    target->Destroy();
}
BENCHMARK(PageTurnTargetFirstDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Engine
