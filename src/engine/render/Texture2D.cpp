/*
 * Keeps an image as bytes in memory and as an OpenGL texture, and moves pixels between the two.
 * Edits write the memory copy and mark an upload as pending; Apply derives the opacity, the alpha
 * grid and the version counters from that copy, then sends it if a device is available. Without a
 * device the upload stays pending, and a later Bind makes it. UploadRows is the shortcut past this
 * path, so it must bring the same derived state up to date itself. A locked set of live textures,
 * filled by the constructor and emptied by the destructor, feeds the census in LivePictures.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LivePictures.h"
#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace Engine {

namespace {

// Describes the bytes handed to OpenGL, while InternalLayout picks the storage they go into. A new
// format needs a matching case in both, and in Channels, which sizes the buffer.
GLenum Layout(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return GL_RED;
    case TextureFormat::RGB24: return GL_RGB;
    case TextureFormat::RGBA32: return GL_RGBA;
    }
    return GL_RGBA;
}

GLenum InternalLayout(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return GL_R8;
    case TextureFormat::RGB24: return GL_RGB8;
    case TextureFormat::RGBA32: return GL_RGBA8;
    }
    return GL_RGBA8;
}

// Runs before any size is multiplied or stored, so a refused size leaves the texture as it was.
void Validate(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw InvalidArgumentError(Engine::Format("A texture of {0} x {1} cannot be made", width, height));
}

struct SharedTextures {
    Ref<Texture2D> white, black, transparent;
};

SharedTextures& Shared() {
    static SharedTextures& shared = *new SharedTextures(); // outlives the GL context at exit
    static bool registered = [] {
        // The reset drops the three references but keeps the struct, so the next request for a
        // shared texture makes a fresh one.
        StaticReset::Register("Texture2D.Shared", [] { Shared() = {}; });
        return true;
    }();
    (void)registered;
    return shared;
}

// SetPixel changes memory alone; Apply then works out the opacity and uploads, or leaves the
// upload to the first Bind when there is no device.
Ref<Texture2D> OnePixel(const Color& color, std::string name) {
    auto t = New<Texture2D>(1, 1);
    t->SetName(std::move(name));
    // Every filter reads the one pixel; the nearest is the cheapest to sample.
    t->SetFilter(FilterMode::Point);
    t->SetPixel(0, 0, color);
    t->Apply();
    return t;
}

/// Every picture alive, for a census of what memory holds.
struct LiveSet {
    // Held while a texture enters or leaves the set and for the whole of a census.
    std::mutex Lock;
    std::unordered_set<const Texture2D*> Pictures;
};

LiveSet& Live() {
    static LiveSet& live = *new LiveSet(); // outlives the pictures freed at exit
    return live;
}

/// Whether every pixel of RGBA bytes has full alpha.
bool AllOpaque(std::span<const uint8_t> rgba) {
    // Alpha is the fourth byte of each pixel, hence the start at 3. An empty span counts as
    // opaque, so Apply tests for that first.
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : _format(format), _mipmaps(mipmaps) {
    Validate(width, height);
    _width = width;
    _height = height;
    _pixels.assign(size_t(width) * size_t(height) * size_t(Channels()), 0);
    // Registration comes last: if the size check or the allocation throws, the destructor does not
    // run, and an entry made earlier would stay behind as a dangling pointer.
    auto& live = Live();
    std::lock_guard lock(live.Lock);
    live.Pictures.insert(this);
}

Texture2D::~Texture2D() {
    {
        // The erase waits for a census in progress, so LivePictures does not read a texture whose
        // members are already gone. The inner block releases the lock before the OpenGL call.
        auto& live = Live();
        std::lock_guard lock(live.Lock);
        live.Pictures.erase(this);
    }
    // The handle is 0 until an Apply has run with a device.
    if (_handle && GraphicsDevice::IsAvailable())
        glDeleteTextures(1, &_handle);
}

int Texture2D::Channels() const {
    return _format == TextureFormat::Alpha8 ? 1 : _format == TextureFormat::RGB24 ? 3 : 4;
}

Ref<Texture2D> Texture2D::FromImageBytes(std::span<const uint8_t> bytes, std::string name, bool mipmaps) {
    // The single pixel is a placeholder that LoadImage replaces; on failure the exception drops
    // the reference to it.
    auto texture = New<Texture2D>(1, 1, TextureFormat::RGBA32, mipmaps);
    texture->SetName(name);
    if (!texture->LoadImage(bytes)) {
        // LoadImage gives the same false for an oversized image and an undecodable one, so the
        // header is read again to choose the message.
        if (auto size = ImageSize(bytes); size && (size->first > MaxImageSide || size->second > MaxImageSide))
            throw InvalidArgumentError(
                Engine::Format("The image \"{0}\" is {1} x {2} pixels, larger than the {3} "
                               "allowed on a side",
                               name, size->first, size->second, MaxImageSide));
        throw InvalidArgumentError(Engine::Format("The image \"{0}\" cannot be decoded: {1}", name,
                                                  stbi_failure_reason() ? stbi_failure_reason() : "no data"));
    }
    return texture;
}

std::optional<std::pair<int, int>> Texture2D::ImageSize(std::span<const uint8_t> bytes) {
    // stb_image takes the length as an int; a longer span would be cut short by the cast below.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX))
        return std::nullopt;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels))
        return std::nullopt;
    return std::pair{w, h};
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    // A small file can declare an image of gigabytes: its size is read before it is decoded.
    auto size = ImageSize(bytes);
    if (!size || size->first > MaxImageSide || size->second > MaxImageSide)
        return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so an image without alpha gets 255 there.
    // `channels` receives the file's own count and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        return false;
    if (w > MaxImageSide || h > MaxImageSide) {
        stbi_image_free(data);
        return false;
    }
    // No member is touched before this point, which is what keeps the texture unchanged when
    // loading fails.
    _format = TextureFormat::RGBA32;
    _width = w;
    _height = h;
    _pixels.resize(size_t(w) * size_t(h) * 4);
    size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y) // image files store the top row first
        std::memcpy(&_pixels[size_t(h - 1 - y) * row], data + size_t(y) * row, row);
    stbi_image_free(data);
    // The copy has just been refilled, so a texture whose copy was dropped can be read again, and
    // a drop still waiting for an upload is cancelled.
    _readable = true;
    _releaseAfterUpload = false;
    Apply();
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPng() const {
    CheckReadable();
    int channels = Channels();
    size_t row = size_t(_width) * size_t(channels);
    // The rows are turned over in a second buffer, since memory starts at the bottom and PNG at
    // the top. With a height of 4, row 0 goes to row 3.
    std::vector<uint8_t> flipped(_pixels.size());
    for (int y = 0; y < _height; ++y)
        std::memcpy(&flipped[size_t(_height - 1 - y) * row], &_pixels[size_t(y) * row], row);
    std::vector<uint8_t> out;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the output
    // through `context`. It appends, because the file may arrive in several pieces.
    auto write = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<uint8_t*>(data);
        target->insert(target->end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(write, &out, _width, _height, channels, flipped.data(), int(row));
    return out;
}

// Once the copy is dropped `_pixels` is empty, so methods that index it call this first.
void Texture2D::CheckReadable() const {
    if (!_readable)
        throw InvalidOperationError(Engine::Format("Texture \"{0}\" is not readable", ToString()));
}

void Texture2D::CheckPoint(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw InvalidArgumentError(Engine::Format("Pixel ({0}, {1}) is outside texture \"{2}\" of {3} x {4}",
                                                  x, y, ToString(), _width, _height));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    CheckReadable();
    CheckPoint(x, y);
    // Rows lie end to end without padding. In an RGB24 texture 10 wide, pixel (2, 3) starts at
    // byte (3 * 10 + 2) * 3 = 96.
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * size_t(Channels())];
    switch (_format) {
    case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
    }
    return {};
}

// What the format cannot hold is lost: Alpha8 keeps the alpha alone, RGB24 drops it.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    CheckReadable();
    CheckPoint(x, y);
    Color32 c = Color32::From(color);
    uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * size_t(Channels())];
    switch (_format) {
    case TextureFormat::Alpha8: p[0] = c.a; break;
    case TextureFormat::RGB24: p[0] = c.r, p[1] = c.g, p[2] = c.b; break;
    case TextureFormat::RGBA32: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a; break;
    }
    // Opacity, alpha grid and versions still describe the last applied pixels until Apply runs.
    _uploadPending = true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // The half texel moves centres onto whole numbers. With a width of 4, u = 0.5 gives 1.5:
    // halfway between texels 1 and 2. At u = 0 it gives -0.5, where floor yields -1 and both
    // neighbours clamp to texel 0; a plain cast would yield 0 and a negative weight.
    float fx = u * float(_width) - 0.5f, fy = v * float(_height) - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int x, int y) {
        return GetPixel(std::clamp(x, 0, _width - 1), std::clamp(y, 0, _height - 1));
    };
    Color bottom = LerpColor(at(x0, y0), at(x0 + 1, y0), tx);
    Color top = LerpColor(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return LerpColor(bottom, top, ty);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    CheckReadable();
    std::vector<Color32> out(size_t(_width) * size_t(_height));
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            out[size_t(y) * size_t(_width) + size_t(x)] = GetPixel32(x, y);
    return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    CheckReadable();
    // The count is checked before the first write, so a wrong one changes nothing.
    if (pixels.size() != size_t(_width) * size_t(_height))
        throw InvalidArgumentError(Engine::Format("Texture \"{0}\" needs {1} pixels, not {2}", ToString(),
                                                  _width * _height, pixels.size()));
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            SetPixel(x, y, pixels[size_t(y) * size_t(_width) + size_t(x)].ToColor());
}

void Texture2D::SetPixelData(int x, int y, int width, int height, std::span<const uint8_t> bytes) {
    CheckReadable();
    if (width <= 0 || height <= 0)
        return;
    // The block is a rectangle, so two opposite corners inside the texture prove that all of it
    // is.
    CheckPoint(x, y);
    CheckPoint(x + width - 1, y + height - 1);
    size_t channels = size_t(Channels());
    if (bytes.size() != size_t(width) * size_t(height) * channels)
        throw InvalidArgumentError(Engine::Format("A block of {0} x {1} needs {2} bytes", width, height,
                                                  size_t(width) * size_t(height) * channels));
    // The source rows are packed tightly while the target rows are a full texture width apart. A
    // block 3 wide at (4, 2) in an Alpha8 texture 16 wide goes to bytes 36, 52 and so on.
    for (int row = 0; row < height; ++row)
        std::memcpy(&_pixels[((size_t(y + row)) * size_t(_width) + size_t(x)) * channels],
                    &bytes[size_t(row) * size_t(width) * channels], size_t(width) * channels);
    _uploadPending = true;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    CheckReadable();
    int w = int(source.width), h = int(source.height);
    if (w <= 0 || h <= 0)
        return;
    // Only the destination is checked here, and before the read, so a block that does not fit
    // fails with no pixel changed.
    CheckPoint(destX, destY);
    CheckPoint(destX + w - 1, destY + h - 1);
    std::vector<uint8_t> rgba = RenderTarget::ReadActivePixels(int(source.x), int(source.y), w, h);
    if (rgba.empty())
        return;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const uint8_t* p = &rgba[(size_t(row) * size_t(w) + size_t(col)) * 4];
            // Going through SetPixel converts the RGBA bytes to this texture's format and marks
            // the upload as pending.
            SetPixel(destX + col, destY + row, Color32{p[0], p[1], p[2], p[3]}.ToColor());
        }
}

// Relies on `_opaque` being current, so Apply sets that first. Both versions advance even when no
// grid is built, because the applied pixels may differ either way.
void Texture2D::NoteLeastAlpha() {
    ++_pixelVersion;
    ++_drawnPixelsVersion;
    _leastAlpha.clear();
    if (_opaque || _format != TextureFormat::RGBA32 || _pixels.empty())
        return;
    // Rounded up so that a partial cell at the edge counts: a width of 20 gives (20 + 7) / 8 = 3
    // columns, the last covering texels 16 to 19.
    const int columns = (_width + AlphaCell - 1) / AlphaCell, rows = (_height + AlphaCell - 1) / AlphaCell;
    _leastAlpha.assign(size_t(columns) * size_t(rows), 255);
    for (int y = 0; y < _height; ++y) {
        const uint8_t* row = &_pixels[size_t(y) * size_t(_width) * 4];
        uint8_t* cells = &_leastAlpha[size_t(y / AlphaCell) * size_t(columns)];
        for (int x = 0; x < _width; ++x)
            cells[x / AlphaCell] = std::min(cells[x / AlphaCell], row[size_t(x) * 4 + 3]);
    }
}

// Gives a lower bound. Whole cells are consulted, so texels outside the rectangle can pull the
// answer down but not up, and 0 stands for "not known".
uint8_t Texture2D::LeastAlphaIn(float u0, float v0, float u1, float v1) const {
    if (_opaque)
        return 255;
    // Written as a negation so that NaN coordinates are refused along with reversed ones.
    if (_leastAlpha.empty() || !(u0 <= u1 && v0 <= v1))
        return 0;
    // Filtering reads the texels either side of a sample's position: those whose centres lie
    // within a texel of the rectangle. Past an edge a clamped picture reads its edge again; a
    // repeated one would read the far side, which is not looked into.
    bool inside = true;
    auto texels = [&](float from, float to, int size) {
        // With a size of 64, the range 0.25 to 0.5 gives floor(15.5) = 15 and floor(31.5) + 1 =
        // 32, so cells 1 to 4 are searched.
        const float first = std::floor(from * float(size) - 0.5f),
                    last = std::floor(to * float(size) - 0.5f) + 1;
        inside = inside && (Wrap() == WrapMode::Clamp || (first >= 0 && last <= float(size - 1)));
        // Clamped while still a float, since converting a float beyond the range of int is
        // undefined.
        return std::pair{int(std::clamp(first, 0.0f, float(size - 1))),
                         int(std::clamp(last, 0.0f, float(size - 1)))};
    };
    const auto [x0, x1] = texels(u0, u1, _width);
    const auto [y0, y1] = texels(v0, v1, _height);
    if (!inside)
        return 0;
    const int columns = (_width + AlphaCell - 1) / AlphaCell;
    uint8_t least = 255;
    for (int cy = y0 / AlphaCell; cy <= y1 / AlphaCell; ++cy)
        for (int cx = x0 / AlphaCell; cx <= x1 / AlphaCell; ++cx)
            least = std::min(least, _leastAlpha[size_t(cy) * size_t(columns) + size_t(cx)]);
    return least;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    _opaque = _format == TextureFormat::RGB24 ||
              (_format == TextureFormat::RGBA32 && !_pixels.empty() && AllOpaque(_pixels));
    NoteLeastAlpha();
    // Stays set when there is no device, which is how Bind knows that it has to upload.
    _uploadPending = true;
    if (GraphicsDevice::IsAvailable()) {
        if (!_handle)
            glGenTextures(1, &_handle);
        glActiveTexture(GL_TEXTURE0 + GLenum(Texture::UploadUnit));
        glBindTexture(GL_TEXTURE_2D, _handle);
        // Storage is allocated anew only when the size differs from the last upload; otherwise the
        // existing storage is overwritten in place.
        if (_uploadedWidth != _width || _uploadedHeight != _height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(InternalLayout(_format)), _width, _height, 0,
                         Layout(_format), GL_UNSIGNED_BYTE, _pixels.data());
            _uploadedWidth = _width;
            _uploadedHeight = _height;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, Layout(_format), GL_UNSIGNED_BYTE,
                            _pixels.data());
        }
        GraphicsDevice::CountPictureSent();
        if (_format == TextureFormat::Alpha8) {
            // Read as white with the stored alpha, like every other texture's alpha.
            GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        // With `updateMipmaps` false only the full-size level receives the new pixels.
        if (_mipmaps && updateMipmaps)
            glGenerateMipmap(GL_TEXTURE_2D);
        ApplySampling(_handle, _mipmaps);
        _samplingDirty = false;
        _uploadPending = false;
    }
    // Overwritten on each call, so a later Apply without the flag cancels a drop that was still
    // waiting.
    _releaseAfterUpload = makeNoLongerReadable && _uploadPending;
    if (makeNoLongerReadable && !_uploadPending) {
        _readable = false;
        _pixels.clear();
        // clear() alone would keep the capacity, and the point here is to give the memory back.
        _pixels.shrink_to_fit();
    }
}

bool Texture2D::UploadRows(int y, int height, std::span<const uint8_t> bytes, bool fillsOnlyUnused) {
    size_t row = size_t(_width) * size_t(Channels());
    if (y < 0 || height <= 0 || y + height > _height || bytes.size() != row * size_t(height))
        throw InvalidArgumentError(Engine::Format("Rows {0} to {1} of a texture {2} high need {3} bytes", y,
                                                  y + height, _height, row * size_t(std::max(height, 0))));
    // Each condition would leave the device with a mixed picture: pending edits would be missing
    // around the new rows, smaller mipmap levels would keep the old ones, and other dimensions
    // would misplace them. Nothing has changed yet when this returns false.
    if (!GraphicsDevice::IsAvailable() || !_handle || _uploadPending || _mipmaps ||
        _uploadedWidth != _width || _uploadedHeight != _height)
        return false;
    glActiveTexture(GL_TEXTURE0 + GLenum(Texture::UploadUnit));
    glBindTexture(GL_TEXTURE_2D, _handle);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, _width, height, Layout(_format), GL_UNSIGNED_BYTE, bytes.data());
    GraphicsDevice::CountPictureSent();
    // Without this the next Apply would send the old rows over the new ones.
    if (_readable && !_pixels.empty())
        std::memcpy(&_pixels[size_t(y) * row], bytes.data(), bytes.size());
    // Can only turn opacity off. Opaque rows sent over the last transparent ones leave it false
    // until Apply scans the whole picture.
    if (_format == TextureFormat::RGBA32)
        _opaque = _opaque && AllOpaque(bytes);
    _leastAlpha.clear(); // rows sent past the copy: no longer known
    ++_pixelVersion;
    if (!fillsOnlyUnused)
        ++_drawnPixelsVersion;
    return true;
}

// Touches memory only: the device keeps the old picture until the next Apply, made directly or by
// Bind, notices the new size. Format, mipmap setting and handle carry over.
void Texture2D::Reinitialize(int width, int height) {
    Validate(width, height);
    _readable = true;
    _releaseAfterUpload = false;
    _width = width;
    _height = height;
    _pixels.assign(size_t(width) * size_t(height) * size_t(Channels()), 0);
    _uploadPending = true;
    _opaque = false;
    _leastAlpha.clear();
    ++_pixelVersion;
    ++_drawnPixelsVersion;
}

void Texture2D::Bind(int unit) {
    if (!GraphicsDevice::IsAvailable())
        return;
    // Must precede BindHandle, because Apply may create the handle and binds on the upload unit.
    // It passes on the drop that an Apply without a device had to put off.
    if (_uploadPending && _readable)
        Apply(true, _releaseAfterUpload);
    BindHandle(_handle, unit);
    // Covers sampling changes made since the last upload; Apply sends the settings itself and
    // clears the flag.
    if (_samplingDirty) {
        ApplySampling(_handle, _mipmaps);
        _samplingDirty = false;
    }
}

std::vector<LivePicture> LivePictures() {
    auto& live = Live();
    std::lock_guard lock(live.Lock);
    std::vector<LivePicture> pictures;
    pictures.reserve(live.Pictures.size());
    for (const Texture2D* picture : live.Pictures)
        pictures.push_back({picture, picture->Name(), picture->Width(), picture->Height(), picture->Format(),
                            picture->HasMipmaps(), picture->IsReadable() ? picture->RawData().size() : 0});
    return pictures;
}

// Made on first request and kept until the static reset. Callers share one texture, so an edit
// through one reference shows for all holders.
Ref<Texture2D> Texture2D::White() {
    auto& s = Shared();
    if (!s.white)
        s.white = OnePixel(Color::White(), "White");
    return s.white;
}

Ref<Texture2D> Texture2D::Black() {
    auto& s = Shared();
    if (!s.black)
        s.black = OnePixel(Color::Black(), "Black");
    return s.black;
}

Ref<Texture2D> Texture2D::Transparent() {
    auto& s = Shared();
    if (!s.transparent)
        s.transparent = OnePixel(Color::Clear(), "Transparent");
    return s.transparent;
}

} // namespace Engine
