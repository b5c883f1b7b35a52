#include "engine/render/StaticBatching.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Engine {

namespace {

/// What must be the same for two renderers to share a merged mesh, besides the material.
struct Place {
    int layer = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int lightmapIndex = -1;
    int64_t cellX = 0, cellZ = 0;
    bool operator==(const Place&) const = default;
};

struct Group {
    Ref<Material> material;
    Place place;
    std::vector<glm::vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uvs, uv2s;
    std::vector<uint32_t> indices;
    std::vector<MeshRenderer*> sources;
};

/// The lightmap entry a renderer really reads, or -1: a zero scale gives it no place in one.
int LightmapEntry(const MeshRenderer& renderer) {
    glm::vec4 so = renderer.LightmapScaleOffset();
    return renderer.LightmapIndex() >= 0 && so.x != 0 && so.y != 0 ? renderer.LightmapIndex() : -1;
}

/// Appends one sub-mesh of `mesh` placed by `matrix`. Indices stay 32-bit, so there is no
/// vertex limit; a mirrored placement swaps corners so fronts stay fronts. The second uv set
/// is moved to where the renderer's lightmap place puts it.
void Append(Group& g, const Mesh& mesh, int subMesh, const glm::mat4& matrix, glm::vec4 lightmapPlace) {
    uint32_t base = uint32_t(g.positions.size());
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(matrix));
    const auto& v = mesh.Vertices();
    const bool lit = g.place.lightmapIndex >= 0;
    for (size_t i = 0; i < v.size(); ++i) {
        g.positions.push_back(glm::vec3(matrix * glm::vec4(v[i], 1)));
        glm::vec3 n = mesh.Normals().size() == v.size() ? mesh.Normals()[i] : glm::vec3(0, 1, 0);
        g.normals.push_back(glm::normalize(normalMatrix * n));
        g.colors.push_back(mesh.Colors().size() == v.size() ? mesh.Colors()[i] : Color::White());
        g.uvs.push_back(mesh.Uv().size() == v.size() ? mesh.Uv()[i] : glm::vec2(0));
        if (lit)
            g.uv2s.push_back(mesh.Uv2()[i] * glm::vec2(lightmapPlace) +
                             glm::vec2(lightmapPlace.z, lightmapPlace.w));
    }
    bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    const auto& triangles = mesh.Triangles(subMesh);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        g.indices.push_back(base + triangles[t]);
        g.indices.push_back(base + triangles[t + (mirrored ? 2 : 1)]);
        g.indices.push_back(base + triangles[t + (mirrored ? 1 : 2)]);
    }
}

/// Whether a renderer can be merged at all, and the mesh it draws.
const Mesh* Mergeable(const MeshRenderer& renderer) {
    auto* filter = renderer.GetComponent<MeshFilter>();
    if (!renderer.IsActiveAndEnabled() || !filter || !filter->SharedMesh() ||
        !filter->SharedMesh()->IsReadable())
        return nullptr;
    const Mesh& mesh = *filter->SharedMesh();
    if (mesh.IsSkinned() || renderer.SharedMaterials().empty())
        return nullptr;
    // Baked light needs the second uv set to be placed with.
    if (LightmapEntry(renderer) >= 0 && mesh.Uv2().size() != mesh.Vertices().size())
        return nullptr;
    // Lines and points draw as they are: a merged mesh holds triangles only.
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub)
        if (mesh.Topology(sub) != PrimitiveType::Triangles)
            return nullptr;
    return &mesh;
}

/// The merged meshes that `renderers` make, in the space of `toParent`.
std::vector<Group> Gather(const std::vector<MeshRenderer*>& renderers, const glm::mat4& toParent,
                          float cellSize) {
    std::vector<Group> groups;
    for (MeshRenderer* renderer : renderers) {
        const Mesh* mesh = Mergeable(*renderer);
        if (!mesh)
            continue;
        const auto& materials = renderer->SharedMaterials();
        bool opaque = true;
        for (const auto& material : materials)
            opaque = opaque && material && material->RenderQueue() <= RenderQueue::AlphaTest;
        if (!opaque)
            continue;
        Place place{renderer->Owner().Layer(), renderer->SortingLayer(), renderer->SortingOrder(),
                    LightmapEntry(*renderer)};
        if (cellSize > 0) {
            glm::vec3 centre = renderer->Bounds().center;
            place.cellX = int64_t(std::floor(centre.x / cellSize));
            place.cellZ = int64_t(std::floor(centre.z / cellSize));
        }
        glm::mat4 matrix = toParent * renderer->GetTransform().LocalToWorldMatrix();
        for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
            const Ref<Material>& material = MaterialOfSubMesh(materials, sub);
            auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                return g.place == place && g.material->DrawsLike(*material);
            });
            if (it == groups.end()) {
                groups.push_back(Group{material, place});
                it = groups.end() - 1;
            }
            Append(*it, *mesh, sub, matrix, renderer->LightmapScaleOffset());
            if (it->sources.empty() || it->sources.back() != renderer)
                it->sources.push_back(renderer);
        }
    }
    return groups;
}

/// Whether two renderers draw the same mesh in the same way, so that the draw list instances
/// them: one call for all the copies in sight, each culled on its own.
bool Copies(const MeshRenderer& a, const MeshRenderer& b) {
    const auto& ma = a.SharedMaterials();
    const auto& mb = b.SharedMaterials();
    if (a.GetComponent<MeshFilter>()->SharedMesh() != b.GetComponent<MeshFilter>()->SharedMesh() ||
        ma.size() != mb.size() || a.Owner().Layer() != b.Owner().Layer() ||
        LightmapEntry(a) != LightmapEntry(b) ||
        (LightmapEntry(a) >= 0 && a.LightmapScaleOffset() != b.LightmapScaleOffset()) ||
        a.SortingLayer() != b.SortingLayer() || a.SortingOrder() != b.SortingOrder())
        return false;
    // The same materials: the draw list sorts by material before it instances neighbours.
    return ma == mb;
}

/// Leaves out the renderers that the draw list instances with another of them anyway: merged,
/// a copy would cost no call less, and would be drawn whenever any part of its square is seen.
void LeaveCopiesToInstancing(std::vector<MeshRenderer*>& renderers) {
    std::vector<MeshRenderer*> candidates;
    for (MeshRenderer* r : renderers)
        if (Mergeable(*r))
            candidates.push_back(r);
    std::unordered_set<MeshRenderer*> copies;
    for (size_t i = 0; i < candidates.size(); ++i)
        for (size_t j = i + 1; j < candidates.size(); ++j)
            if (Copies(*candidates[i], *candidates[j]))
                copies.insert(candidates[i]), copies.insert(candidates[j]);
    std::erase_if(renderers, [&](MeshRenderer* r) { return copies.count(r) > 0; });
}

/// Merges `renderers` into objects made under `parent`, in the parent's space. A merged mesh
/// takes at least two renderers, and a renderer is merged only when all of its sub-meshes are
/// (a sub-mesh that has no partner keeps the whole renderer as it was, and out of the others).
int Merge(std::vector<MeshRenderer*> renderers, SceneObject& parent, float cellSize) {
    const glm::mat4 toParent = parent.GetTransform().WorldToLocalMatrix();
    LeaveCopiesToInstancing(renderers);
    std::vector<Group> groups;
    for (;;) {
        groups = Gather(renderers, toParent, cellSize);
        std::unordered_set<MeshRenderer*> alone, partnered;
        for (const auto& g : groups)
            (g.sources.size() < 2 ? alone : partnered).insert(g.sources.begin(), g.sources.end());
        size_t before = renderers.size();
        std::erase_if(renderers, [&](MeshRenderer* r) { return alone.count(r) && partnered.count(r); });
        if (renderers.size() == before)
            break;
    }
    std::unordered_set<MeshRenderer*> merged;
    for (auto& g : groups) {
        if (g.sources.size() < 2)
            continue;
        auto mesh = New<Mesh>();
        mesh->SetName("Combined Mesh (" + g.material->ToString() + ")");
        MeshArrays arrays{std::move(g.positions), std::move(g.normals), std::move(g.colors),
                          std::move(g.uvs)};
        if (g.place.lightmapIndex >= 0)
            arrays.Uv2 = std::move(g.uv2s);
        arrays.SubMeshes.push_back(std::move(g.indices));
        mesh->SetArrays(std::move(arrays));
        Ref<SceneObject> holder = SceneObject::Create(mesh->Name(), &parent);
        holder->SetLayer(g.place.layer);
        holder->AddComponent<MeshFilter>().SetSharedMesh(mesh);
        auto& renderer = holder->AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(g.material);
        renderer.SetSortingLayer(g.place.sortingLayer);
        renderer.SetSortingOrder(g.place.sortingOrder);
        renderer.SetLightmapIndex(g.place.lightmapIndex);
        renderer.SetLightmapScaleOffset({1, 1, 0, 0});
        merged.insert(g.sources.begin(), g.sources.end());
    }
    for (MeshRenderer* r : merged)
        r->SetEnabled(false);
    return int(merged.size());
}

} // namespace

int StaticBatching::Combine(SceneObject& root) {
    return Merge(root.GetComponentsInChildren<MeshRenderer>(), root, 0);
}

int StaticBatching::CombineScenery(Scene& scene, float cellSize) {
    std::vector<MeshRenderer*> renderers;
    std::unordered_set<MeshRenderer*> seen;
    for (SceneObject* root : scene.RootObjects())
        for (StaticScenery* still : root->GetComponentsInChildren<StaticScenery>())
            for (MeshRenderer* renderer : still->Owner().GetComponentsInChildren<MeshRenderer>())
                if (seen.insert(renderer).second) // a marked object below another is met twice
                    renderers.push_back(renderer);
    if (renderers.size() < 2)
        return 0;
    Ref<SceneObject> holder = SceneObject::Create("Combined Scenery", scene.RootObjects().front());
    holder->SetParent(nullptr, false);
    int merged = Merge(renderers, *holder, cellSize);
    if (holder->Children().empty())
        SceneObject::DestroyImmediate(*holder);
    return merged;
}

} // namespace Engine
