/*
 * Creates a GL context behind a hidden 64 x 64 SDL window the first time one is asked for, and
 * keeps the outcome, good or bad, for the rest of the process. Open and Require both read that
 * stored result, so a failed start is reported again with the same message and not tried again.
 * SavePng draws on the engine's render textures and therefore needs the context to be up already.
 */
#include "offscreen/OffscreenContext.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace Engine::Testing {

namespace {
struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::string error;
};

Context& Get() {
    static Context context = [] {
        Context c;
        // The final 0 leaves a driver already chosen in the environment alone; the variable must
        // be there before SDL_Init picks a driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            c.error = SDL_GetError();
            return c;
        }
        // SDL applies these attributes to windows and contexts created afterwards, so they come
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        c.window = SDL_CreateWindow("tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (c.window)
            c.gl = SDL_GL_CreateContext(c.window);
        // A failed window also ends here, because gl is then still null.
        if (!c.gl) {
            c.error = SDL_GetError();
            return c;
        }
        GraphicsDevice::Initialize();
        RenderTarget::SetScreen(0, 64, 64);
        return c;
    }();
    return context;
}
} // namespace

bool OffscreenContext::Open(std::string* error) {
    auto& c = Get();
    if (!c.gl && error)
        *error = c.error;
    return c.gl != nullptr;
}

void OffscreenContext::Require() {
    std::string error;
    ASSERT_TRUE(Open(&error)) << "no offscreen GL context: " << error;
}

std::filesystem::path OffscreenContext::SavePng(const Ref<RenderTexture>& texture, const std::string& name) {
    auto image = New<Texture2D>(texture->Width(), texture->Height());
    // The active target is shared state, so it is put back once the pixels are read.
    auto previous = RenderTexture::Active();
    RenderTexture::SetActive(texture);
    image->ReadPixels(Rect(0, 0, float(texture->Width()), float(texture->Height())), 0, 0);
    RenderTexture::SetActive(previous);
    const char* chosen = std::getenv("WRENFOLD_TEST_PICTURES");
    std::filesystem::path folder =
        chosen ? std::filesystem::path(chosen) : std::filesystem::current_path() / "test-pictures";
    std::filesystem::create_directories(folder);
    auto path = folder / (name + ".png");
    auto bytes = image->EncodeToPng();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

} // namespace Engine::Testing
