/*
 * Directs drawing, copying and reading to a render texture or, when the reference is empty, to the
 * screen. The screen is a record of framebuffer, width and height that SetScreen replaces and the
 * other functions consult. Functions that read a texture create and resolve it first, so that
 * multisampled drawing has reached the framebuffer they read. The queries and reads put the
 * previous framebuffer back, while Bind and CopyColor leave their target bound.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

namespace Engine {

namespace {
// The values here serve until SetScreen is called; framebuffer 0 is the window's own.
struct Screen {
    uint32_t framebuffer = 0;
    int width = 1152;
    int height = 784;
};
Screen& TheScreen() {
    static Screen screen;
    return screen;
}
} // namespace

void RenderTarget::SetScreen(uint32_t framebuffer, int width, int height) {
    TheScreen() = {framebuffer, width, height};
}

int RenderTarget::ScreenWidth() { return TheScreen().width; }
int RenderTarget::ScreenHeight() { return TheScreen().height; }

void RenderTarget::Bind(const Ref<RenderTexture>& texture, int& width, int& height) {
    if (texture) {
        texture->BindForDrawing();
        width = texture->Width();
        height = texture->Height();
        return;
    }
    GraphicsDevice::BindFramebuffer(TheScreen().framebuffer);
    width = TheScreen().width;
    height = TheScreen().height;
}

bool RenderTarget::ScreenHasDepthAndStencil(int depthBits, int stencilBits) {
    if (!GraphicsDevice::IsAvailable())
        return false;
    // Asked once a screen: the answer is the window's and does not change while it stands.
    static uint32_t askedOf = UINT32_MAX;
    static GLint depth = 0, stencil = 0;
    if (askedOf != TheScreen().framebuffer) {
        const uint32_t previous = GraphicsDevice::BoundFramebuffer();
        GraphicsDevice::BindFramebuffer(TheScreen().framebuffer);
        // GL names the buffers of the default framebuffer differently from the attachments of a
        // made one; the wrong name is an error and returns no size.
        GLenum depthName = TheScreen().framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        GLenum stencilName = TheScreen().framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        // Cleared first, because a failed query leaves its output untouched and the old screen's
        // sizes would remain.
        depth = stencil = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthName, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depth);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencilName,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
        // Empties GL's error queue, so an error from these queries is not met by a later,
        // unrelated check.
        while (glGetError() != GL_NO_ERROR) {
        }
        GraphicsDevice::BindFramebuffer(previous);
        askedOf = TheScreen().framebuffer;
    }
    return depth >= depthBits && stencil >= stencilBits;
}

void RenderTarget::CopyColor(const Ref<RenderTexture>& source, const Ref<RenderTexture>& dest) {
    if (!GraphicsDevice::IsAvailable())
        return;
    uint32_t framebuffer = TheScreen().framebuffer;
    int width = TheScreen().width, height = TheScreen().height;
    if (source) {
        // Resolve must come before the copy: ResolvedFramebuffer does not hold the latest drawing
        // of a multisampled texture until then.
        source->Create();
        source->Resolve();
        framebuffer = source->ResolvedFramebuffer();
        width = source->Width();
        height = source->Height();
    }
    int destWidth = 0, destHeight = 0;
    // Going through Bind also marks a multisampled `dest` as needing a resolve before it is next
    // sampled.
    Bind(dest, destWidth, destHeight);
    // A 1152 x 784 screen copied into a 512 x 512 texture copies the lower left 512 x 512 pixels;
    // nothing is scaled.
    width = std::min(width, destWidth);
    height = std::min(height, destHeight);
    // The scissor follows the viewport, and a colour mask left by the last draw would hold
    // back channels: the copy covers the whole of it, every channel.
    GraphicsDevice::ApplyState(RenderState{});
    GraphicsDevice::SetViewport(0, 0, width, height);
    GraphicsDevice::CopyColor(framebuffer, 0, 0, width, height);
}

std::vector<uint8_t> RenderTarget::ReadPixels(const Ref<RenderTexture>& texture, int x, int y, int width,
                                              int height) {
    // An empty result covers both a missing device and an empty block, so callers should check the
    // size before indexing.
    if (!GraphicsDevice::IsAvailable() || width <= 0 || height <= 0)
        return {};
    const uint32_t previous = GraphicsDevice::BoundFramebuffer();
    if (texture) {
        texture->Create();
        texture->Resolve();
        GraphicsDevice::BindFramebuffer(texture->ResolvedFramebuffer());
    } else {
        GraphicsDevice::BindFramebuffer(TheScreen().framebuffer);
    }
    // Four bytes a pixel, so 10 x 2 gives 80 bytes. RGBA rows are multiples of four long, which
    // fits GL's default pack alignment without padding.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GraphicsDevice::BindFramebuffer(previous);
    return pixels;
}

std::vector<uint8_t> RenderTarget::ReadActivePixels(int x, int y, int width, int height) {
    // With no active render texture this reads the screen.
    return ReadPixels(RenderTexture::Active(), x, y, width, height);
}

} // namespace Engine
