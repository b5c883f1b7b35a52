#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color32.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

enum class TextureFormat : uint8_t {
    Alpha8, ///< one channel; glyph atlases and masks; reads back as white with that alpha
    RGB24,
    RGBA32,
};

/// An image with a readable copy of its pixels in memory. Rows run from the bottom up, as
/// the GPU stores them, so pixel (0, 0) is the lower-left corner. Edits reach the GPU at Apply.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    ~Texture2D() override;

    /// Decodes a PNG (or another format stb_image reads) into a new texture and uploads it.
    /// Throws InvalidArgumentError naming `name` when the bytes are not an image.
    static Ref<Texture2D> FromImageBytes(std::span<const uint8_t> bytes, std::string name,
                                         bool mipmaps = false);
    /// Replaces size and pixels by the decoded image; false (texture unchanged) when undecodable
    /// or larger than MaxImageSide on a side, which is read before anything is decoded.
    bool LoadImage(std::span<const uint8_t> bytes);
    /// The width and height an image file declares, read from its header alone; none when the
    /// bytes are no image.
    static std::optional<std::pair<int, int>> ImageSize(std::span<const uint8_t> bytes);
    static constexpr int MaxImageSide = 16384;
    /// The pixels as a PNG file, top row first as image files store them.
    std::vector<uint8_t> EncodeToPng() const;

    TextureFormat Format() const { return _format; }
    bool HasMipmaps() const { return _mipmaps; }

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel(int x, int y, const Color& color);
    /// Filtered read at normalised (u, v), texel centres at (i + 0.5) / size, edges clamped.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(std::span<const Color32> pixels);
    /// Writes raw bytes of this texture's format into a block; glyph atlases update this way.
    void SetPixelData(int x, int y, int width, int height, std::span<const uint8_t> bytes);
    std::span<const uint8_t> RawData() const { return _pixels; }

    /// Copies the rectangle `source` of the active render target (or the screen) into the
    /// pixels at (destX, destY). Without a device the pixels are left as they were.
    void ReadPixels(const Rect& source, int destX, int destY);

    /// Uploads the edited pixels. `makeNoLongerReadable` drops the memory copy afterwards; with
    /// no device yet the copy is kept until the upload that the first Bind makes, then dropped.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    /// Sends whole rows from `y` straight to the graphics device, from pixels the caller keeps
    /// (`bytes` holds `height` rows of the texture's width), to a texture already sent at its
    /// size and without mipmaps; a readable texture's own copy takes them too. False, and
    /// nothing sent, when the texture is not on the device as it is: send it whole instead.
    /// `fillsOnlyUnused`: the rows change no pixel anything was drawn from, only clear ones
    /// nothing samples yet (see `DrawnPixelsVersion`).
    bool UploadRows(int y, int height, std::span<const uint8_t> bytes, bool fillsOnlyUnused = false);
    bool IsReadable() const { return _readable; }
    /// Known once the pixels are applied: a texture without alpha, or whose every alpha is full.
    bool IsOpaque() const override { return _opaque; }
    uint8_t LeastAlphaIn(float u0, float v0, float u1, float v1) const override;
    uint32_t PixelVersion() const override { return _pixelVersion; }
    uint32_t DrawnPixelsVersion() const override { return _drawnPixelsVersion; }
    /// Cancels a drop of the memory copy that waits for the upload.
    void KeepReadable() { _releaseAfterUpload = false; }

    /// Resizes and clears to transparent black; the texture is readable again.
    void Reinitialize(int width, int height);

    void Bind(int unit) override;

    /// Shared one-pixel textures for missing samplers.
    static Ref<Texture2D> White();
    static Ref<Texture2D> Black();
    static Ref<Texture2D> Transparent();

private:
    int Channels() const;
    void CheckReadable() const;
    void CheckPoint(int x, int y) const;

    TextureFormat _format;
    bool _mipmaps;
    bool _readable = true;
    bool _opaque = false;
    bool _uploadPending = true;
    bool _releaseAfterUpload = false;
    uint32_t _handle = 0;
    int _uploadedWidth = 0, _uploadedHeight = 0;
    std::vector<uint8_t> _pixels;
    /// The least alpha of each square of `AlphaCell` texels, rows from the bottom, kept from the
    /// last applied pixels of a picture with alpha that is not opaque throughout (empty when
    /// not known).
    std::vector<uint8_t> _leastAlpha;
    static constexpr int AlphaCell = 8;
    uint32_t _pixelVersion = 0, _drawnPixelsVersion = 0;
    void NoteLeastAlpha();
};

} // namespace Engine
