/*
 * Keeps a mesh's arrays in memory and sends them to the device when they are first needed. Setters
 * change the memory copy; `Bind` calls `Upload`, which packs the arrays into one interleaved
 * vertex buffer and one index buffer, and `DrawSubMesh` then draws a range of the indices. `Bind`
 * has to come before `DrawSubMesh`, which uploads nothing itself. Once `UploadMeshData` gives up
 * the memory copy, drawing still works from the device buffers, but editing and copying throw.
 * `Coarse` keeps simplified copies until the revision changes.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshSimplify.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>

namespace Engine {

// The device buffers and the coarse copies are not taken over, so original and copy do not share
// them. An unreadable mesh has no arrays left to copy, hence the exception.
Mesh::Mesh(const Mesh& other)
    : Cloneable(other), _name(other._name), _vertices(other._vertices), _normals(other._normals),
      _colors(other._colors), _uv0(other._uv0), _uv1(other._uv1), _boneWeights(other._boneWeights),
      _bindPoses(other._bindPoses), _subMeshes(other._subMeshes), _bounds(other._bounds),
      _readable(other._readable) {
    if (!_readable)
        throw InvalidOperationError(Format("Mesh \"{0}\" is not readable and cannot be copied", ToString()));
}

void Mesh::CheckReadable() const {
    if (!_readable)
        throw InvalidOperationError(Format("Mesh \"{0}\" is not readable", ToString()));
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    CheckReadable();
    _vertices = std::move(vertices);
    Touch();
    RecalculateBounds();
}

// The length is not checked against the vertices, here or in the setters below: `Upload` leaves
// out an array whose length differs from the vertex count.
void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    CheckReadable();
    _normals = std::move(normals);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckReadable();
    _colors = std::move(colors);
    Touch();
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
    CheckReadable();
    _uv0 = std::move(uv);
    Touch();
}

void Mesh::SetUv2(std::vector<glm::vec2> uv) {
    CheckReadable();
    _uv1 = std::move(uv);
    Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    CheckReadable();
    _boneWeights = std::move(weights);
    Touch();
}

// Vertices go in first and the sub-mesh count before the triangles, because `SetTriangles` checks
// indices against the vertices and the sub-mesh against the count.
void Mesh::SetArrays(MeshArrays arrays) {
    SetVertices(std::move(arrays.Positions));
    SetNormals(std::move(arrays.Normals));
    SetColors(std::move(arrays.Colors));
    SetUv(std::move(arrays.Uv));
    SetUv2(std::move(arrays.Uv2));
    SetBoneWeights(std::move(arrays.Weights));
    // No sub-mesh at all becomes one empty sub-mesh, as `SetSubMeshCount` refuses 0.
    arrays.SubMeshes.resize(std::max<size_t>(1, arrays.SubMeshes.size()));
    SetSubMeshCount(int(arrays.SubMeshes.size()));
    for (size_t s = 0; s < arrays.SubMeshes.size(); ++s)
        SetTriangles(std::move(arrays.SubMeshes[s]), int(s));
}

// Shrinking drops the last sub-meshes with their indices; growing appends empty ones.
void Mesh::SetSubMeshCount(int count) {
    if (count < 1)
        throw InvalidArgumentError("A mesh has at least one sub-mesh");
    _subMeshes.resize(size_t(count));
    Touch();
}

// A sub-mesh out of range, negative included, makes `at` throw std::out_of_range.
const std::vector<uint32_t>& Mesh::Triangles(int subMesh) const {
    CheckReadable();
    return _subMeshes.at(size_t(subMesh)).indices;
}

// The checks run before anything is stored, so a refused call changes nothing. With 4 vertices the
// indices 0 to 3 pass and 4 throws; 7 indices throw as triangles but pass under another topology.
void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh, PrimitiveType topology) {
    CheckReadable();
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw InvalidArgumentError(Format("Mesh \"{0}\" has no sub-mesh {1}", ToString(), subMesh));
    for (uint32_t i : indices)
        if (i >= _vertices.size())
            throw InvalidArgumentError(
                Format("Mesh \"{0}\": index {1} is past its {2} vertices", ToString(), i, _vertices.size()));
    if (topology == PrimitiveType::Triangles && indices.size() % 3 != 0)
        throw InvalidArgumentError(
            Format("Mesh \"{0}\": {1} indices do not make whole triangles", ToString(), indices.size()));
    _subMeshes[size_t(subMesh)].indices = std::move(indices);
    _subMeshes[size_t(subMesh)].topology = topology;
    Touch();
}

PrimitiveType Mesh::Topology(int subMesh) const { return _subMeshes.at(size_t(subMesh)).topology; }

int Mesh::TriangleCount() const {
    size_t count = 0;
    for (const auto& s : _subMeshes)
        if (s.topology == PrimitiveType::Triangles)
            count += s.indices.size() / 3;
    return int(count);
}

// Extents are half sizes: (1, 2, 0.5) gives 4, the longest side of the box.
float Mesh::Size() const {
    glm::vec3 e = _bounds.extents * 2.0f;
    return std::max(e.x, std::max(e.y, e.z));
}

Ref<Mesh> Mesh::Coarse(int level) {
    if (level < 1 || level > CoarseLevels || !_readable)
        return nullptr;
    // The levels are made together on the first request after a change, then served from the
    // cache. A level that could not be made is remembered as null and not tried again until the
    // revision moves.
    if (_coarse.revision != _revision) {
        _coarse = {};
        _coarse.revision = _revision;
        // Each level folds what the one below it left, so the coarsest is made of few cells;
        // from level 2 on that is the copy made with the model, where there is one: its shapes
        // have fewer segments, and folding takes away what they still have too many of.
        auto made = CoarseCopy();
        const Mesh* from = this;
        for (int l = 1; l <= CoarseLevels; ++l) {
            if (l == 2 && made)
                from = made.Get();
            // The cell is a share of this mesh's size, even when a coarser copy is being folded.
            // If folding the ready-made copy for level 2 yields nothing, that copy itself serves
            // as level 2. A level that yields nothing leaves `from` as it was, so the next one
            // folds the last good copy.
            auto copy = ClusterVertices(*from, Size() * CoarseCellShare(l));
            if (!copy && l == 2)
                copy = made;
            _coarse.meshes[size_t(l - 1)] = copy;
            if (copy)
                from = copy.Get();
        }
    }
    return _coarse.meshes[size_t(level - 1)];
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starts from the first vertex and not from zero, so that a mesh away from the origin does not
    // get the origin in its box.
    glm::vec3 lo = _vertices[0], hi = _vertices[0];
    for (const auto& v : _vertices)
        lo = glm::min(lo, v), hi = glm::max(hi, v);
    _bounds = BoundingBox::MinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    CheckReadable();
    std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0));
    for (const auto& s : _subMeshes) {
        if (s.topology != PrimitiveType::Triangles)
            continue;
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            uint32_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
            // Clockwise seen from the front in a left-handed world: (b - a) x (c - a) faces the viewer.
            glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            normals[a] += n, normals[b] += n, normals[c] += n;
        }
    }
    // A vertex in no triangle, or whose triangles cancel out, has a sum of zero length that cannot
    // be normalized; it gets the up direction.
    for (auto& n : normals)
        n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    SetNormals(std::move(normals));
}

void Mesh::Clear() {
    CheckReadable();
    _vertices.clear(), _normals.clear(), _colors.clear(), _uv0.clear(), _uv1.clear();
    _boneWeights.clear(), _bindPoses.clear();
    _subMeshes.assign(1, {});
    _bounds = {};
    Touch();
}

// The upload must come first, as the arrays are emptied after it. Without a device the mesh stays
// readable. Topologies and byte offsets are kept because `DrawSubMesh` works out its index counts
// from them.
void Mesh::UploadMeshData(bool markNoLongerReadable) {
    Upload();
    if (markNoLongerReadable && GraphicsDevice::IsAvailable()) {
        _readable = false;
        _vertices = {}, _normals = {}, _colors = {}, _uv0 = {}, _uv1 = {}, _boneWeights = {};
        for (auto& s : _subMeshes)
            s.indices = {};
    }
}

void Mesh::Upload() {
    if (!_dirty || !GraphicsDevice::IsAvailable() || !_readable)
        return;
    if (!_gpu)
        _gpu = std::make_shared<Gpu>();
    size_t n = _vertices.size();
    // An attribute goes in only with one value per vertex: 3 normals for 4 vertices are left out,
    // and `Bind` supplies a constant instead.
    _hasNormals = _normals.size() == n && n > 0;
    _hasColors = _colors.size() == n && n > 0;
    bool hasUv0 = _uv0.size() == n && n > 0, hasUv1 = _uv1.size() == n && n > 0;
    bool hasSkin = _boneWeights.size() == n && n > 0;
    // Colours stay floats: besides tints they carry values such as an atlas rectangle, which
    // eight bits a channel would round.
    size_t stride = 12 + (_hasNormals ? 12 : 0) + (_hasColors ? 16 : 0) + (hasUv0 ? 8 : 0) +
                    (hasUv1 ? 8 : 0) + (hasSkin ? 32 : 0);
    std::vector<uint8_t> data(stride * n);
    // The order of the `put` calls has to match the order in which attributes are declared below,
    // since both advance through the same stride.
    for (size_t i = 0; i < n; ++i) {
        uint8_t* p = &data[i * stride];
        auto put = [&](const void* src, size_t size) {
            std::memcpy(p, src, size);
            p += size;
        };
        put(&_vertices[i], 12);
        if (_hasNormals)
            put(&_normals[i], 12);
        if (_hasColors) {
            float c[4] = {_colors[i].r, _colors[i].g, _colors[i].b, _colors[i].a};
            put(c, 16);
        }
        if (hasUv0)
            put(&_uv0[i], 8);
        if (hasUv1)
            put(&_uv1[i], 8);
        if (hasSkin)
            put(&_boneWeights[i], 32);
    }
    std::vector<uint32_t> indices;
    // Sub-meshes lie one after another in a single buffer: with 6 and 3 indices of 4 bytes, the
    // offsets are 0 and 24.
    for (auto& s : _subMeshes) {
        s.byteOffset = indices.size() * 4;
        indices.insert(indices.end(), s.indices.begin(), s.indices.end());
    }
    // Bound before the rest because a vertex array object records the index buffer and attribute
    // layout set while it is bound.
    _gpu->array.Bind();
    _gpu->vertices.Upload(data.data(), data.size());
    _gpu->indices.Upload(indices.data(), indices.size() * 4);
    size_t offset = 0;
    VertexArray::Attribute(VertexSlot::Position, 3, stride, offset);
    offset += 12;
    auto optional = [&](bool present, VertexSlot slot, int components, size_t size, bool bytes) {
        if (present) {
            VertexArray::Attribute(slot, components, stride, offset, bytes);
            offset += size;
        } else {
            // The same vertex array serves later uploads, so an attribute enabled by an earlier
            // one must be switched off when its data is gone.
            glDisableVertexAttribArray(GLuint(slot));
        }
    };
    optional(_hasNormals, VertexSlot::Normal, 3, 12, false);
    optional(_hasColors, VertexSlot::Color, 4, 16, false);
    optional(hasUv0, VertexSlot::TexCoord0, 2, 8, false);
    optional(hasUv1, VertexSlot::TexCoord1, 2, 8, false);
    // The 32 bytes of a bone weight are declared as two attributes of 16, joints first and weights
    // after them.
    optional(hasSkin, VertexSlot::Joints, 4, 16, false);
    optional(hasSkin, VertexSlot::Weights, 4, 16, false);
    VertexArray::Unbind();
    _dirty = false;
}

void Mesh::Bind(const GpuBuffer* instances, size_t instanceOffset) {
    if (!GraphicsDevice::IsAvailable())
        return;
    Upload();
    if (!_gpu)
        return;
    _gpu->array.Bind();
    // Absent attributes read these constants.
    if (!_hasNormals)
        VertexArray::Constant(VertexSlot::Normal, 0, 1, 0, 0);
    if (!_hasColors)
        VertexArray::Constant(VertexSlot::Color, 1, 1, 1, 1);
    if (instances) {
        instances->Bind();
        // An instance takes 80 bytes: a matrix of 64, then a colour of 16 at offset 64. The
        // buffer's writer has to keep to that layout.
        VertexArray::MatrixAttribute(VertexSlot::InstanceMatrix, 80, instanceOffset);
        VertexArray::Attribute(VertexSlot::InstanceColor, 4, 80, instanceOffset + 64, false, 1);
    } else {
        // Five slots, as many as the four columns of a matrix and a colour take. They stay enabled
        // in the vertex array after an instanced bind, so a plain one turns them off.
        for (uint32_t slot = 7; slot <= 11; ++slot)
            glDisableVertexAttribArray(slot);
    }
}

void Mesh::DrawSubMesh(int subMesh, int instanceCount) {
    if (!GraphicsDevice::IsAvailable() || !_gpu)
        return;
    const SubMesh& s = _subMeshes.at(size_t(subMesh));
    size_t count = _readable ? s.indices.size() : 0;
    // Without indices in memory, the count comes from where the next sub-mesh starts, or the
    // buffer ends: offsets 0 and 24 in 36 bytes give 6 and 3 indices.
    if (!_readable) {
        size_t next =
            subMesh + 1 < SubMeshCount() ? _subMeshes[size_t(subMesh) + 1].byteOffset : _gpu->indices.Size();
        count = (next - s.byteOffset) / 4;
    }
    GraphicsDevice::DrawIndexed(s.topology, int(count), true, s.byteOffset, instanceCount);
}

} // namespace Engine
