/*
 * Records how a texture is filtered and wrapped, and carries that to OpenGL. The setters change
 * only fields and raise _samplingDirty; ApplySampling writes to whichever texture is bound on the
 * active unit, so the right one has to be bound first.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

namespace Engine {

namespace {

[[noreturn]] void RefuseShared(const Texture& texture) {
    throw InvalidOperationError(
        texture.ToString() + ": the texture is shared with this sampling; ask for another when loading it");
}

} // namespace

void Texture::SetFilter(FilterMode mode) {
    if (_samplingFixed && mode != _filter)
        RefuseShared(*this);
    // Or-ed in, so that switching to another mode and back does not cancel a change still pending.
    _samplingDirty |= mode != _filter;
    _filter = mode;
}

void Texture::SetWrap(WrapMode mode) {
    if (_samplingFixed && mode != _wrap)
        RefuseShared(*this);
    _samplingDirty |= mode != _wrap;
    _wrap = mode;
}

void Texture::ApplySampling(uint32_t handle, bool hasMipmaps) const {
    if (!handle || !GraphicsDevice::IsAvailable())
        return;
    GLint mag = _filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the minifying filter must not be a mipmap one, or GL treats the texture as
    // incomplete; Trilinear then acts as Bilinear.
    GLint min = mag;
    if (hasMipmaps)
        min = _filter == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
              : _filter == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                : GL_LINEAR_MIPMAP_LINEAR;
    GLint wrap = _wrap == WrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                 : _wrap == WrapMode::Repeat ? GL_REPEAT
                                             : GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::BindHandle(uint32_t handle, int unit) {
    if (!GraphicsDevice::IsAvailable())
        return;
    // The unit stays active afterwards, so a following ApplySampling reaches this texture.
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, handle);
}

} // namespace Engine
