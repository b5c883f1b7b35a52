#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine::UI {

/// Colour and alpha over 0..1, each from its own keys. Blended, the colour runs straight
/// between keys; fixed, each key's colour holds up to and including its time, so two keys make
/// a sharp split. Before the first key and after the last the end keys hold; no keys is white.
struct ColourGradient {
    enum class Mode { Blend, Fixed };
    struct ColourKey {
        float Time = 0;
        Engine::Color Colour{1, 1, 1, 1};
    };
    struct AlphaKey {
        float Time = 0;
        float Alpha = 1;
    };

    Mode GradientMode = Mode::Blend;
    /// In time order.
    std::vector<ColourKey> ColourKeys;
    std::vector<AlphaKey> AlphaKeys;

    Engine::Color Evaluate(float t) const;
};

/// A line of even width through points, drawn on the canvas in its graphic's colour times a
/// gradient along its length. Where the gradient changes the line gets a vertex of its own, so a
/// fixed gradient splits exactly where its key lies.
class UILineRenderer : public Cloneable<UILineRenderer, Graphic> {
public:
    const std::vector<glm::vec3>& Positions() const noexcept { return _positions; }
    void SetPositions(std::vector<glm::vec3> positions);
    int PositionCount() const noexcept { return int(_positions.size()); }
    /// In world space the points are brought into the line's own space when it is built.
    bool UseWorldSpace() const noexcept { return _worldSpace; }
    void SetUseWorldSpace(bool world);
    float Width() const noexcept { return _width; }
    void SetWidth(float width);
    const ColourGradient& Gradient() const noexcept { return _gradient; }
    void SetGradient(ColourGradient gradient);

    /// Every point of the line after the points in world space are brought in, in local space.
    std::vector<glm::vec3> LocalPoints() const;

protected:
    void OnPopulateMesh(UIVertexList& triangles) override;
    void LateUpdate() override;
    void Read(TemplateReader& reader) override;

private:
    std::vector<glm::vec3> _positions;
    bool _worldSpace = false;
    float _width = 5;
    ColourGradient _gradient;
    /// The object's pose when the line was last built from world points.
    glm::mat4 _builtPose{1};
};

} // namespace Engine::UI
