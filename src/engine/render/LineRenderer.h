#pragma once

#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

/// A ribbon through points that always faces the camera, its width and colour blended from
/// start to end along its length. Lines and trails share it.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;
};

/// Appends the ribbon of `points` (world space) seen from `viewer` to vertex and index lists;
/// uv runs 0..1 along the length (u) and across (v).
void BuildRibbon(std::span<const glm::vec3> points, const LineStyle& style, const glm::vec3& viewer,
                 std::vector<DynamicVertex>& vertices, std::vector<uint32_t>& indices);

/// Draws a line through its positions, in world space or in its object's space.
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    LineRenderer();

    const std::vector<glm::vec3>& Positions() const { return _positions; }
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    int PositionCount() const { return int(_positions.size()); }
    void SetPosition(int index, const glm::vec3& position);
    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool world) { _worldSpace = world; }
    LineStyle& Style() { return _style; }
    const LineStyle& Style() const { return _style; }

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

protected:
    void Read(TemplateReader& reader) override;

private:
    std::vector<glm::vec3> WorldPoints() const;

    std::vector<glm::vec3> _positions;
    bool _worldSpace = true;
    LineStyle _style;
};

/// Leaves a fading ribbon behind its moving object: a point is added each late update once the
/// object has moved `MinVertexDistance`, and dropped after `Time` seconds. The start of the
/// style is the newest end.
class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    TrailRenderer();

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float MinVertexDistance() const { return _minDistance; }
    void SetMinVertexDistance(float distance) { _minDistance = distance; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    LineStyle& Style() { return _style; }
    const LineStyle& Style() const { return _style; }
    /// Forgets every point (after a jump, say).
    void Clear() { _points.clear(); }
    int PositionCount() const { return int(_points.size()); }

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    std::vector<Point> _points;
    float _time = 1;
    float _minDistance = 0.1f;
    bool _emitting = true;
    LineStyle _style{0.2f, 0.0f, Color::White(), Color(1, 1, 1, 0), false};
};

} // namespace Engine
