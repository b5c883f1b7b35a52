#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class ParticleSystem;

/// Draws the particle system on its object inside the canvas, batched with the other graphics
/// in hierarchy order (so it shows above what comes before it and below what follows). It
/// takes over from a world particle renderer on the same object while it is enabled.
/// Particles are flat quads in the object's plane, measured in canvas units. They take no taps.
/// An object with a plain transform is given a rectangle (of no size) when the renderer starts.
class CanvasParticleRenderer : public Cloneable<CanvasParticleRenderer, UI::Graphic> {
public:
    CanvasParticleRenderer();

    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite);
    Ref<Texture> MainTexture() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPopulateMesh(UI::UIVertexList& triangles) override;
    void Read(TemplateReader& reader) override;

private:
    Ref<Sprite> _sprite;
    bool _hadParticles = false;
};

} // namespace Engine
