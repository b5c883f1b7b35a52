#pragma once

#include "framework/flow/Flow.h"

#include "engine/render/RenderTexture.h"

namespace Tech::Vexel {

/// A render texture owned by the lifetime tree: deleting it (or the scope it depends on)
/// hands a temporary back to the pool and destroys any other, once.
class ManagedRenderTexture : public Flow::Transient {
public:
    /// A new texture; with no scope it lives until it is deleted.
    ManagedRenderTexture(Flow::Transient* scope, const Engine::RenderTextureDescriptor& descriptor);
    /// A new texture described like `textureToCopy`.
    ManagedRenderTexture(Flow::Transient* scope, const Engine::RenderTexture& textureToCopy);
    ManagedRenderTexture(Flow::Transient* scope, int width, int height, int depth,
                         Engine::RenderTextureFormat format = Engine::RenderTextureFormat::ARGB32,
                         Engine::RenderTextureReadWrite readWrite = Engine::RenderTextureReadWrite::Default);

    /// From the engine's pool of temporaries, matched on the whole description.
    static Engine::Ref<ManagedRenderTexture> GetTemporary(Flow::Transient* scope,
                                                          const Engine::RenderTextureDescriptor& descriptor);
    static Engine::Ref<ManagedRenderTexture>
    GetTemporary(Flow::Transient* scope, int width, int height, int depthBuffer = 0,
                 Engine::RenderTextureFormat format = Engine::RenderTextureFormat::ARGB32,
                 Engine::RenderTextureReadWrite readWrite = Engine::RenderTextureReadWrite::Default,
                 int antiAliasing = 1, bool memoryless = false, bool vrUsage = false,
                 bool dynamicScaling = false);

    /// Stays set after the release, but must not be drawn with then.
    const Engine::Ref<Engine::RenderTexture>& RenderTexture() const { return _texture; }
    bool IsReleased() const { return _isReleased; }
    bool IsTemporary() const { return _isTemporary; }

private:
    struct Temporary {};

public:
    /// For GetTemporary only: the tag cannot be named outside.
    ManagedRenderTexture(Flow::Transient* scope, Engine::Ref<Engine::RenderTexture> texture, Temporary);

private:
    void Attach(Flow::Transient* scope);
    void Release();

    Engine::Ref<Engine::RenderTexture> _texture;
    bool _isReleased = false;
    bool _isTemporary = false;
};

} // namespace Tech::Vexel
