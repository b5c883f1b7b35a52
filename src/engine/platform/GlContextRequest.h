#pragma once

#include <SDL.h>

namespace Engine {

/// What the game asks of the OpenGL context of its window, before the window is made: GLES 3.0,
/// double-buffered, 24-bit depth and 8-bit stencil. The bare programs that measure the floor
/// under the game's drawing ask for the same, through this.
inline void RequestGameContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

} // namespace Engine
