#pragma once

#include "engine/core/BoundingBox.h"
#include "engine/core/Ref.h"
#include "engine/render/Color32.h"
#include "engine/render/GpuBuffer.h"
#include "engine/render/RenderState.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// Up to four joints and their weights for one vertex.
struct BoneWeight {
    glm::vec4 joints{0};
    glm::vec4 weights{1, 0, 0, 0};
};

/// A mesh's geometry as arrays: the vertices and their attributes (each empty, or one for every
/// vertex) and one index list for each sub-mesh.
struct MeshArrays {
    std::vector<glm::vec3> Positions, Normals;
    std::vector<Color> Colors;
    std::vector<glm::vec2> Uv, Uv2;
    std::vector<BoneWeight> Weights;
    std::vector<std::vector<uint32_t>> SubMeshes;
};

/// Geometry in memory and on the GPU: positions with optional normals, colours, two uv sets and
/// skin weights, and one index list per sub-mesh (one material each). Edits reach the GPU at the
/// next draw, or at UploadMeshData.
class Mesh : public Cloneable<Mesh, Object> {
public:
    Mesh() = default;
    /// A copy has its own GPU buffers.
    Mesh(const Mesh& other);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<glm::vec3> vertices);
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    void SetNormals(std::vector<glm::vec3> normals);
    const std::vector<Color>& Colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);
    const std::vector<glm::vec2>& Uv() const { return _uv0; }
    void SetUv(std::vector<glm::vec2> uv);
    const std::vector<glm::vec2>& Uv2() const { return _uv1; }
    void SetUv2(std::vector<glm::vec2> uv);
    const std::vector<BoneWeight>& BoneWeights() const { return _boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    /// Replaces the vertices, every attribute and the sub-meshes with the arrays': as many
    /// sub-meshes as they hold index lists, and one empty sub-mesh when they hold none. The
    /// bind poses and the bounds are set apart.
    void SetArrays(MeshArrays arrays);
    /// Inverse bind matrices, one a joint, for skinning.
    const std::vector<glm::mat4>& BindPoses() const { return _bindPoses; }
    void SetBindPoses(std::vector<glm::mat4> poses) {
        _bindPoses = std::move(poses);
        ++_revision;
    }

    int SubMeshCount() const { return int(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<uint32_t>& Triangles(int subMesh = 0) const;
    /// Indices into the vertex list, three a triangle; throws for an index past the end.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0,
                      PrimitiveType topology = PrimitiveType::Triangles);
    PrimitiveType Topology(int subMesh) const;
    int TriangleCount() const;

    const BoundingBox& GetBounds() const { return _bounds; }
    void SetBounds(const BoundingBox& bounds) { _bounds = bounds; }
    void RecalculateBounds();
    /// Smooth normals from the triangles' areas and windings.
    void RecalculateNormals();
    void Clear();

    /// Uploads now; `markNoLongerReadable` then frees the memory copy.
    void UploadMeshData(bool markNoLongerReadable = false);
    bool IsReadable() const { return _readable; }
    bool IsSkinned() const { return !_boneWeights.empty() && !_bindPoses.empty(); }

    /// Binds the vertex array; with `instances`, slots 7 to 11 read (mat4, colour) records of it.
    void Bind(const GpuBuffer* instances = nullptr, size_t instanceOffset = 0);
    /// Draws one sub-mesh with the bound program.
    void DrawSubMesh(int subMesh, int instanceCount = 1);

    /// Grows with every edit; what is made from a mesh compares it to know when to remake.
    uint64_t Revision() const { return _revision; }

    /// How many coarser copies a mesh keeps for drawing it small.
    static constexpr int CoarseLevels = 3;
    /// The part of the mesh's size that a folding cell of `level` spans: 1/32, 1/16, 1/8.
    static constexpr float CoarseCellShare(int level) { return 1.0f / float(64 >> level); }
    /// The copy of `level` (1 to CoarseLevels) for drawing small: vertices within 1/32, 1/16 or
    /// 1/8 of the mesh's size folded together. Made when first asked for and again after an
    /// edit; null when the mesh cannot be made coarser at that level. A copy made with the
    /// model (SetCoarseCopy) is what levels 2 and 3 fold, or level 2 itself.
    Ref<Mesh> Coarse(int level);
    /// The copy made with the mesh, while it still matches it: no edit since, as many sub-meshes.
    Ref<Mesh> CoarseCopy() const {
        bool matches =
            _coarseCopy && _coarseCopyRevision == _revision && _coarseCopy->SubMeshCount() == SubMeshCount();
        return matches ? _coarseCopy : nullptr;
    }
    /// A coarser copy made with the mesh (fewer segments of the same shapes); an edit of this
    /// mesh leaves it out, since it no longer matches.
    void SetCoarseCopy(Ref<Mesh> copy) {
        _coarseCopy = std::move(copy);
        _coarseCopyRevision = _revision;
        _coarse.revision = ~uint64_t(0);
    }
    /// The largest side of the mesh's bounds.
    float Size() const;

    std::string ToString() const override { return _name.empty() ? "Mesh" : _name; }

private:
    struct SubMesh {
        std::vector<uint32_t> indices;
        PrimitiveType topology = PrimitiveType::Triangles;
        size_t byteOffset = 0;
    };
    struct Gpu {
        GpuBuffer vertices{GpuBuffer::Kind::Vertex};
        GpuBuffer indices{GpuBuffer::Kind::Index};
        VertexArray array;
    };

    void CheckReadable() const;
    void Upload();
    void Touch() {
        _dirty = true;
        ++_revision;
    }

    std::string _name;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<Color> _colors;
    std::vector<glm::vec2> _uv0, _uv1;
    std::vector<BoneWeight> _boneWeights;
    std::vector<glm::mat4> _bindPoses;
    std::vector<SubMesh> _subMeshes{1};
    BoundingBox _bounds;
    bool _readable = true;
    bool _dirty = true;
    bool _hasNormals = false, _hasColors = false;
    uint64_t _revision = 0;
    std::shared_ptr<Gpu> _gpu;
    struct CoarseCopies {
        uint64_t revision = ~uint64_t(0);
        std::array<Ref<Mesh>, CoarseLevels> meshes;
    };
    CoarseCopies _coarse;
    Ref<Mesh> _coarseCopy;
    uint64_t _coarseCopyRevision = 0;
};

} // namespace Engine
