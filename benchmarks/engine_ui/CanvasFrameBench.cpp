/*
 * Times frames of the canvas system on a StickerPage: still and drawn, still and only updated, and
 * with one text changed per frame. Each benchmark builds its page and runs one update before the
 * timed loop, so the first layout and batching are not measured. A frame then goes in a fixed
 * order: Time::BeginFrame, CanvasSystem::Update and, where it draws, RenderOverlays into a
 * texture. The two that draw open an offscreen context first and skip without one. Time, the
 * canvas system and the scene are static state shared between runs, so a finished run resets the
 * scene manager.
 */
#include "offscreen/OffscreenContext.h"
#include "ui/StickerPage.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UIText.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;
using Engine::UI::Testing::StickerPage;

/// A frame of a still screen of 500 images and texts: the canvas update finds nothing
/// changed (no layout, no rebuild, no batching) and drawing merges it into few calls.
void StillScreenOfFiveHundred(benchmark::State& state) {
    if (!Testing::OffscreenContext::Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    StickerPage page;
    auto target = New<RenderTexture>(StickerPage::Width, StickerPage::Height, 24);
    Time::BeginFrame(1.0 / 60);
    UI::CanvasSystem::Update(StickerPage::Width, StickerPage::Height);
    UI::CanvasSystem::RenderOverlays(StickerPage::Width, StickerPage::Height, target);
    // A copy of the counters taken after the first full frame, so the differences below cover the
    // timed frames alone; on a still screen they should be 0.
    auto before = UI::CanvasSystem::Stats();
    int64_t drawCalls = 0, frames = 0;
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60);
        UI::CanvasSystem::Update(StickerPage::Width, StickerPage::Height);
        drawCalls += UI::CanvasSystem::RenderOverlays(StickerPage::Width, StickerPage::Height, target);
        ++frames;
    }
    auto after = UI::CanvasSystem::Stats();
    // The lower bound of 1 keeps the division defined when no frame was run.
    state.counters["draw_calls"] = double(drawCalls) / double(std::max<int64_t>(frames, 1));
    state.counters["layouts"] = double(after.LayoutRebuilds - before.LayoutRebuilds);
    state.counters["rebuilds"] = double(after.GraphicRebuilds - before.GraphicRebuilds);
    state.counters["batchings"] = double(after.BatchBuilds - before.BatchBuilds);
    state.counters["elements"] = page.Images + page.Texts;
    // The limit applies to the total, thus to the average: 100 frames may use 2000 calls between
    // them.
    if (drawCalls > 20 * frames)
        state.SkipWithError("more than 20 draw calls a frame");
    SceneManager::Reset();
}
BENCHMARK(StillScreenOfFiveHundred)->Unit(benchmark::kMillisecond);

/// The same screen without drawing: the cost of finding that nothing changed.
void StillScreenUpdateOnly(benchmark::State& state) {
    StickerPage page;
    Time::BeginFrame(1.0 / 60);
    UI::CanvasSystem::Update(StickerPage::Width, StickerPage::Height);
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60);
        UI::CanvasSystem::Update(StickerPage::Width, StickerPage::Height);
    }
    SceneManager::Reset();
}
BENCHMARK(StillScreenUpdateOnly)->Unit(benchmark::kMicrosecond);

/// One name changes each frame: one text rebuilds and the canvas batches again.
void OneTextChangesEachFrame(benchmark::State& state) {
    if (!Testing::OffscreenContext::Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    StickerPage page;
    auto target = New<RenderTexture>(StickerPage::Width, StickerPage::Height, 24);
    Time::BeginFrame(1.0 / 60);
    UI::CanvasSystem::Update(StickerPage::Width, StickerPage::Height);
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 writes "cap" to the first name, frame 1 "hat" to the second, and the remainder
        // wraps round at the end of the list. The text is set before Update so that the same
        // iteration pays for it.
        page.Names[size_t(frame) % page.Names.size()]->SetText(frame % 2 ? "hat" : "cap");
        ++frame;
        Time::BeginFrame(1.0 / 60);
        UI::CanvasSystem::Update(StickerPage::Width, StickerPage::Height);
        UI::CanvasSystem::RenderOverlays(StickerPage::Width, StickerPage::Height, target);
    }
    SceneManager::Reset();
}
BENCHMARK(OneTextChangesEachFrame)->Unit(benchmark::kMillisecond);

} // namespace
