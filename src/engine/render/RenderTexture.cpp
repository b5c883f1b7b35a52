/*
 * Manages textures that can be drawn into, with GL storage made on first use and a pool of
 * temporaries for reuse. Drawing goes through BindForDrawing, which creates the storage and, with
 * multisampling, notes that a resolve is due; Bind settles that before the texture is sampled.
 * Depth storage is put off further, until the device calls for it. Release frees the GL objects
 * but leaves the object usable, so a later use makes them again, whereas Destroy makes later use
 * throw. Without a graphics device the GL work is skipped.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace Engine {

namespace {

// `free` owns the textures waiting for reuse; those lent out are only counted in `inUse`. `frame`
// advances in DropUnusedTemporaries and is the clock for the ages measured here.
struct Pool {
    std::vector<Ref<RenderTexture>> free;
    int inUse = 0;
    int64_t frame = 0;
    Ref<RenderTexture> active;
};

Pool& ThePool() {
    static Pool& pool = *new Pool(); // outlives the GL context at exit
    static bool registered = [] {
        StaticReset::Register("RenderTexture.Pool", [] { ThePool() = {}; });
        return true;
    }();
    (void)registered;
    return pool;
}

// Rejects a bad descriptor in the constructor, before any GL object exists.
void Validate(const RenderTextureDescriptor& d) {
    if (d.width <= 0 || d.height <= 0 || d.width > 16384 || d.height > 16384)
        throw InvalidArgumentError(Format("A render texture of {0} x {1} cannot be made", d.width, d.height));
    if (d.depthBits != 0 && d.depthBits != 16 && d.depthBits != 24 && d.depthBits != 32)
        throw InvalidArgumentError(
            Format("A render texture has 0, 16, 24 or 32 depth bits, not {0}", d.depthBits));
    if (d.antiAliasing != 1 && d.antiAliasing != 2 && d.antiAliasing != 4 && d.antiAliasing != 8)
        throw InvalidArgumentError(
            Format("A render texture has 1, 2, 4 or 8 samples, not {0}", d.antiAliasing));
}

GLenum ColorFormat(RenderTextureFormat f) {
    switch (f) {
    case RenderTextureFormat::ARGB32: return GL_RGBA8;
    case RenderTextureFormat::RGB565: return GL_RGB565;
    case RenderTextureFormat::RGBAHalf: return GL_RGBA16F;
    }
    return GL_RGBA8;
}

// 16 bits give depth without a stencil; 24 and 32 both give 24-bit depth packed with an 8-bit
// stencil. DepthAttachment has to split the cases in the same way, or the framebuffer would be
// incomplete.
GLenum DepthFormat(int bits) { return bits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8; }

GLenum DepthAttachment(int bits) { return bits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT; }

// Lowers the request to what the device offers: 8 samples asked of a device that allows 4 gives 4.
// The inner max keeps a reported limit of 0 from giving 0 samples.
int Samples(const RenderTextureDescriptor& d) {
    return std::min(d.antiAliasing, std::max(1, GraphicsDevice::MaxSamples()));
}

/// Depth and stencil storage attached to the bound framebuffer.
GLuint AttachDepth(const RenderTextureDescriptor& d, int samples) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, DepthFormat(d.depthBits), d.width,
                                         d.height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(d.depthBits), d.width, d.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(d.depthBits), GL_RENDERBUFFER, depth);
    return depth;
}

// Tests whichever framebuffer is bound, so it must follow the attachments directly; `what` only
// names it in the error.
void CheckComplete(const char* what) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw Error(Format("The {0} framebuffer is incomplete (0x{1})", what, std::to_string(status)));
}

} // namespace

// Makes no GL objects, so a texture can be constructed before there is a device.
RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : _descriptor(descriptor) {
    Validate(descriptor);
    _width = descriptor.width;
    _height = descriptor.height;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{
          .width = width, .height = height, .depthBits = depthBits, .format = format}) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::CheckUsable() const {
    if (_destroyed)
        throw InvalidOperationError(Format("Render texture \"{0}\" was destroyed", ToString()));
}

// Makes the GL objects once; later calls return at the check on _framebuffer. The framebuffer
// bound before is restored at the end, so this can run in the middle of other drawing.
void RenderTexture::Create() {
    CheckUsable();
    if (_framebuffer || !GraphicsDevice::IsAvailable())
        return;
    const auto& d = _descriptor;
    const uint32_t previous = GraphicsDevice::BoundFramebuffer();
    glGenTextures(1, &_color);
    // Binding on the upload unit leaves textures bound to other units in place.
    glActiveTexture(GL_TEXTURE0 + GLenum(Texture::UploadUnit));
    glBindTexture(GL_TEXTURE_2D, _color);
    // Storage with a single mip level, its size and format fixed until the texture is deleted.
    glTexStorage2D(GL_TEXTURE_2D, 1, ColorFormat(d.format), d.width, d.height);
    ApplySampling(_color, false);
    _samplingDirty = false;
    glGenFramebuffers(1, &_framebuffer);
    _usedAt = ThePool().frame;
    GraphicsDevice::CountTargetMade();
    GraphicsDevice::BindFramebuffer(_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    const int samples = Samples(d);
    CheckComplete("render texture");
    if (samples > 1) {
        // Drawing goes to multisampled buffers; Resolve copies them into the texture.
        glGenFramebuffers(1, &_msaaFramebuffer);
        GraphicsDevice::BindFramebuffer(_msaaFramebuffer);
        glGenRenderbuffers(1, &_msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, ColorFormat(d.format), d.width, d.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
        CheckComplete("multisampled render texture");
    }
    // Only arranges for depth; a target that is never drawn with it spends no memory on it.
    if (d.depthBits > 0)
        LeaveDepthToMake();
    GraphicsDevice::BindFramebuffer(previous);
}

// The framebuffer that drawing goes to, which is also the one depth belongs on; _framebuffer alone
// always carries the texture that gets sampled.
uint32_t RenderTexture::DrawnFramebuffer() const {
    return _msaaFramebuffer ? _msaaFramebuffer : _framebuffer;
}

// Hands the device a callback that attaches depth storage when a draw first needs it. The callback
// captures `this`, so it must be withdrawn before the object goes; the destructor does that
// through Release.
void RenderTexture::LeaveDepthToMake() {
    // Given back with the framebuffer (see Release), so the device never calls a target gone.
    GraphicsDevice::NoteDepthless(DrawnFramebuffer(), [this] {
        // The framebuffer drawn into is bound: the draw that needs them is about to be made.
        (_msaaFramebuffer ? _msaaDepth : _depth) =
            AttachDepth(_descriptor, _msaaFramebuffer ? Samples(_descriptor) : 1);
        // New renderbuffer storage has undefined contents, so it is cleared before the first depth
        // test reads it.
        GraphicsDevice::ClearDepthAndStencilWhole(_width, _height);
    });
}

// Frees every GL object and returns to the state before Create; the pixels are lost. GL ignores
// the name 0 when deleting, so textures without multisampling or depth, and repeated calls, need
// no special case.
void RenderTexture::Release() {
    // Withdrawn first, while DrawnFramebuffer still gives the name it was registered under.
    if (_framebuffer)
        GraphicsDevice::NoteDepthless(DrawnFramebuffer(), {});
    if (GraphicsDevice::IsAvailable()) {
        // GL binds the window's framebuffer in place of a bound one it deletes.
        if (const uint32_t bound = GraphicsDevice::BoundFramebuffer();
            bound != 0 && (bound == _framebuffer || bound == _msaaFramebuffer))
            GraphicsDevice::BindFramebuffer(0);
        GLuint framebuffers[] = {_framebuffer, _msaaFramebuffer};
        glDeleteFramebuffers(2, framebuffers);
        // GL may give a deleted name to a new framebuffer, which must not inherit this one's mark
        // of being empty.
        GraphicsDevice::NoteEmpty(_framebuffer, false);
        GLuint renderbuffers[] = {_depth, _msaaColor, _msaaDepth};
        glDeleteRenderbuffers(3, renderbuffers);
        glDeleteTextures(1, &_color);
    }
    // A zero _framebuffer is what tells Create to start again.
    _framebuffer = _msaaFramebuffer = _depth = _msaaColor = _msaaDepth = _color = 0;
    _needsResolve = false;
}

// Frees the storage of a texture known to hold nothing, and remembers that, so Bind can stand in a
// transparent texture rather than allocate again.
void RenderTexture::ReleaseAsEmpty() {
    Release();
    _releasedEmpty = true;
}

// Frees only depth and stencil and keeps the colour. The callback is registered again at the end,
// so a later draw that needs depth gets new, cleared storage.
void RenderTexture::ReleaseDepth() {
    uint32_t& depth = _msaaFramebuffer ? _msaaDepth : _depth;
    if (!depth || !GraphicsDevice::IsAvailable())
        return;
    const uint32_t previous = GraphicsDevice::BoundFramebuffer();
    GraphicsDevice::BindFramebuffer(DrawnFramebuffer());
    // Taken off the framebuffer first: storage still attached is not freed with its name.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(_descriptor.depthBits), GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    depth = 0;
    GraphicsDevice::BindFramebuffer(previous);
    LeaveDepthToMake();
}

// While the storage exists the device's record answers; after a release, the flag left by
// ReleaseAsEmpty does.
bool RenderTexture::IsKnownEmpty() const {
    return _framebuffer ? GraphicsDevice::IsKnownEmpty(_framebuffer) : _releasedEmpty;
}

void RenderTexture::Destroy() {
    Release();
    _destroyed = true;
}

void RenderTexture::BindForDrawing() {
    CheckUsable();
    if (!GraphicsDevice::IsAvailable())
        return;
    Create();
    _releasedEmpty = false;
    _usedAt = ThePool().frame;
    if (_msaaFramebuffer) {
        GraphicsDevice::BindFramebuffer(_msaaFramebuffer);
        // Set on binding rather than on drawing, so a bind without a draw still costs one resolve.
        _needsResolve = true;
    } else {
        GraphicsDevice::BindFramebuffer(_framebuffer);
    }
}

// Copies the multisampled colour into the sampled texture, at most once after each bind for
// drawing. The two rectangles are the same size, as GL requires when resolving samples.
void RenderTexture::Resolve() {
    if (!_needsResolve || !GraphicsDevice::IsAvailable())
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    // The scissor clips blits too; left on, it would limit the copy to the last viewport's area.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    // Both bindings back to what the device had bound.
    GraphicsDevice::BindFramebuffer(GraphicsDevice::BoundFramebuffer());
    _needsResolve = false;
}

void RenderTexture::Bind(int unit) {
    CheckUsable();
    if (!GraphicsDevice::IsAvailable())
        return;
    // Nothing has been drawn since ReleaseAsEmpty, so the shared transparent texture gives the
    // same result without new storage.
    if (!_framebuffer && _releasedEmpty) {
        Texture2D::Transparent()->Bind(unit);
        return;
    }
    Create();
    _usedAt = ThePool().frame;
    // Must precede sampling, or the shader would read the texture as it was before the latest
    // drawing.
    Resolve();
    BindHandle(_color, unit);
    // Sampling settings changed since the last bind reach GL here, once for each change or group
    // of changes.
    if (_samplingDirty) {
        ApplySampling(_color, false);
        _samplingDirty = false;
    }
}

// Lends a texture from the pool, or a new one when none fits. The whole descriptor has to match: a
// free 512 x 512 texture with 24 depth bits does not serve a request for 0 bits. Nothing is
// cleared, so a reused texture can still show its last user's picture.
Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    auto& pool = ThePool();
    auto match = std::find_if(pool.free.begin(), pool.free.end(),
                              [&](const Ref<RenderTexture>& t) { return t->_descriptor == descriptor; });
    Ref<RenderTexture> texture;
    if (match != pool.free.end()) {
        texture = *match;
        // Taken off the list so that it cannot be lent twice; from here the caller's reference
        // keeps it alive.
        pool.free.erase(match);
    } else {
        texture = New<RenderTexture>(descriptor);
        texture->_temporary = true;
    }
    pool.inUse++;
    return texture;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                               RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                               int antiAliasing) {
    return GetTemporary(RenderTextureDescriptor{.width = width,
                                                .height = height,
                                                .depthBits = depthBits,
                                                .format = format,
                                                .readWrite = readWrite,
                                                .antiAliasing = antiAliasing});
}

// Puts a lent texture back in the pool. An empty reference is ignored, while a texture that did
// not come from GetTemporary throws, since its owner may still be using it.
void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    if (!texture)
        return;
    if (!texture->_temporary)
        throw InvalidArgumentError(
            Format("Render texture \"{0}\" is not a temporary one", texture->ToString()));
    auto& pool = ThePool();
    if (std::find(pool.free.begin(), pool.free.end(), texture) != pool.free.end())
        return; // released twice: the second time changes nothing
    // Destroy has freed the GL objects but the descriptor still stands, so the texture can be lent
    // again and is remade on use.
    if (texture->_destroyed)
        texture->_destroyed = false;
    texture->_pooledAt = pool.frame;
    pool.free.push_back(texture);
    // A reset sets the count to 0 while textures may still be lent out; returning one afterwards
    // must not take it to -1.
    pool.inUse = std::max(0, pool.inUse - 1);
    // The next user may draw anything into it, so it must not remain the active target.
    if (pool.active == texture)
        pool.active = nullptr;
}

// Each call counts as one frame, so it belongs once in the frame loop. With `frames` = 2, a
// texture returned at frame 10 is kept at frame 12 (age 2) and dropped at 13 (age 3).
void RenderTexture::DropUnusedTemporaries(int frames) {
    auto& pool = ThePool();
    ++pool.frame;
    std::erase_if(pool.free, [&](const Ref<RenderTexture>& texture) {
        if (pool.frame - texture->_pooledAt <= frames)
            return false;
        // Frees the GL memory at once, even if someone still holds a reference and keeps the
        // object itself alive.
        texture->Release();
        return true;
    });
}

// Counts from the last creation, bind for drawing or bind for sampling. The contents go with the
// storage, so this suits textures that are redrawn before they are next read.
void RenderTexture::ReleaseIfUnusedFor(int frames) {
    if (_framebuffer && ThePool().frame - _usedAt > frames)
        Release();
}

int RenderTexture::PooledCount() { return int(ThePool().free.size()); }
int RenderTexture::TemporariesInUse() { return ThePool().inUse; }

Ref<RenderTexture> RenderTexture::Active() { return ThePool().active; }
// Only records the choice; binding the framebuffer is left to RenderTarget::Bind or
// BindForDrawing.
void RenderTexture::SetActive(const Ref<RenderTexture>& texture) { ThePool().active = texture; }

} // namespace Engine
