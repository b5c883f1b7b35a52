/*
 * Takes the root canvases from scene state to batches and hands those batches to draw lists. A
 * pass runs in a fixed order, because later steps read what earlier ones wrote: fades, scaling and
 * screen fit, layout, graphics, batches. Time moves only in Update, so Refresh can run again
 * within a frame. Fades and counters share one state object that a static reset empties.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/core/FastCast.h"
#include "engine/core/FrameParts.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine::UI {

namespace {

// A running colour change. The target is held weakly, so a graphic may be freed in the middle of
// it. A negative Duration marks the entry as finished, to be erased at the end of the step.
struct Fade {
    Weak<Graphic> Target;
    Engine::Color From, To;
    float Duration;
    float Elapsed;
    bool Unscaled;
};

struct State {
    CanvasSystem::Counters counters;
    std::vector<Fade> fades;
};

State& TheState() {
    static State state;
    // The static flag registers the reset once, on first use. The reset assigns a fresh value to
    // the same object, so the address returned here stays the same while the fades are dropped and
    // the counters go back to zero.
    static bool registered = [] {
        StaticReset::Register("Engine::UI::CanvasSystem", [] { state = State(); });
        return true;
    }();
    (void)registered;
    return state;
}

void StepFades() {
    auto& fades = TheState().fades;
    for (auto& fade : fades) {
        Graphic* graphic = fade.Target.Get();
        if (!graphic || graphic->IsDestroyed()) {
            // Marked rather than erased here, since erasing would invalidate the running loop.
            fade.Duration = -1;
            continue;
        }
        fade.Elapsed += fade.Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // The cap keeps a long frame from overshooting the end colour: 0.3 s into a 0.2 s fade
        // gives t = 1, not 1.5.
        float t = fade.Duration <= 0 ? 1.0f : std::min(fade.Elapsed / fade.Duration, 1.0f);
        graphic->Renderer().SetColor(fade.From + (fade.To - fade.From) * t);
        if (t >= 1)
            fade.Duration = -1;
    }
    std::erase_if(fades, [](const Fade& f) { return f.Duration < 0; });
}

// Goes depth first, a parent's graphics before its children's, and drops an inactive branch whole.
void RebuildGraphics(SceneObject& object) {
    if (!object.ActiveInHierarchy())
        return;
    for (auto* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled())
            graphic->Rebuild();
    }
    for (const auto& child : object.Children())
        RebuildGraphics(*child);
}

} // namespace

void CanvasSystem::Install() {
    // A second call must add nothing, or the handlers would run twice a frame and the fades would
    // move at double speed.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // After the late update, so that taps of the next frame see this frame's layout even when
    // drawing is skipped; again before the cameras, for changes made in between (cheap when
    // there are none), without moving the fades on a second time in the frame; overlays after
    // the cameras.
    Application::LateUpdated().Add([] {
        FrameParts::Time("Canvas", [] {
            glm::ivec2 size = Application::GetWindow().DrawableSize();
            Update(float(size.x), float(size.y));
        });
    });
    FrameDrawer::Instance().BeforeCameras.Add(
        [](int width, int height) { Refresh(float(width), float(height)); });
    FrameDrawer::Instance().AfterCameras.Add(
        [](int width, int height) { RenderOverlays(float(width), float(height)); });
}

void CanvasSystem::CountGraphicRebuild() { ++TheState().counters.GraphicRebuilds; }
void CanvasSystem::CountLayoutRebuild() { ++TheState().counters.LayoutRebuilds; }
const CanvasSystem::Counters& CanvasSystem::Stats() { return TheState().counters; }

void CanvasSystem::StartFade(Graphic& graphic, Engine::Color from, Engine::Color to, float duration,
                             bool ignoreTimeScale) {
    auto& fades = TheState().fades;
    // A graphic has at most one fade, so two never write its colour in turn. This comes before the
    // zero-duration case on purpose: an old fade left in the list would overwrite the final colour
    // at the next step.
    std::erase_if(fades, [&](const Fade& f) { return f.Target.Get() == &graphic; });
    if (duration <= 0) {
        graphic.Renderer().SetColor(to);
        return;
    }
    // The start colour is not applied here; the first step writes a colour already moved on by
    // that frame's time.
    fades.push_back({Weak<Graphic>(&graphic), from, to, duration, 0, ignoreTimeScale});
}

void CanvasSystem::Update(float screenWidth, float screenHeight) {
    StepFades();
    Refresh(screenWidth, screenHeight);
}

void CanvasSystem::Refresh(float screenWidth, float screenHeight) {
    auto canvases = Canvas::RootCanvases();
    for (auto* canvas : canvases) {
        for (auto* scaler : canvas->Owner().GetComponents<CanvasScaler>()) {
            if (scaler->IsActiveAndEnabled())
                scaler->Apply(screenWidth, screenHeight);
        }
        // World-space canvases still get their scale above but are not fitted to the screen.
        if (canvas->GetRenderMode() != RenderMode::WorldSpace)
            canvas->FitScreen(screenWidth, screenHeight);
    }
    // Each stage finishes for all canvases before the next begins. Layout needs the final scale
    // and screen fit, and graphics need the rects that layout has settled.
    LayoutRebuilder::RebuildDirty();
    for (auto* canvas : canvases)
        RebuildGraphics(canvas->Owner());
    for (auto* canvas : canvases)
        Rebatch(*canvas);
}

void CanvasSystem::Rebatch(Canvas& canvas) {
    uint64_t signature = CanvasBatcher::Signature(canvas);
    // The build count is tested as well, because a canvas that was never built could hold a
    // signature that happens to equal the new one.
    if (signature == canvas._signature && canvas._batchBuilds > 0)
        return;
    canvas._signature = signature;
    CanvasBatcher::Build(canvas);
    ++canvas._batchBuilds;
    ++TheState().counters.BatchBuilds;
}

void CanvasSystem::Submit(Canvas& canvas, DrawList& list, int layer) {
    // The indices 0, 1, 2 and so on, shared by all batches and only ever grown, so calls must not
    // run at the same time on several threads. Indices count from the start of a batch's own span:
    // one with FirstVertex 300 and 6 vertices uses 0 to 5.
    static std::vector<uint32_t> sequence;
    // Gives each sorting order a block of 100000 places: the fourth batch of a canvas with order 2
    // gets 200003, before anything of order 3. This holds while a canvas has no more than 100000
    // batches, and fits a 32-bit int for sorting orders up to 21473.
    int order = canvas.SortingOrder * 100000;
    for (size_t i = 0; i < canvas._batches.size(); ++i) {
        const auto& batch = canvas._batches[i];
        // The plain material, and its form for pictures drawn over clear, draw nothing of a
        // picture with no pixel to show (a page's turn between turns): every pixel would be
        // discarded, after the picture was read for it.
        if (auto* picture = FastCast<const RenderTexture>(batch.Texture.Get());
            picture && picture->IsKnownEmpty() &&
            (batch.Material == Graphic::DefaultMaterial() ||
             batch.Material == Graphic::PremultipliedMaterial()))
            continue;
        while (sequence.size() < batch.VertexCount)
            sequence.push_back(static_cast<uint32_t>(sequence.size()));
        std::span<const DynamicVertex> vertices(canvas._vertices.data() + batch.FirstVertex,
                                                batch.VertexCount);
        std::span<const uint32_t> indices(sequence.data(), batch.VertexCount);
        SortKey key;
        // Each entry its own order, so that the canvas's order wins over distances.
        key.sortingOrder = order + static_cast<int>(i);
        list.AddGeometry(vertices, indices, batch.Material, layer, key,
                         batch.HasStencil ? &batch.Stencil : nullptr, batch.Texture, batch.Plain);
    }
}

int CanvasSystem::RenderOverlays(float width, float height, const Ref<RenderTexture>& target) {
    DrawList list;
    for (auto* canvas : Canvas::RootCanvases()) {
        if (canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay)
            Submit(*canvas, list, canvas->Owner().Layer());
    }
    // With nothing to draw, the view is not rendered at all and the target stays untouched.
    if (list.Size() == 0)
        return 0;
    CameraView view;
    view.target = target;
    view.clearFlags = CameraClearFlags::Nothing;
    view.customProjection = true;
    // One unit is one pixel with the origin at the bottom left, the same space in which pointer
    // positions are matched to overlay canvases. The deep range keeps graphics shifted or turned
    // along z from being clipped.
    view.projection = glm::ortho(0.0f, width, 0.0f, height, -100000.0f, 100000.0f);
    view.nearClip = -100000.0f;
    view.farClip = 100000.0f;
    // The device counter is a running total, so this call's share is the difference.
    auto before = GraphicsDevice::Statistics().drawCalls;
    ViewRenderer::Render(view, list);
    return static_cast<int>(GraphicsDevice::Statistics().drawCalls - before);
}

} // namespace Engine::UI
