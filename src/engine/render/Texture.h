#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace Engine {

enum class FilterMode : uint8_t { Point, Bilinear, Trilinear };
enum class WrapMode : uint8_t { Clamp, Repeat, Mirror };

/// Anything a shader can sample: an image or a render texture.
class Texture : public Object {
public:
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const { return _width; }
    int Height() const { return _height; }

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode mode);
    WrapMode Wrap() const { return _wrap; }
    void SetWrap(WrapMode mode);
    /// Fixes the filter and wrap of a texture that users share because they asked for the same
    /// sampling: a change would reach them all, so setting another throws InvalidOperationError.
    void FixSampling() { _samplingFixed = true; }

    /// Binds to a texture unit for sampling, uploading or resolving first when needed.
    virtual void Bind(int unit) = 0;
    /// Whether every texel the device holds has full alpha, so that, untinted by any alpha,
    /// what it is drawn over cannot show through. False where that is not known.
    virtual bool IsOpaque() const { return false; }
    /// The least alpha (0 to 255) that filtering can read inside the normalised rectangle `uv`,
    /// the texels beside its edges included; known for a picture whose pixels were applied,
    /// and 0 where it is not known. A mask drawn from such a rectangle covers every pixel of it.
    virtual uint8_t LeastAlphaIn(float u0, float v0, float u1, float v1) const {
        (void)u0, (void)v0, (void)u1, (void)v1;
        return IsOpaque() ? 255 : 0;
    }
    /// Counts the times the pixels were given anew, so that what was worked out from them can
    /// tell when to work it out again.
    virtual uint32_t PixelVersion() const { return 0; }
    /// Counts the times pixels were given anew that may have been drawn from: pixels that only
    /// fill what was clear and unused (a page of glyphs taking new ones) leave it, so a picture
    /// drawn from the texture before is still what drawing from it now would make.
    virtual uint32_t DrawnPixelsVersion() const { return PixelVersion(); }

    /// The unit uploads and creation bind on, never one a material samples from, so making a
    /// texture in the middle of binding a material's textures disturbs none of them.
    static constexpr int UploadUnit = 15;

    std::string ToString() const override { return _name.empty() ? std::string(ClassName()) : _name; }

protected:
    /// Applies filter and wrap to the GL texture `handle`, bound on the active unit.
    void ApplySampling(uint32_t handle, bool hasMipmaps) const;
    /// Binds `handle` (or nothing) to `unit`.
    static void BindHandle(uint32_t handle, int unit);

    std::string _name;
    int _width = 0;
    int _height = 0;
    FilterMode _filter = FilterMode::Bilinear;
    WrapMode _wrap = WrapMode::Clamp;
    bool _samplingDirty = true;
    bool _samplingFixed = false;
};

} // namespace Engine
