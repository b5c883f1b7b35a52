/*
 * Makes a coarser mesh by sorting vertices into grid cells and keeping one vertex for each cell.
 * Each sub-mesh is walked on its own: its vertices get cell numbers, then its triangles are
 * rewritten with those numbers and dropped when two corners meet. Only when enough triangles have
 * gone are the cells' sums turned into positions and normals, with the other attributes taken from
 * each cell's first vertex. The source mesh is left unchanged, and each refusal is a null result.
 */
#include "engine/render/MeshSimplify.h"

#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace Engine {

namespace {

// Vertices fold only when all the fields agree. An attribute the mesh lacks gives every vertex the
// same value, so it separates nothing.
struct CellKey {
    int32_t x, y, z;
    int32_t subMesh;
    uint32_t color;
    int32_t facing;
    bool operator==(const CellKey&) const = default;
};

// Mixes the fields one after another. Two keys with the same hash cost only time, since the map
// still compares them with ==.
struct CellKeyHash {
    size_t operator()(const CellKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t part :
             {uint32_t(k.x), uint32_t(k.y), uint32_t(k.z), uint32_t(k.subMesh), k.color, uint32_t(k.facing)})
            h = (h ^ part) * 1099511628211ull;
        return size_t(h);
    }
};

/// The grid cell of a coordinate; far-off coordinates share the outermost cell.
int32_t CellOf(float coordinate, double inverse) {
    // Floor keeps the cells around zero the same width: -0.5 falls in cell -1 and 0.5 in cell 0,
    // where a plain cast would put both in 0. The clamp comes before the cast because converting a
    // value outside the int32 range is undefined.
    return int32_t(std::clamp(std::floor(double(coordinate) * inverse), -2.0e9, 2.0e9));
}

/// Which of the six axis directions a normal is nearest to: faces of a box keep their own
/// vertices, so its edges stay sharp, while a smooth surface folds within each sixth.
int32_t Facing(const glm::vec3& n) {
    // Ties go to x, then to y: (1, 1, 0) gives 0, and so does a zero normal. (-0.6, 0.8, 0) gives
    // 2.
    glm::vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z)
        return n.x >= 0 ? 0 : 1;
    if (a.y >= a.z)
        return n.y >= 0 ? 2 : 3;
    return n.z >= 0 ? 4 : 5;
}

} // namespace

Ref<Mesh> ClusterVertices(const Mesh& mesh, float cell) {
    // Writing the test as !(cell > 0) also turns away a NaN.
    if (!mesh.IsReadable() || !(cell > 0) || mesh.TriangleCount() == 0)
        return nullptr;
    for (int s = 0; s < mesh.SubMeshCount(); ++s)
        if (mesh.Topology(s) != PrimitiveType::Triangles)
            return nullptr;
    const auto& vertices = mesh.Vertices();
    const size_t n = vertices.size();
    // An attribute counts only with one entry for each vertex; otherwise its list stays empty in
    // the copy.
    const bool hasNormals = mesh.Normals().size() == n, hasColors = mesh.Colors().size() == n;
    const bool hasUv = mesh.Uv().size() == n, hasUv2 = mesh.Uv2().size() == n;
    const bool hasWeights = mesh.BoneWeights().size() == n;

    // The map gives each key the next free number, which indexes the four lists below; they must
    // grow together.
    std::unordered_map<CellKey, uint32_t, CellKeyHash> cells;
    std::vector<uint32_t> firstMember;    // the source vertex whose attributes a cell takes
    std::vector<glm::dvec3> positionSums; // the cell's place is its members' average
    std::vector<glm::vec3> normalSums;
    std::vector<uint32_t> memberCounts;
    std::vector<std::vector<uint32_t>> subMeshes(size_t(mesh.SubMeshCount()));
    const double inverse = 1.0 / double(cell);
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        // Maps a source vertex to its cell, -1 while unvisited, so a vertex used by many triangles
        // enters the average once. It starts afresh for each sub-mesh, because a shared vertex
        // needs a separate cell in each.
        std::vector<int32_t> seen(n, -1);
        const auto& indices = mesh.Triangles(s);
        for (uint32_t v : indices) {
            if (seen[v] >= 0)
                continue;
            const glm::vec3& p = vertices[v];
            CellKey key{CellOf(p.x, inverse),
                        CellOf(p.y, inverse),
                        CellOf(p.z, inverse),
                        s,
                        hasColors ? PackRgba8(mesh.Colors()[v]) : 0u,
                        hasNormals ? Facing(mesh.Normals()[v]) : 0};
            auto [it, made] = cells.try_emplace(key, uint32_t(firstMember.size()));
            if (made) {
                firstMember.push_back(v);
                positionSums.emplace_back(0);
                normalSums.emplace_back(0);
                memberCounts.push_back(0);
            }
            uint32_t c = it->second;
            positionSums[c] += glm::dvec3(p);
            if (hasNormals)
                normalSums[c] += mesh.Normals()[v];
            ++memberCounts[c];
            seen[v] = int32_t(c);
        }
        auto& out = subMeshes[size_t(s)];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = uint32_t(seen[indices[i]]), b = uint32_t(seen[indices[i + 1]]),
                     c = uint32_t(seen[indices[i + 2]]);
            // Two corners in one cell leave a line or a point. The order a, b, c keeps the
            // winding.
            if (a != b && b != c && a != c)
                out.insert(out.end(), {a, b, c});
        }
    }
    size_t kept = 0;
    for (const auto& s : subMeshes)
        kept += s.size() / 3;
    // Of 100 triangles, 75 left pass (300 > 300 is false) and 76 are refused (304 > 300).
    if (kept * 4 > size_t(mesh.TriangleCount()) * 3)
        return nullptr;

    const size_t count = firstMember.size();
    std::vector<glm::vec3> positions(count), normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv, uv2;
    std::vector<BoneWeight> weights;
    for (size_t c = 0; c < count; ++c)
        positions[c] = glm::vec3(positionSums[c] / double(memberCounts[c]));
    if (hasNormals) {
        normals.resize(count);
        for (size_t c = 0; c < count; ++c) {
            float length = glm::length(normalSums[c]);
            // A sum of almost no length has no direction to normalise, so the first member's
            // normal stands in.
            normals[c] = length > 1e-6f ? normalSums[c] / length : mesh.Normals()[firstMember[c]];
        }
    }
    // These attributes are copied, not averaged. For joint numbers this is essential: the mean of
    // joints 2 and 6 would be joint 4, an unrelated one.
    auto take = [&](const auto& source, auto& target, bool present) {
        if (!present)
            return;
        target.reserve(count);
        for (uint32_t v : firstMember)
            target.push_back(source[v]);
    };
    take(mesh.Colors(), colors, hasColors);
    take(mesh.Uv(), uv, hasUv);
    take(mesh.Uv2(), uv2, hasUv2);
    take(mesh.BoneWeights(), weights, hasWeights);

    auto coarse = New<Mesh>();
    coarse->SetName(mesh.Name());
    coarse->SetArrays({std::move(positions), std::move(normals), std::move(colors), std::move(uv),
                       std::move(uv2), std::move(weights), std::move(subMeshes)});
    // SetArrays leaves the bind poses and bounds alone, so both are set here.
    coarse->SetBindPoses(mesh.BindPoses());
    coarse->SetBounds(mesh.GetBounds());
    return coarse;
}

} // namespace Engine
