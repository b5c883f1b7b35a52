// The game's own window and context, and a shader compiled, for the bare GLES programs of our
// own that stand beside it (bare_draw, target_storage): the context the game asks for
// (`Engine::RequestGameContext`), no wait for the display, and no engine in between.
#pragma once

#include "engine/platform/GlContextRequest.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

namespace Bare {

struct Window {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;

    /// Opens it, or says why on the standard error under the program's name and leaves both null.
    bool Open(const char* program, const char* title, int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "%s: no display: %s\n", program, SDL_GetError());
            return false;
        }
        Engine::RequestGameContext();
        Handle = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
        Context = Handle ? SDL_GL_CreateContext(Handle) : nullptr;
        if (!Context) {
            std::fprintf(stderr, "%s: no OpenGL ES 3.0 context: %s\n", program, SDL_GetError());
            return false;
        }
        SDL_GL_SetSwapInterval(0);
        return true;
    }

    ~Window() {
        if (Context)
            SDL_GL_DeleteContext(Context);
        if (Handle)
            SDL_DestroyWindow(Handle);
        SDL_Quit();
    }
};

/// A shader of `kind` compiled from `source`; one that does not compile ends the program, saying
/// why under the program's name.
inline GLuint Compile(const char* program, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "%s: a shader did not compile: %s\n", program, log);
        std::exit(1);
    }
    return shader;
}

} // namespace Bare
