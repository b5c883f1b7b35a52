/*
 * Turns the live particles of the ParticleSystem on the same object into canvas quads. LateUpdate
 * marks the mesh dirty while there is something to draw, and OnPopulateMesh then reads the
 * particles and adds one quad for each. Enabling and disabling hand the drawing over between this
 * graphic and the world renderer.
 */
#include "engine/particles/CanvasParticleRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/JsonFields.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace Engine {

CanvasParticleRenderer::CanvasParticleRenderer() { SetRaycastTarget(false); }

void CanvasParticleRenderer::SetSprite(Ref<Sprite> sprite) {
    _sprite = std::move(sprite);
    SetAllDirty();
}

Ref<Texture> CanvasParticleRenderer::MainTexture() const {
    // Without a sprite the quads sample plain white, so the particle colours show unchanged.
    return _sprite ? _sprite->GetTexture() : Ref<Texture>(Texture2D::White());
}

void CanvasParticleRenderer::OnEnable() {
    // Effects made for the world have plain transforms; on the canvas a graphic needs a rectangle.
    if (!dynamic_cast<UI::RectTransform*>(&GetTransform()))
        Owner().AddComponent<UI::RectTransform>().SetSizeDelta({0, 0});
    Graphic::OnEnable();
    if (auto* world = GetComponent<ParticleSystemRenderer>())
        world->SetEnabled(false);
}

void CanvasParticleRenderer::OnDisable() {
    Graphic::OnDisable();
    if (auto* world = OwnerOrNull() ? GetComponent<ParticleSystemRenderer>() : nullptr)
        world->SetEnabled(true);
}

void CanvasParticleRenderer::LateUpdate() {
    auto* system = GetComponent<ParticleSystem>();
    bool has = system && system->ParticleCount() > 0;
    // A still canvas is not rebuilt: only a frame with particles (or the one that lost them) is.
    if (has || _hadParticles)
        SetVerticesDirty();
    // Stored after the test above, so the frame that finds no particles still rebuilds once and
    // wipes the last quads.
    _hadParticles = has;
}

void CanvasParticleRenderer::OnPopulateMesh(UI::UIVertexList& triangles) {
    auto* system = GetComponent<ParticleSystem>();
    if (!system)
        return;
    Engine::Rect uv = _sprite ? _sprite->UvRect() : Engine::Rect(0, 0, 1, 1);
    bool world = system->main.simulationSpace == ParticleSimulationSpace::World;
    Color tint = GetColor();
    for (const auto& p : system->GetParticles()) {
        // World-space particles are brought into the object's space, while local ones are there
        // already. Depth is then dropped to keep the quads in the canvas plane.
        glm::vec3 centre = world ? GetTransform().InverseTransformPoint(p.position) : p.position;
        centre.z = 0;
        float half = system->CurrentSize(p) * 0.5f;
        glm::quat spin = glm::angleAxis(glm::radians(p.rotation), glm::vec3(0, 0, 1));
        // Half-axes of the turned quad. With size 10 and rotation 90, `ax` is (0, 5) and `ay` is
        // (-5, 0), so the first corner lies at (5, -5) from the centre.
        glm::vec3 ax = spin * glm::vec3(half, 0, 0), ay = spin * glm::vec3(0, half, 0);
        Color32 colour = Color32::From(system->CurrentColor(p) * tint);
        UI::AddQuad(triangles, {centre - ax - ay, colour, {uv.XMin(), uv.YMin()}},
                    {centre - ax + ay, colour, {uv.XMin(), uv.YMax()}},
                    {centre + ax + ay, colour, {uv.XMax(), uv.YMax()}},
                    {centre + ax - ay, colour, {uv.XMax(), uv.YMin()}});
    }
}

void CanvasParticleRenderer::Read(TemplateReader& reader) {
    using namespace JsonFields;
    try {
        if (Has(reader, "sprite"))
            SetSprite(RenderAssets::LoadSprite(String(reader, "sprite", "")));
        if (Has(reader, "material"))
            SetMaterial(RenderAssets::ReadMaterial(reader.Json()["material"], reader.Address()));
    } catch (const std::exception& e) {
        // Loader errors go through the reader, so they are reported as failures of the template
        // being read.
        reader.Fail(e.what());
    }
    SetColor(ColorField(reader, "colour", GetColor()));
}

} // namespace Engine
