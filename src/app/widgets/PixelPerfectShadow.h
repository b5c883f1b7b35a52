#pragma once

#include "app/text/FontColour.h"

#include "engine/ui/MeshEffect.h"

namespace Client::UiExtensions {

/// A drop shadow of a text or picture in a palette colour (or a colour of its own). Its vertex
/// list comes from a pool, so a rebuild allocates nothing once the pool is warm.
class PixelPerfectShadow : public Engine::Cloneable<PixelPerfectShadow, Engine::UI::Shadow> {
public:
    TeacherPlatform::FontColour Color = static_cast<TeacherPlatform::FontColour>(0);
    bool UseCustomColor = false;
    /// The outline divides its offset by the canvas's scale, so it stays one screen pixel thick.
    bool PixelPerfectEnabled = true;

    /// The colour drawn: the custom one or the palette's, as bytes rounded half to even.
    Engine::Color32 EffectColour() const;
    void ModifyMesh(Engine::UI::UIVertexList& triangles) override;

protected:
    void Read(Engine::TemplateReader& reader) override;
};

/// Four copies of the graphic, one towards each diagonal, drawn beneath it.
class PixelPerfectOutline : public Engine::Cloneable<PixelPerfectOutline, PixelPerfectShadow> {
public:
    void ModifyMesh(Engine::UI::UIVertexList& triangles) override;
};

} // namespace Client::UiExtensions
