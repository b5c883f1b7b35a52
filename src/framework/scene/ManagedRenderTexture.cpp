/*
 * Ties a render texture to the lifetime of a transient. Every construction passes through Attach,
 * which makes the object depend on its scope, if given, and hooks Release to its own deletion.
 * GetTemporary wraps a texture from the engine's pool and the public constructors without the tag
 * create a new one; the flag set at construction tells Release which way to give it up.
 */
#include "framework/scene/ManagedRenderTexture.h"

namespace Tech::Vexel {

using Engine::RenderTextureDescriptor;

ManagedRenderTexture::ManagedRenderTexture(Flow::Transient* scope, const RenderTextureDescriptor& descriptor)
    : Transient("Managed Render Texture") {
    Attach(scope);
    _texture = Engine::New<Engine::RenderTexture>(descriptor);
}

ManagedRenderTexture::ManagedRenderTexture(Flow::Transient* scope, const Engine::RenderTexture& textureToCopy)
    : ManagedRenderTexture(scope, textureToCopy.Descriptor()) {}

ManagedRenderTexture::ManagedRenderTexture(Flow::Transient* scope, int width, int height, int depth,
                                           Engine::RenderTextureFormat format,
                                           Engine::RenderTextureReadWrite readWrite)
    : ManagedRenderTexture(scope, [&] {
          // Built inside the initialiser list because the delegated constructor needs the finished
          // descriptor; fields not set here, such as antiAliasing, keep the descriptor's defaults.
          RenderTextureDescriptor descriptor;
          descriptor.width = width;
          descriptor.height = height;
          descriptor.depthBits = depth;
          descriptor.format = format;
          descriptor.readWrite = readWrite;
          return descriptor;
      }()) {}

ManagedRenderTexture::ManagedRenderTexture(Flow::Transient* scope, Engine::Ref<Engine::RenderTexture> texture,
                                           Temporary)
    : Transient("Managed Render Texture") {
    Attach(scope);
    // Must be set for pooled textures, otherwise Release would destroy a texture that belongs to
    // the pool.
    _isTemporary = true;
    _texture = std::move(texture);
}

void ManagedRenderTexture::Attach(Flow::Transient* scope) {
    if (scope)
        DependsOn(scope);
    // The handler captures nothing and works on the transient passed to it, so the object holds no
    // reference to itself. The cast holds because the handler is added only to a
    // ManagedRenderTexture's own event.
    Deleted.Add([](Flow::Transient& self) { static_cast<ManagedRenderTexture&>(self).Release(); });
}

Engine::Ref<ManagedRenderTexture>
ManagedRenderTexture::GetTemporary(Flow::Transient* scope, const RenderTextureDescriptor& descriptor) {
    // The tag selects the constructor that takes over an existing texture instead of creating one.
    return Engine::New<ManagedRenderTexture>(scope, Engine::RenderTexture::GetTemporary(descriptor),
                                             Temporary{});
}

Engine::Ref<ManagedRenderTexture> ManagedRenderTexture::GetTemporary(Flow::Transient* scope, int width,
                                                                     int height, int depthBuffer,
                                                                     Engine::RenderTextureFormat format,
                                                                     Engine::RenderTextureReadWrite readWrite,
                                                                     int antiAliasing, bool memoryless,
                                                                     bool vrUsage, bool dynamicScaling) {
    RenderTextureDescriptor descriptor;
    descriptor.width = width;
    descriptor.height = height;
    descriptor.depthBits = depthBuffer;
    descriptor.format = format;
    descriptor.readWrite = readWrite;
    descriptor.antiAliasing = antiAliasing;
    descriptor.memoryless = memoryless;
    descriptor.vrUsage = vrUsage;
    descriptor.dynamicScaling = dynamicScaling;
    return GetTemporary(scope, descriptor);
}

void ManagedRenderTexture::Release() {
    if (_isReleased)
        return;
    // The texture may be null or already destroyed elsewhere; then there is nothing to give up and
    // only the flag below is set.
    if (_texture && !_texture->IsDestroyed()) {
        if (_isTemporary) {
            Engine::RenderTexture::ReleaseTemporary(_texture);
        } else {
            _texture->Release();
            _texture->Destroy();
        }
    }
    // Set on every path, so a further call returns at the top and a pooled texture is not handed
    // back twice.
    _isReleased = true;
}

} // namespace Tech::Vexel
