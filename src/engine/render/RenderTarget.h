#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine {

class RenderTexture;

/// Where drawing goes: a render texture, or the screen that the platform layer describes.
class RenderTarget {
public:
    /// The platform layer's framebuffer and its size in pixels; 0 is the window's own.
    static void SetScreen(uint32_t framebuffer, int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    /// Binds `texture` for drawing, or the screen when it is empty; returns the size.
    static void Bind(const Ref<RenderTexture>& texture, int& width, int& height);

    /// Whether the screen has a depth buffer of at least `depthBits` and a stencil buffer of at
    /// least `stencilBits`; false without a device.
    static bool ScreenHasDepthAndStencil(int depthBits, int stencilBits);

    /// Copies the colour of `source` (empty: the screen) into `dest` (empty: the screen) pixel
    /// for pixel from the lower left corner, over the smaller of the two.
    static void CopyColor(const Ref<RenderTexture>& source, const Ref<RenderTexture>& dest);

    /// Reads a block of the active target as RGBA bytes, bottom row first; empty without a
    /// device. Multisampled textures are resolved first.
    static std::vector<uint8_t> ReadActivePixels(int x, int y, int width, int height);
    static std::vector<uint8_t> ReadPixels(const Ref<RenderTexture>& texture, int x, int y, int width,
                                           int height);
};

} // namespace Engine
