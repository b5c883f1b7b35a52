#pragma once

#include "engine/core/Ref.h"

namespace Engine {

class Mesh;

/// A coarser copy of `mesh` for drawing it small: the vertices of one sub-mesh that lie in the
/// same cube of the grid of `cell` (in the mesh's own units), share a colour and face the same
/// way fold into one at their average place, and triangles left without area go. Sub-meshes,
/// colours, skin weights and bind poses carry over, so the copy draws with the same materials
/// and joints; bounds are the original's. Null when folding would not take away a quarter of
/// the triangles, or the mesh has nothing to fold (lines, points, no triangles).
Ref<Mesh> ClusterVertices(const Mesh& mesh, float cell);

} // namespace Engine
