#include "engine/render/StaticBatching.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <limits>
#include <map>

namespace Engine {

namespace {

struct Group {
    Ref<Material> material;
    std::vector<glm::vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<MeshRenderer*> sources;
    int layer = 0;
};

/// Appends one sub-mesh of `mesh` placed by `matrix`. Indices stay 32-bit, so there is no
/// vertex limit; a mirrored placement swaps corners so fronts stay fronts.
void Append(Group& g, const Mesh& mesh, int subMesh, const glm::mat4& matrix) {
    uint32_t base = uint32_t(g.positions.size());
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(matrix));
    const auto& v = mesh.Vertices();
    for (size_t i = 0; i < v.size(); ++i) {
        g.positions.push_back(glm::vec3(matrix * glm::vec4(v[i], 1)));
        glm::vec3 n = mesh.Normals().size() == v.size() ? mesh.Normals()[i] : glm::vec3(0, 1, 0);
        g.normals.push_back(glm::normalize(normalMatrix * n));
        g.colors.push_back(mesh.Colors().size() == v.size() ? mesh.Colors()[i] : Color::White());
        g.uvs.push_back(mesh.Uv().size() == v.size() ? mesh.Uv()[i] : glm::vec2(0));
    }
    bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    const auto& triangles = mesh.Triangles(subMesh);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        g.indices.push_back(base + triangles[t]);
        g.indices.push_back(base + triangles[t + (mirrored ? 2 : 1)]);
        g.indices.push_back(base + triangles[t + (mirrored ? 1 : 2)]);
    }
}

} // namespace

int StaticBatching::Combine(SceneObject& root) {
    std::vector<Group> groups;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        auto* filter = renderer->GetComponent<MeshFilter>();
        if (!renderer->IsActiveAndEnabled() || !filter || !filter->SharedMesh() ||
            !filter->SharedMesh()->IsReadable())
            continue;
        const Mesh& mesh = *filter->SharedMesh();
        if (mesh.IsSkinned() || renderer->SharedMaterials().empty())
            continue;
        // In the root's space, so the merged object can sit under the root with no pose.
        glm::mat4 matrix =
            root.GetTransform().WorldToLocalMatrix() * renderer->GetTransform().LocalToWorldMatrix();
        int layer = renderer->Owner().Layer();
        for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
            if (mesh.Topology(sub) != PrimitiveType::Triangles)
                continue;
            const auto& materials = renderer->SharedMaterials();
            const Ref<Material>& material = materials[size_t(std::min(sub, int(materials.size()) - 1))];
            auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                return g.layer == layer && g.material->DrawsLike(*material);
            });
            if (it == groups.end()) {
                groups.push_back(Group{material});
                groups.back().layer = layer;
                it = groups.end() - 1;
            }
            Append(*it, mesh, sub, matrix);
            if (it->sources.empty() || it->sources.back() != renderer)
                it->sources.push_back(renderer);
        }
    }
    int merged = 0;
    std::vector<MeshRenderer*> done;
    for (auto& g : groups) {
        if (g.sources.size() < 2)
            continue;
        auto mesh = New<Mesh>();
        mesh->SetName("Combined Mesh (" + g.material->ToString() + ")");
        mesh->SetVertices(std::move(g.positions));
        mesh->SetNormals(std::move(g.normals));
        mesh->SetColors(std::move(g.colors));
        mesh->SetUv(std::move(g.uvs));
        mesh->SetTriangles(std::move(g.indices));
        Ref<SceneObject> holder = SceneObject::Create(mesh->Name(), &root);
        holder->SetLayer(g.layer);
        holder->AddComponent<MeshFilter>().SetSharedMesh(mesh);
        holder->AddComponent<MeshRenderer>().SetSharedMaterial(g.material);
        for (MeshRenderer* r : g.sources)
            if (std::find(done.begin(), done.end(), r) == done.end())
                done.push_back(r);
    }
    // A renderer is switched off only when every one of its sub-meshes went into a batch.
    for (MeshRenderer* r : done) {
        bool all = true;
        for (auto& g : groups)
            if (g.sources.size() < 2 && std::find(g.sources.begin(), g.sources.end(), r) != g.sources.end())
                all = false;
        if (all) {
            r->SetEnabled(false);
            ++merged;
        }
    }
    return merged;
}

} // namespace Engine
