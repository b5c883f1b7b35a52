#pragma once

#include "framework/flow/Flow.h"

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class SceneObject;
class SkinnedMeshRenderer;
class Texture;
class Texture2D;
class Transform;
} // namespace Engine

namespace Tech::Vexel {

/// Numbers and dates of the main thread are written the British way whatever the device's
/// culture.
class CultureInfoCrashPreventer {
public:
    /// Sets the calling thread's culture to "en-GB" (the C conventions where that locale is
    /// not installed: a "." before decimals either way).
    static void PreventCultureCrashes();
};

class Texture2DHelper {
public:
    /// A new texture of the target size; each pixel samples the source bilinearly at its
    /// lower-left corner. The source must be readable.
    static Engine::Ref<Engine::Texture2D> ScaleTexture(const Engine::Texture2D& source, int targetWidth,
                                                       int targetHeight);
};

namespace Rendering {
class GraphicsHelper {
public:
    /// Draws `source` through every pass of `material` into `dest`.
    static void Blit(const Engine::Ref<Engine::Texture>& source,
                     const Engine::Ref<Engine::RenderTexture>& dest,
                     const Engine::Ref<Engine::Material>& material);
};
} // namespace Rendering

namespace Utility {
class MeshHelper {
public:
    /// The object itself or its first active descendant of that name, depth first.
    static Engine::Transform* FindRecursive(Engine::Transform& transform, const std::string& name);
    static Engine::Transform* FindRecursive(Engine::SceneObject& object, const std::string& name);
    /// The renderer's own material.
    static Engine::Ref<Engine::Material> GetMaterialSafe(Engine::Renderer& renderer);
    /// Every vertex colour holds the atlas rectangle its texture coordinates refer to.
    static void DoMeshUvStuff(Engine::Mesh& mesh, const Engine::Rect& referencedTexturePosition);
    /// On a copy of the skinned renderer's shared mesh, which then replaces it.
    static void DoMeshUvStuff(Engine::SkinnedMeshRenderer& renderer, const Engine::Rect& uvRect);
    /// Skinned renderers as above; others through their object's mesh filter.
    static void DoMeshUvStuff(Engine::Renderer& renderer, const Engine::Rect& uvRect);
};
} // namespace Utility

/// Draws a grid of vertical lines over its object's unit footprint, for placing colliders.
class BoxColliderFillGizmos : public Engine::Cloneable<BoxColliderFillGizmos, Engine::Component> {
public:
    /// Spacing of the lines; at 0 or below nothing is drawn.
    float Scale = 1;
    void OnDrawGizmos() const;
};

} // namespace Tech::Vexel
