#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Material;
class Mesh;

/// Draws a mesh of several sub-meshes in one call when their materials differ only in the
/// colour they tint it with: each sub-mesh's tint moves into the colours of its vertices, and
/// the sub-meshes become one, drawn with a copy of the first material that tints nothing. A
/// figure dressed from pieces of many colours then costs one call instead of one a colour. The
/// shaders that can fold say how they tint in their "Tint" tag. The folded mesh is made again
/// whenever the mesh or one of the materials changes; a renderer keeps one of these.
class SubMeshFolding {
public:
    /// The tag of a shader that tints by its colour properties, and the toon shaders' value:
    /// "_Color" times the vertex colour, or a recolour ("_ColorRecolor", alpha above 0) in its place.
    static constexpr const char* TintTag = "Tint";
    static constexpr const char* ToonTint = "ColorOrRecolor";

    /// Whether `mesh`, its sub-mesh i drawn with `materials[min(i, last)]`, folds; when it
    /// does, FoldedMesh and FoldedMaterial draw it.
    bool Fold(const Ref<Mesh>& mesh, const std::vector<Ref<Material>>& materials);
    const Ref<Mesh>& FoldedMesh() const { return _mesh; }
    const Ref<Material>& FoldedMaterial() const { return _material; }

private:
    bool Make(const Mesh& mesh, const std::vector<Ref<Material>>& materials);

    // What the fold was made from, to know when to make it again.
    const Mesh* _source = nullptr;
    uint64_t _sourceRevision = 0;
    std::vector<std::pair<const Material*, uint64_t>> _materials;
    bool _folds = false;
    Ref<Mesh> _mesh;
    Ref<Material> _material;
};

} // namespace Engine
