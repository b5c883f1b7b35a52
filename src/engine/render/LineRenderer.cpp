/*
 * Turns lines and trails into camera-facing triangle strips. Both renderers gather world-space
 * points, pass them with a style to BuildRibbon and hand the resulting geometry to the draw list,
 * using their first material. The ribbon depends on the viewer's position, so it is rebuilt at
 * each Submit. A line's points are set or read from the document, while a trail collects its own
 * in LateUpdate and lets them expire.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Errors.h"
#include "engine/render/CameraView.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Created on first use and shared by every line and trail that keeps its default, so a change to
// it shows in all of them.
const Ref<Material>& LineMaterial() {
    static Ref<Material> material;
    if (!material)
        material = New<Material>("Wrenfold/Line");
    return material;
}

// Without points the box has no size and sits at `fallback`. Callers pad by the full larger width
// although the ribbon reaches only half of it to each side, so the box is roomy.
BoundingBox BoxOf(const std::vector<glm::vec3>& points, float pad, glm::vec3 fallback) {
    if (points.empty())
        return {fallback, glm::vec3(0)};
    glm::vec3 lo = points[0], hi = points[0];
    for (const auto& p : points)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    return BoundingBox::MinMax(lo - glm::vec3(pad), hi + glm::vec3(pad));
}

void ReadStyle(TemplateReader& reader, LineStyle& style, bool fadeToEnd) {
    using namespace JsonFields;
    // One "width" and "colour" as the content build writes them; a trail thins and fades out.
    if (Has(reader, "width")) {
        // The short forms are read before the specific ones, which can then override one end. For
        // a trail, "width" 0.4 alone runs from 0.4 to 0; adding "endWidth" 0.1 makes it end at
        // 0.1.
        style.startWidth = Float(reader, "width", style.startWidth);
        style.endWidth = fadeToEnd ? 0.0f : style.startWidth;
    }
    if (Has(reader, "colour")) {
        style.startColor = ColorField(reader, "colour", style.startColor);
        style.endColor = fadeToEnd ? style.startColor.WithAlpha(0) : style.startColor;
    }
    style.startWidth = Float(reader, "startWidth", style.startWidth);
    style.endWidth = Float(reader, "endWidth", style.endWidth);
    style.startColor = ColorField(reader, "startColor", style.startColor);
    style.endColor = ColorField(reader, "endColor", style.endColor);
    style.loop = Bool(reader, "loop", style.loop);
}

} // namespace

void BuildRibbon(std::span<const glm::vec3> points, const LineStyle& style, const glm::vec3& viewer,
                 std::vector<DynamicVertex>& vertices, std::vector<uint32_t>& indices) {
    std::vector<glm::vec3> p(points.begin(), points.end());
    // Closing repeats the first point, so three points become four and give three segments. Two
    // points stay an open line.
    if (style.loop && p.size() > 2)
        p.push_back(p[0]);
    if (p.size() < 2)
        return;
    std::vector<float> along(p.size(), 0.0f);
    // Distance rather than point count drives the blend: points at 0, 1 and 4 along a line get t =
    // 0, 0.25 and 1.
    for (size_t i = 1; i < p.size(); ++i)
        along[i] = along[i - 1] + glm::length(p[i] - p[i - 1]);
    // When all points coincide the length is 0, and dividing by 1 instead keeps t at 0.
    float total = along.back() > 0 ? along.back() : 1.0f;
    // The lists may already hold other geometry, so the new indices start after the vertices
    // present.
    uint32_t base = uint32_t(vertices.size());
    for (size_t i = 0; i < p.size(); ++i) {
        // The direction at a point averages its two segments, so joints do not pinch.
        glm::vec3 prev = i > 0 ? p[i] - p[i - 1] : glm::vec3(0),
                  next = i + 1 < p.size() ? p[i + 1] - p[i] : glm::vec3(0);
        // Both ends of a closed line are the same point. Giving them the same two neighbouring
        // segments makes their directions agree at the seam.
        if (style.loop && p.size() > 2 && (i == 0 || i + 1 == p.size()))
            prev = p[p.size() - 1] - p[p.size() - 2], next = p[1] - p[0];
        // Zero-length segments are left out, since normalizing one would divide by zero.
        glm::vec3 tangent = glm::length(prev) > 0 ? glm::normalize(prev) : glm::vec3(0);
        if (glm::length(next) > 0)
            tangent += glm::normalize(next);
        // The two directions cancel where the line doubles straight back, and both are missing
        // where points coincide; any fixed axis will do then.
        if (glm::length(tangent) < 1e-6f)
            tangent = glm::vec3(1, 0, 0);
        glm::vec3 toViewer = viewer - p[i];
        // Perpendicular to both the line and the view, which turns the ribbon's flat face to the
        // viewer. The product vanishes where the line points straight at the viewer, so the up
        // axis stands in, and the z axis if the line is vertical too.
        glm::vec3 side = glm::cross(tangent, toViewer);
        if (glm::length(side) < 1e-6f)
            side = glm::cross(tangent, glm::vec3(0, 1, 0));
        if (glm::length(side) < 1e-6f)
            side = glm::vec3(0, 0, 1);
        side = glm::normalize(side);
        float t = along[i] / total;
        float half = (style.startWidth + (style.endWidth - style.startWidth) * t) * 0.5f;
        uint32_t color = PackRgba8(LerpColor(style.startColor, style.endColor, t));
        // Each point adds exactly two vertices, at base + 2i and base + 2i + 1; the index loop
        // below relies on this pairing.
        vertices.push_back({p[i] - side * half, {t, 0}, color});
        vertices.push_back({p[i] + side * half, {t, 1}, color});
    }
    for (uint32_t i = 0; i + 1 < uint32_t(p.size()); ++i) {
        uint32_t a = base + i * 2;
        // With base 0, the first segment gives triangles (0, 1, 3) and (0, 3, 2).
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

LineRenderer::LineRenderer() { SetSharedMaterial(LineMaterial()); }

// Replaces an existing position only; the count changes through SetPositions or Read.
void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= PositionCount())
        throw InvalidArgumentError("Line position " + std::to_string(index) + " is outside its " +
                                   std::to_string(PositionCount()) + " positions");
    _positions[size_t(index)] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (_worldSpace)
        return _positions;
    std::vector<glm::vec3> out;
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    // The w of 1 makes the object's translation apply as well as its rotation and scale.
    for (const auto& p : _positions)
        out.push_back(glm::vec3(m * glm::vec4(p, 1)));
    return out;
}

BoundingBox LineRenderer::Bounds() const {
    return BoxOf(WorldPoints(), std::max(_style.startWidth, _style.endWidth), GetTransform().Position());
}

void LineRenderer::Submit(DrawList& list, const CameraView& view) {
    if (SharedMaterials().empty())
        return;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    auto points = WorldPoints();
    BuildRibbon(points, _style, view.position, vertices, indices);
    list.AddGeometry(vertices, indices, SharedMaterials()[0], Layer(), Sort());
}

void LineRenderer::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    ReadStyle(reader, _style, false);
    _worldSpace = JsonFields::Bool(reader, "useWorldSpace", _worldSpace);
    // "points" wins over "positions". With neither, the current positions stay; a list that is
    // found replaces them all.
    auto it = reader.Json().find("points");
    if (it == reader.Json().end())
        it = reader.Json().find("positions");
    if (it != reader.Json().end()) {
        if (!it->is_array())
            reader.Fail("\"points\" is a list of [x, y, z]");
        _positions.clear();
        for (const auto& p : *it) {
            if (!p.is_array() || p.size() != 3)
                reader.Fail("\"points\" is a list of [x, y, z]");
            _positions.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
    }
}

TrailRenderer::TrailRenderer() { SetSharedMaterial(LineMaterial()); }

void TrailRenderer::LateUpdate() {
    double now = Engine::Time::TimeSinceStart();
    // Runs before the emitting check, so a trail that has stopped emitting still fades away. New
    // points go to the back, which keeps the list ordered from oldest to newest.
    std::erase_if(_points, [&](const Point& p) { return now - p.born > _time; });
    if (!_emitting)
        return;
    glm::vec3 here = GetTransform().Position();
    if (_points.empty() || glm::length(here - _points.back().position) >= _minDistance)
        _points.push_back({here, now});
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    // Otherwise a trail enabled again elsewhere could stretch back to where it was disabled.
    _points.clear();
}

BoundingBox TrailRenderer::Bounds() const {
    std::vector<glm::vec3> points;
    for (const auto& p : _points)
        points.push_back(p.position);
    return BoxOf(points, std::max(_style.startWidth, _style.endWidth), GetTransform().Position());
}

void TrailRenderer::Submit(DrawList& list, const CameraView& view) {
    if (SharedMaterials().empty() || _points.empty())
        return;
    // Newest first, reaching to the object itself, so the trail never lags behind it.
    std::vector<glm::vec3> points{GetTransform().Position()};
    // A point just dropped usually lies where the object still is; skipping it avoids a
    // zero-length segment.
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
        if (glm::length(it->position - points.back()) > 1e-5f)
            points.push_back(it->position);
    LineStyle style = _style;
    // A loop set in the style would join the oldest point back to the object.
    style.loop = false;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    BuildRibbon(points, style, view.position, vertices, indices);
    list.AddGeometry(vertices, indices, SharedMaterials()[0], Layer(), Sort());
}

void TrailRenderer::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    // Passing true makes the short "width" and "colour" taper to zero width and zero alpha at the
    // oldest end.
    ReadStyle(reader, _style, true);
    _time = JsonFields::Float(reader, "time", _time);
    _minDistance = JsonFields::Float(reader, "minVertexDistance", _minDistance);
    _emitting = JsonFields::Bool(reader, "emitting", _emitting);
}

} // namespace Engine
