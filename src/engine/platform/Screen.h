#pragma once

#include <glm/vec2.hpp>

namespace Engine {

/// The drawing surface as the frame loop last saw it, in pixels.
class Screen {
public:
    static int Width() noexcept;
    static int Height() noexcept;
    /// Drawable pixels per window unit (2 on a typical high-DPI display).
    static float PixelScale() noexcept;
    /// Dots per inch, as the display reports it (96 when it does not).
    static float Dpi() noexcept;
    static bool FullScreen() noexcept;
    /// Asks the window to change; the sizes follow at the next frame.
    static void SetFullScreen(bool fullScreen);
    /// Asks the window for a size in window coordinates and a full-screen state.
    static void SetResolution(int width, int height, bool fullScreen);
    /// True keeps the display awake; false returns to the system's own sleep setting.
    static void SetNeverSleep(bool neverSleep);
    static bool NeverSleep() noexcept;

    /// Set by the frame loop from the window.
    static void Update(glm::ivec2 drawable, float pixelScale, float dpi, bool fullScreen);
};

} // namespace Engine
