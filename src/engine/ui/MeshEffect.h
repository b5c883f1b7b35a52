#pragma once

#include "engine/render/Color32.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIVertex.h"

#include <glm/vec2.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class Graphic;

/// Changes the triangles of the graphic on its object whenever that graphic rebuilds.
class BaseMeshEffect : public Component {
public:
    virtual void ModifyMesh(UIVertexList& triangles) = 0;
    /// The graphic on the same object, or null.
    Graphic* GetGraphic() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Makes the graphic rebuild so the effect's new settings show.
    void Refresh();
};

/// A copy of the graphic's triangles, offset and coloured, drawn beneath it.
class Shadow : public Cloneable<Shadow, BaseMeshEffect> {
public:
    Engine::Color EffectColor() const noexcept { return _color; }
    void SetEffectColor(Engine::Color color);
    glm::vec2 EffectDistance() const noexcept { return _distance; }
    /// Each component is kept within ±600.
    void SetEffectDistance(glm::vec2 distance);
    /// Multiply the effect's alpha by each vertex's own.
    bool UseGraphicAlpha() const noexcept { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(UIVertexList& triangles) override;

protected:
    void Read(TemplateReader& reader) override;
    /// Appends a copy of triangles [start, end), then moves and colours the originals, so
    /// the copy ends up drawn first.
    void ApplyShadow(UIVertexList& triangles, Color32 colour, size_t start, size_t end, float x,
                     float y) const;
    Color32 EffectColour32() const;

private:
    Engine::Color _color{0, 0, 0, 0.5f};
    glm::vec2 _distance{1, -1};
    bool _useGraphicAlpha = true;
};

/// Four shadows, one towards each diagonal: an outline.
class Outline : public Cloneable<Outline, Shadow> {
public:
    void ModifyMesh(UIVertexList& triangles) override;
};

} // namespace Engine::UI
