#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UILineRenderer.h"

#include "framework/flow/Coroutine.h"

#include <array>
#include <vector>

namespace Engine::UI {
class RectTransform;
}

namespace Client::UiExtensions {

class BezierCurve;

/// A wavy line across its rectangle: a smooth curve whose key points zig-zag between the bottom
/// and the top edge, with the children of "Content" placed at even steps along it. The part
/// already travelled shows in the secondary colour, the rest in the main one, and the split can
/// glide from child to child. A copy of itself, wider and plain, can draw its outline.
class CurveCreator : public Engine::Cloneable<CurveCreator, Engine::Component> {
public:
    int NumPoints = 3;
    float SmoothnessFactor = 0.5f;
    int NumLineSegments = 100;
    float LineWidth = 5;
    float OutlineWidth = 10;
    bool IsOutlineOnly = false;
    Engine::Color LineColor{0.36f, 0.62f, 0.95f, 1};
    Engine::Color SecondaryLineColor{1.0f, 0.76f, 0.2f, 1};
    Engine::Color OutlineColor{1, 1, 1, 1};
    bool DisableAfterStart = false;
    Engine::Weak<CurveCreator> OutlineCurve;

    /// The curve parameter of each placed child, by child index; grows ten at a time.
    std::vector<float> Times = std::vector<float>(10, 0.0f);

    BezierCurve& Bezier();
    Engine::UI::RectTransform& RectTransform() const;
    Engine::UI::UILineRenderer& LineRenderer();
    /// The "Content" child, or null.
    Engine::SceneObject* ContentParent() const;

    /// Curve, line, placement and outline, from the rectangle as it is now.
    void Rebuild();
    void PlaceObjects();
    /// The secondary colour up to `position`, blending into the main one over a hundredth.
    void SetGradient(float position);
    /// The secondary colour up to `time` and the main colour after it, with a sharp split.
    void SetGradientPosition(float time);
    /// Glides the split to `finishOffset` short of child `index`, after `initialDelay` seconds
    /// and over `duration` seconds, then sets it at the child. The children must be placed.
    Engine::Ref<Tech::Flow::Coroutine> DoLine(int index, float finishOffset, float initialDelay,
                                              float duration);
    /// Makes the outline copy, unless one exists.
    void CreateOutline();

    void UpdateNumBezierPoints();
    void SetSmoothness(float smoothness);
    void UpdateLine();
    void UpdateOutline();
    void UpdateTimes(int index, float time);
    int GradientIndex() const noexcept { return _gradientIndex; }
    const Engine::UI::ColourGradient& CurrentGradient() const noexcept { return _gradient; }

protected:
    void Start() override;
    void Update() override;
    void Read(Engine::TemplateReader& reader) override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;

private:
    Tech::Flow::Routine SetGradientTween(float position, float finishPositionOffset, float initialDelay,
                                         float duration);

    int _gradientIndex = 0;
    std::array<glm::vec3, 4> _fourCorners{};
    Engine::UI::ColourGradient _gradient;
    std::vector<Engine::Ref<Tech::Flow::Coroutine>> _glides;
};

} // namespace Client::UiExtensions
