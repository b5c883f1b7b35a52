/*
 * Turns the live particles of the ParticleSystem on the same object into triangles for one view.
 * Submit finds the system, has Build fill fresh vertex and index lists in world space, then adds
 * them to the draw list with the first shared material. Build orders the particles by depth from
 * that view and writes each as a camera-facing quad, a flat quad or a turned copy of the mesh. The
 * system is only read here; its positions pass through SimulationToWorld, so both simulation
 * spaces share one path.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/JsonFields.h"
#include "engine/render/Model.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

namespace {

// Made on first use rather than at program start, then shared: a change to this material shows in
// every renderer that still uses it.
const Ref<Material>& ParticleMaterial() {
    static Ref<Material> material;
    if (!material)
        material = New<Material>("Wrenfold/Sprite");
    return material;
}

/// Mesh particles are unlit; a fixed light from above and in front keeps their shape readable.
const glm::vec3 ShadeLight = glm::normalize(glm::vec3(0.3f, 1.0f, -0.5f));

} // namespace

ParticleSystemRenderer::ParticleSystemRenderer() { SetSharedMaterial(ParticleMaterial()); }

// A null mesh leaves the mode alone. In mesh mode without a mesh, Build falls through to
// camera-facing quads and Submit gives them the white texture.
void ParticleSystemRenderer::SetMesh(Ref<Mesh> mesh) {
    _mesh = std::move(mesh);
    if (_mesh)
        _mode = ParticleRenderMode::Mesh;
}

BoundingBox ParticleSystemRenderer::Bounds() const {
    auto* system = GetComponent<ParticleSystem>();
    glm::vec3 here = GetTransform().Position();
    if (!system || system->ParticleCount() == 0)
        return {here, glm::vec3(0)};
    glm::mat4 m = system->SimulationToWorld();
    // Starts inside out, so the first particle replaces both corners; the early return above
    // guarantees there is one.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& p : system->GetParticles()) {
        glm::vec3 w = glm::vec3(m * glm::vec4(p.position, 1));
        float r = system->CurrentSize(p);
        lo = glm::min(lo, w - glm::vec3(r)), hi = glm::max(hi, w + glm::vec3(r));
    }
    return BoundingBox::MinMax(lo, hi);
}

void ParticleSystemRenderer::Build(const ParticleSystem& system, const CameraView& view,
                                   std::vector<DynamicVertex>& vertices,
                                   std::vector<uint32_t>& indices) const {
    glm::mat4 toWorld = system.SimulationToWorld();
    // World-space particles ignore the object's scale. Local ones grow by its largest absolute
    // component, so a scale of (1, -3, 2) triples their size without distorting them.
    glm::vec3 scale = system.main.simulationSpace == ParticleSimulationSpace::Local
                          ? GetTransform().LossyScale()
                          : glm::vec3(1);
    float uniform = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Far particles first, so soft edges blend over what lies behind them.
    auto particles = system.GetParticles();
    std::vector<std::pair<float, size_t>> order;
    for (size_t i = 0; i < particles.size(); ++i) {
        glm::vec3 w = glm::vec3(toWorld * glm::vec4(particles[i].position, 1));
        // Depth is measured along the view direction and negated for the ascending sort: depths 2
        // and 9 become -2 and -9, so 9 is drawn first. Equal depths fall back to the particle
        // index, which keeps their order repeatable.
        order.push_back({-glm::dot(w - view.position, view.Forward()), i});
    }
    std::sort(order.begin(), order.end());

    Rect uv = _sprite ? _sprite->UvRect() : Rect(0, 0, 1, 1);
    glm::vec3 right = view.rotation * glm::vec3(1, 0, 0), up = view.rotation * glm::vec3(0, 1, 0);
    for (const auto& [depth, index] : order) {
        const Particle* p = &particles[index];
        glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p->position, 1));
        float size = system.CurrentSize(*p) * uniform;
        Color colour = system.CurrentColor(*p);
        glm::quat spin = glm::angleAxis(glm::radians(p->rotation), glm::vec3(0, 0, 1));
        if (_mode == ParticleRenderMode::Mesh && _mesh) {
            // One angle drives a tumble on two axes: a rotation of 100 turns the mesh 70 degrees
            // about x, then 100 about y.
            glm::quat turn = glm::angleAxis(glm::radians(p->rotation), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(p->rotation * 0.7f), glm::vec3(1, 0, 0));
            const auto& positions = _mesh->Vertices();
            const auto& normals = _mesh->Normals();
            const auto& colours = _mesh->Colors();
            const auto& uvs = _mesh->Uv();
            // Mesh indices count from 0 within each copy. With 24 vertices already in the list,
            // index 5 must become 29.
            uint32_t base = uint32_t(vertices.size());
            for (size_t i = 0; i < positions.size(); ++i) {
                Color c = i < colours.size() ? colours[i] * colour : colour;
                if (i < normals.size()) {
                    float light = std::max(0.0f, glm::dot(turn * normals[i], ShadeLight));
                    // Faces turned away from the light keep 0.7 of their colour and those facing
                    // it get all of it; a light of 0.5 gives 0.85. Alpha is left alone.
                    float shade = 0.7f + 0.3f * light;
                    c = Color(c.r * shade, c.g * shade, c.b * shade, c.a);
                }
                vertices.push_back({centre + turn * (positions[i] * size),
                                    i < uvs.size() ? uvs[i] : glm::vec2(0), PackColor(c)});
            }
            for (int sub = 0; sub < _mesh->SubMeshCount(); ++sub)
                for (uint32_t index : _mesh->Triangles(sub))
                    indices.push_back(base + index);
            continue;
        }
        glm::vec3 r = right, u = up;
        if (_mode == ParticleRenderMode::HorizontalBillboard)
            r = glm::vec3(1, 0, 0), u = glm::vec3(0, 0, 1);
        glm::vec3 sr = spin * glm::vec3(1, 0, 0), su = spin * glm::vec3(0, 1, 0);
        // Half edges of the quad, with the spin applied within the plane of r and u. At size 2 and
        // rotation 0 they are r and u themselves; at 90 degrees ax becomes u and ay becomes -r.
        glm::vec3 ax = (r * sr.x + u * sr.y) * (size * 0.5f), ay = (r * su.x + u * su.y) * (size * 0.5f);
        glm::vec3 corners[4] = {centre - ax - ay, centre - ax + ay, centre + ax + ay, centre + ax - ay};
        // The corners are already in world space, hence the identity matrix.
        QuadBuilder(vertices, indices, glm::mat4(1)).Quad(corners, uv, colour);
    }
}

void ParticleSystemRenderer::Submit(DrawList& list, const CameraView& view) {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0 || SharedMaterials().empty())
        return;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    Build(*system, view, vertices, indices);
    Ref<Texture> texture = _mode == ParticleRenderMode::Mesh || !_sprite ? Ref<Texture>(Texture2D::White())
                                                                         : _sprite->GetTexture();
    list.AddGeometry(vertices, indices, SharedMaterials()[0], Layer(), Sort(), nullptr, texture);
}

void ParticleSystemRenderer::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    using namespace JsonFields;
    try {
        if (Has(reader, "sprite"))
            _sprite = RenderAssets::LoadSprite(String(reader, "sprite", ""));
        if (Has(reader, "mesh"))
            SetMesh(Model::LoadMesh(String(reader, "mesh", "")));
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    // Read after the mesh because SetMesh switches the mode: the current mode is the default here,
    // so a mesh alone selects mesh mode while an explicit "mode" still wins.
    _mode = Choice(reader, "mode",
                   {{"billboard", ParticleRenderMode::Billboard},
                    {"horizontal", ParticleRenderMode::HorizontalBillboard},
                    {"mesh", ParticleRenderMode::Mesh}},
                   _mode);
    if (_mode == ParticleRenderMode::Mesh && !_mesh)
        reader.Fail("\"mode\": mesh particles need a \"mesh\"");
}

} // namespace Engine
