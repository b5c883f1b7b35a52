#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;
class SceneObject;

/// Marks scenery that stands still for good: the object and everything below it never move,
/// hide, show or change their look on their own, so StaticBatching::CombineScenery may draw
/// their meshes merged. The content build puts it on the still parts of an area's scene; it
/// has no per-frame cost.
class StaticScenery : public Cloneable<StaticScenery, Component> {};

/// Merges still, unskinned, opaque meshes into one mesh per material, so a meadow of
/// vertex-coloured flowers costs one draw call. The merged renderers are disabled, not removed:
/// their objects, colliders and bounds stay as they were. Objects moved later stay where they
/// were merged, as static geometry does.
///
/// Copies of one mesh with the same materials are left alone: the draw list already draws them
/// in one instanced call and culls each on its own. Renderers of different layers, sorting
/// places or lightmap entries never share a mesh. A lightmapped renderer's second uv set is
/// placed into its entry as it is merged, so the merged mesh reads the same texels with no
/// scale or offset of its own. Transparent materials, which are drawn far to near, are left
/// alone.
class StaticBatching {
public:
    /// The side of the squares of ground that a merged mesh of CombineScenery covers: a view of
    /// part of a scene still leaves the meshes of squares out of sight undrawn.
    static constexpr float DefaultCellSize = 16;

    /// Merges everything below `root` into objects under the root ("Combined Mesh (material)").
    /// Returns the number of renderers merged.
    static int Combine(SceneObject& root);

    /// Merges the meshes below each StaticScenery object of the scene into one new root of it,
    /// "Combined Scenery", one mesh per material and square of `cellSize` metres on the ground
    /// (x and z; 0 for no squares). Returns the number of renderers merged.
    static int CombineScenery(Scene& scene, float cellSize = DefaultCellSize);
};

} // namespace Engine
