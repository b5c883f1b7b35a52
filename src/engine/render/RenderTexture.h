#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <vector>

namespace Engine {

enum class RenderTextureFormat : uint8_t {
    ARGB32, ///< eight bits a channel; the default
    RGB565,
    RGBAHalf, ///< sixteen-bit floats, where the device can draw into them
};

enum class RenderTextureReadWrite : uint8_t { Default, Linear, sRGB };

/// Everything that tells two render textures apart; the temporary pool matches on all of it.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    /// 0, 16, 24 or 32; 24 and 32 carry an 8-bit stencil for masks.
    int depthBits = 24;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default;
    /// 1, 2, 4 or 8 samples; more than one resolves into the texture before it is sampled.
    int antiAliasing = 1;
    bool useMipMap = false;
    bool memoryless = false;
    bool vrUsage = false;
    bool dynamicScaling = false;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that cameras and blits draw into.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBits,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    const RenderTextureDescriptor& Descriptor() const { return _descriptor; }
    int DepthBits() const { return _descriptor.depthBits; }
    int AntiAliasing() const { return _descriptor.antiAliasing; }

    /// Makes the GPU storage now; drawing makes it on first use anyway. The depth and stencil
    /// the descriptor asks for are made only when a draw into the target first tests or writes
    /// them, cleared (depth 1, stencil 0) over the whole target: one only ever drawn without
    /// them (a capture of the interface, a picture of still layers) never holds a screenful of
    /// them.
    void Create();
    bool IsCreated() const { return _framebuffer != 0; }
    /// Frees the GPU storage; the texture can be created again.
    void Release();
    /// Frees the GPU storage when nothing drew into the texture or sampled it within the last
    /// `frames` drawn frames; it is made again, its pixels lost, when next used. For a long-lived
    /// target that every use draws anew, so that its screenful of memory is not kept between uses.
    void ReleaseIfUnusedFor(int frames);
    /// Frees the GPU storage of a target that is to show nothing until drawn into again: it is
    /// known empty (`IsKnownEmpty`), sampling it reads transparent pixels without making it, and
    /// the first drawing into it makes it again. For a target drawn only now and then (a page's
    /// turn) that would otherwise keep a screenful of cleared pixels between its uses.
    void ReleaseAsEmpty();
    /// Frees the depth and stencil storage and keeps the colour: for a target that from now on
    /// is only sampled (a capture). The next draw into it that tests or writes depth or stencil
    /// makes them again, cleared, as a new target's are.
    void ReleaseDepth();
    bool HoldsDepth() const { return _depth != 0 || _msaaDepth != 0; }
    /// Whether every pixel is known to be transparent: cleared whole to transparent and not drawn
    /// into since (`GraphicsDevice::NoteEmpty`), or given back as empty. A picture of it drawn
    /// blended shows nothing.
    bool IsKnownEmpty() const;
    /// Destroyed textures refuse to be drawn into or sampled.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

    /// From the pool of temporaries, by the whole descriptor; hand back with ReleaseTemporary.
    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32,
                                           RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                           int antiAliasing = 1);
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// Counts one frame and frees the pooled textures that nobody took again within `frames`
    /// of them, so that a size asked for once (a capture, a window size left behind) does not
    /// hold its memory for good.
    static void DropUnusedTemporaries(int frames);
    /// Textures waiting in the pool, and those handed out and not released.
    static int PooledCount();
    static int TemporariesInUse();
    bool IsTemporary() const { return _temporary; }

    /// The active target: cameras with no target texture, blits and read-backs use it. None
    /// means the screen.
    static Ref<RenderTexture> Active();
    static void SetActive(const Ref<RenderTexture>& texture);

    void Bind(int unit) override;

    /// For the drawing code: binds the framebuffer to draw into, creating it when needed.
    void BindForDrawing();
    /// Copies multisampled pixels into the sampled texture; cheap when nothing was drawn.
    void Resolve();
    uint32_t ColorHandle() const { return _color; }
    uint32_t ResolvedFramebuffer() const { return _framebuffer; }

private:
    friend class RenderTarget;

    void CheckUsable() const;
    /// The framebuffer drawing goes into: the multisampled one when there is one.
    uint32_t DrawnFramebuffer() const;
    /// Leaves the depth and stencil for the device to have made, attached to the framebuffer
    /// drawn into and cleared, when a draw there first needs them.
    void LeaveDepthToMake();

    RenderTextureDescriptor _descriptor;
    bool _temporary = false;
    bool _destroyed = false;
    int64_t _pooledAt = 0;
    int64_t _usedAt = 0;
    bool _needsResolve = false;
    /// Given back as empty and not drawn into since.
    bool _releasedEmpty = false;
    uint32_t _color = 0;
    uint32_t _depth = 0;
    uint32_t _framebuffer = 0;
    uint32_t _msaaFramebuffer = 0;
    uint32_t _msaaColor = 0;
    uint32_t _msaaDepth = 0;
};

} // namespace Engine
