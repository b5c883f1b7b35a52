#include "engine/render/RenderTarget.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

namespace Engine {

namespace {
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
    if (GraphicsDevice::IsAvailable())
        glBindFramebuffer(GL_FRAMEBUFFER, TheScreen().framebuffer);
    width = TheScreen().width;
    height = TheScreen().height;
}

std::vector<uint8_t> RenderTarget::ReadPixels(const Ref<RenderTexture>& texture, int x, int y, int width,
                                              int height) {
    if (!GraphicsDevice::IsAvailable() || width <= 0 || height <= 0)
        return {};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (texture) {
        texture->Create();
        texture->Resolve();
        glBindFramebuffer(GL_FRAMEBUFFER, texture->ResolvedFramebuffer());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, TheScreen().framebuffer);
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return pixels;
}

std::vector<uint8_t> RenderTarget::ReadActivePixels(int x, int y, int width, int height) {
    return ReadPixels(RenderTexture::Active(), x, y, width, height);
}

} // namespace Engine
