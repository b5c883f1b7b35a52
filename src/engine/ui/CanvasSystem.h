#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"

#include <cstdint>

namespace Engine::UI {

class Canvas;
class Graphic;

/// Drives every canvas once a frame: scalers, layout, colour fades, graphic rebuilds and
/// batching, each done only where something changed. The frame loop calls Update after the
/// late update and RenderOverlays after the cameras; cameras draw camera and world
/// canvases through Submit.
class CanvasSystem {
public:
    /// Joins the frame loop and the frame drawer: canvases update after every late update and
    /// before the cameras draw, and overlay canvases draw after the cameras.
    static void Install();

    struct Counters {
        uint64_t LayoutRebuilds = 0;
        uint64_t GraphicRebuilds = 0;
        uint64_t BatchBuilds = 0;
    };

    /// Updates every canvas for a screen (or target) of this many pixels: moves the fades on
    /// by the frame's time, then `Refresh`.
    static void Update(float screenWidth, float screenHeight);
    /// Brings the canvases' layouts, graphics and batches up to what the scene holds now,
    /// without moving time on: what is drawn straight after shows the changes made since the
    /// frame's update.
    static void Refresh(float screenWidth, float screenHeight);
    /// Draws the overlay canvases over what `target` (none: the screen) holds; returns the
    /// draw calls made.
    static int RenderOverlays(float width, float height, const Ref<RenderTexture>& target = nullptr);
    /// Adds one canvas's batches to a camera's draw list.
    static void Submit(Canvas& canvas, DrawList& list, int layer);

    static void CountGraphicRebuild();
    static void CountLayoutRebuild();
    static const Counters& Stats();

    static void StartFade(Graphic& graphic, Engine::Color from, Engine::Color to, float duration,
                          bool ignoreTimeScale);

    /// Brings one canvas's batches up to date now.
    static void Rebatch(Canvas& canvas);
};

} // namespace Engine::UI
