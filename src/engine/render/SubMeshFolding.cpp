/*
 * Bakes the tints of a mesh's materials into vertex colours, so that one mesh and one untinted
 * material can stand for all of its sub-meshes. Fold compares the mesh and materials with those it
 * last worked from and goes to Make only on a difference. Make turns down what cannot be merged,
 * then has FoldInto build the mesh, and its coarse copy if there is one, with TintOf giving each
 * colour. The results stay in the object until the inputs change or stop folding.
 */
#include "engine/render/SubMeshFolding.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

/// What the toon passes multiply a vertex's colour into.
Color TintOf(const Material& material, const Color& vertex) {
    Color color = material.GetColor("_Color"), recolour = material.GetColor("_ColorRecolor");
    // The recolour's alpha is only a switch: recolour (1, 0, 0, 0.2) with a _Color alpha of 0.5
    // and a vertex alpha of 1 gives (1, 0, 0, 0.5), and the vertex's rgb is dropped.
    if (recolour.a > 0)
        return {recolour.r, recolour.g, recolour.b, color.a * vertex.a};
    return {color.r * vertex.r, color.g * vertex.g, color.b * vertex.b, color.a * vertex.a};
}

/// Each sub-mesh takes copies of the vertices it uses, since one vertex of two sub-meshes
/// takes two tints.
void FoldInto(Mesh& out, const Mesh& mesh, const std::vector<Ref<Material>>& materials) {
    const size_t n = mesh.Vertices().size();
    const bool hasNormals = mesh.Normals().size() == n, hasColors = mesh.Colors().size() == n;
    const bool hasUv = mesh.Uv().size() == n, hasUv2 = mesh.Uv2().size() == n;
    const bool hasWeights = mesh.BoneWeights().size() == n;
    std::vector<glm::vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv, uv2;
    std::vector<BoneWeight> weights;
    std::vector<uint32_t> indices;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const Material& material = *MaterialOfSubMesh(materials, s);
        // Maps source vertices to their new indices, afresh for each sub-mesh: a vertex used by
        // sub-meshes 0 and 1 is written twice, while triangles within one sub-mesh still share it.
        std::vector<uint32_t> copy(n, UINT32_MAX);
        for (uint32_t v : mesh.Triangles(s)) {
            if (copy[v] == UINT32_MAX) {
                copy[v] = uint32_t(positions.size());
                positions.push_back(mesh.Vertices()[v]);
                if (hasNormals)
                    normals.push_back(mesh.Normals()[v]);
                // Written even for a mesh without colours, where white leaves the plain tint,
                // since the tint has no other place to go.
                colors.push_back(TintOf(material, hasColors ? mesh.Colors()[v] : Color::White()));
                if (hasUv)
                    uv.push_back(mesh.Uv()[v]);
                if (hasUv2)
                    uv2.push_back(mesh.Uv2()[v]);
                if (hasWeights)
                    weights.push_back(mesh.BoneWeights()[v]);
            }
            indices.push_back(copy[v]);
        }
    }
    out.Clear();
    out.SetName(mesh.Name());
    std::vector<std::vector<uint32_t>> subMeshes;
    subMeshes.push_back(std::move(indices));
    out.SetArrays({std::move(positions), std::move(normals), std::move(colors), std::move(uv), std::move(uv2),
                   std::move(weights), std::move(subMeshes)});
    out.SetBindPoses(mesh.BindPoses());
    out.SetBounds(mesh.GetBounds());
}

} // namespace

bool SubMeshFolding::Fold(const Ref<Mesh>& mesh, const std::vector<Ref<Material>>& materials) {
    if (!mesh || mesh->SubMeshCount() < 2 || materials.empty()) {
        _source = nullptr;
        _folds = false;
        _mesh = nullptr;
        _material = nullptr;
        return false;
    }
    bool same =
        _source == mesh.Get() && _sourceRevision == mesh->Revision() && _materials.size() == materials.size();
    // A null material never counts as unchanged, so a list holding one goes through Make again at
    // each call.
    for (size_t i = 0; same && i < materials.size(); ++i)
        same = _materials[i].first == materials[i].Get() && materials[i] &&
               _materials[i].second == materials[i]->Revision();
    if (same)
        return _folds;
    _source = mesh.Get();
    _sourceRevision = mesh->Revision();
    _materials.clear();
    for (const auto& m : materials)
        _materials.emplace_back(m.Get(), m ? m->Revision() : 0);
    _folds = Make(*mesh, materials);
    if (!_folds)
        _mesh = nullptr, _material = nullptr;
    return _folds;
}

bool SubMeshFolding::Make(const Mesh& mesh, const std::vector<Ref<Material>>& materials) {
    if (!mesh.IsReadable())
        return false;
    for (const auto& m : materials)
        if (!m)
            return false;
    const Material& first = *materials[0];
    if (first.GetShader()->Tag(TintTag) != ToonTint || first.RenderQueue() > RenderQueue::AlphaTest)
        return false;
    static const std::array<PropertyId, 2> tints{PropertyToId("_Color"), PropertyToId("_ColorRecolor")};
    for (int s = 0; s < mesh.SubMeshCount(); ++s)
        if (mesh.Topology(s) != PrimitiveType::Triangles ||
            !MaterialOfSubMesh(materials, s)->DrawsLikeApart(first, tints))
            return false;

    // A refold refills the same mesh object, whereas the material below is a new one each time.
    if (!_mesh)
        _mesh = New<Mesh>();
    FoldInto(*_mesh, mesh, materials);
    // The mesh's coarser copy folds the same way, for the folded mesh drawn small.
    if (auto copy = mesh.CoarseCopy()) {
        auto folded = New<Mesh>();
        FoldInto(*folded, *copy, materials);
        _mesh->SetCoarseCopy(folded);
    }
    // A clone, so that other users of the first material keep its tint. White and a recolour of
    // alpha 0 pass vertex colours through; keeping a _Color of 0.5 would darken them twice, to
    // 0.25.
    _material = Clone(first);
    _material->SetColor("_Color", Color::White());
    _material->SetColor("_ColorRecolor", Color(0, 0, 0, 0));
    return true;
}

} // namespace Engine
