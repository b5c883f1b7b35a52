#pragma once

#include "engine/core/BoundingBox.h"
#include "engine/core/Ref.h"
#include "engine/render/Color32.h"
#include "engine/render/RenderState.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class Texture;
struct CameraView;

/// The baked light of a mesh: a lightmap texture and where the mesh's second uv set lies in it,
/// scale (x, y) then offset (z, w). Without a texture the mesh is lit as usual.
struct MeshLightmap {
    Texture* texture = nullptr;
    glm::vec4 scaleOffset{1, 1, 0, 0};
};

/// A vertex of geometry built each frame (sprites, lines, trails, canvas), already placed.
struct DynamicVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    uint32_t color = 0xFFFFFFFF; ///< bytes R, G, B, A
};

/// How an object sorts among others of its render queue. Transparent queues sort by layer,
/// then order, then distance (far first); opaque ones by material and mesh, near first.
struct SortKey {
    int sortingLayer = 0; ///< the sorting layer's position in the project's list
    int sortingOrder = 0;
    /// -1 draws before everything else of its sorting order, +1 after it: the two ends of a
    /// sprite mask's sorting range.
    int edge = 0;
    /// Added to the distance for sorting only (negative draws later).
    float depthBias = 0;
};

/// What renderers submit for one camera, and how it gets drawn: culled by layer and frustum,
/// sorted, merged into as few draw calls as sorting allows, then drawn.
class DrawList {
public:
    DrawList();
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    /// A mesh sub-mesh with a material; `joints` (skinning matrices, already multiplied by the
    /// inverse bind poses and relative to `objectToWorld`) select the skinned program. A
    /// lightmap reaches the shader as "wf_Lightmap" and "wf_LightmapST", in its own variant.
    void AddMesh(const Ref<Mesh>& mesh, int subMesh, const Ref<Material>& material,
                 const glm::mat4& objectToWorld, int layer, SortKey sort = {},
                 std::span<const glm::mat4> joints = {}, const MeshLightmap& lightmap = {});

    /// Geometry in world space; indices count from 0 within `vertices`. `texture`, when
    /// given, is drawn as the material's "_MainTex", so many pictures can share one material
    /// (and one batch per texture). `plain`, when given, says that the triangles fill one
    /// convex outline and that the material paints every pixel of it in this one colour (bytes
    /// R, G, B, A, as `DynamicVertex` stores it): drawn first over the whole viewport, it is
    /// cleared in its colour instead (see `Execute`).
    void AddGeometry(std::span<const DynamicVertex> vertices, std::span<const uint32_t> indices,
                     const Ref<Material>& material, int layer, SortKey sort = {},
                     const StencilState* stencil = nullptr, const Ref<Texture>& texture = nullptr,
                     std::optional<uint32_t> plain = std::nullopt);

    void Clear();
    size_t Size() const;

    /// Draws into the bound target with the view's matrices. Returns the objects drawn.
    /// `behindOpaque`, when given, runs once the opaque objects that write depth have drawn and
    /// before anything else: a background that tests depth then shades only what they left bare.
    /// `clear`, when given, runs before anything is drawn, with the colour of a plain geometry
    /// (see `AddGeometry`) that would have been drawn first over the whole viewport, without
    /// blending, depth or stencil, and is left out; with none when there is no such geometry.
    /// After such a clear, the built geometry next over it that has stayed the same for a few
    /// frames is copied from a picture kept of it (see docs/architecture.md, "Drawing").
    int Execute(const CameraView& view, float targetWidth, float targetHeight,
                const std::function<void()>& behindOpaque = {},
                const std::function<void(const uint32_t* plain)>& clear = {});

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

/// Packs a colour the way DynamicVertex stores it.
uint32_t PackColor(const Color& color);

} // namespace Engine
