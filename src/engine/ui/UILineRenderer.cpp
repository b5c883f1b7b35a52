/*
 * Builds a line through points as a row of quads coloured by a gradient. The setters and Read only
 * mark the vertices dirty; OnPopulateMesh does the work, bringing the points into local space,
 * measuring the line, cutting it at the gradient's keys and adding one quad for each piece.
 * LateUpdate marks the mesh dirty when the object of a world-space line moves, since its local
 * points then change although the stored ones do not.
 */
#include "engine/ui/UILineRenderer.h"

#include "engine/core/Assign.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine::UI {

namespace {

// Finds the first key at or after t and works between it and the one before, so the keys must be
// in time order. With keys of value 1 at 0.2 and 0 at 0.6, t = 0.25 has a share of 0.125 and gives
// 0.875 when blended; fixed, it gives the later key's 0.
template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float t, bool fixed, Value fallback, Value Key::* value) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().Time)
        return keys.front().*value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.Time)
            continue;
        if (fixed)
            return b.*value;
        float span = b.Time - a.Time;
        float share = span > 0 ? (t - a.Time) / span : 1.0f;
        return a.*value + (b.*value - a.*value) * share;
    }
    return keys.back().*value;
}

} // namespace

Engine::Color ColourGradient::Evaluate(float t) const {
    const bool fixed = GradientMode == Mode::Fixed;
    Engine::Color colour = Sample(ColourKeys, t, fixed, Engine::Color(1, 1, 1, 1), &ColourKey::Colour);
    // The alpha of the colour keys is overwritten. With no alpha keys the result is opaque,
    // whatever alpha a colour key holds.
    colour.a = Sample(AlphaKeys, t, fixed, 1.0f, &AlphaKey::Alpha);
    return colour;
}

void UILineRenderer::SetPositions(std::vector<glm::vec3> positions) {
    // Assign tells whether the value differed, so setting the same points again does not cause a
    // rebuild.
    if (!Assign(_positions, std::move(positions)))
        return;
    SetVerticesDirty();
}

void UILineRenderer::SetUseWorldSpace(bool world) {
    if (!Assign(_worldSpace, world))
        return;
    SetVerticesDirty();
}

void UILineRenderer::SetWidth(float width) {
    if (!Assign(_width, width))
        return;
    SetVerticesDirty();
}

void UILineRenderer::SetGradient(ColourGradient gradient) {
    // There is no comparison here, so every call marks the mesh for a rebuild, even with an equal
    // gradient.
    _gradient = std::move(gradient);
    SetVerticesDirty();
}

std::vector<glm::vec3> UILineRenderer::LocalPoints() const {
    if (!_worldSpace)
        return _positions;
    std::vector<glm::vec3> local;
    local.reserve(_positions.size());
    for (const auto& p : _positions)
        local.push_back(GetTransform().InverseTransformPoint(p));
    return local;
}

void UILineRenderer::LateUpdate() {
    // Points in world space stay where they are while the line's object moves.
    if (_worldSpace && GetTransform().LocalToWorldMatrix() != _builtPose) {
        // The pose is remembered so that one move causes one rebuild and an object at rest causes
        // none.
        _builtPose = GetTransform().LocalToWorldMatrix();
        SetVerticesDirty();
    }
}

void UILineRenderer::OnPopulateMesh(UIVertexList& triangles) {
    const auto points = LocalPoints();
    if (points.size() < 2)
        return;
    // The distance along the line of every point, as a share of its length.
    std::vector<float> along(points.size(), 0.0f);
    // Length is measured in x and y only, so two points that differ just in depth add nothing to
    // it.
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(glm::vec2(points[i]), glm::vec2(points[i - 1]));
    const float length = along.back();
    // When all the points share one place there is no direction to draw in, and the division below
    // would be by zero.
    if (length <= 0)
        return;
    // Distances of 0, 30 and 100 become shares of 0, 0.3 and 1, the same scale as the gradient's
    // key times.
    for (float& a : along)
        a /= length;

    // The points again, with one more wherever a key of the gradient falls between two.
    std::vector<float> cuts;
    for (const auto& key : _gradient.ColourKeys)
        cuts.push_back(key.Time);
    for (const auto& key : _gradient.AlphaKeys)
        cuts.push_back(key.Time);
    // Colour and alpha keys are merged, so they must be sorted for the stops inside a segment to
    // come out in order along the line.
    std::sort(cuts.begin(), cuts.end());
    struct Stop {
        glm::vec3 Position;
        float Along;
        glm::vec2 Normal;
    };
    std::vector<Stop> stops;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 direction = glm::vec2(points[i + 1]) - glm::vec2(points[i]);
        float segment = glm::length(direction);
        // A repeated point gives no direction, and dividing by its length would spoil the normal.
        if (segment <= 0)
            continue;
        glm::vec2 normal = glm::vec2(-direction.y, direction.x) / segment;
        // Each segment adds both of its ends with its own normal, so an inner point of the line
        // appears twice, once for each side of the bend.
        stops.push_back({points[i], along[i], normal});
        for (float cut : cuts)
            if (cut > along[i] && cut < along[i + 1]) {
                // The bounds are strict, so a key lying exactly on a point adds no extra stop. In
                // a segment from 0 to 0.5, a cut at 0.2 has a share of 0.4 and lies two fifths of
                // the way along.
                float share = (cut - along[i]) / (along[i + 1] - along[i]);
                stops.push_back({glm::mix(points[i], points[i + 1], share), cut, normal});
            }
        stops.push_back({points[i + 1], along[i + 1], normal});
    }

    const Engine::Color tint = GetColor();
    const float half = _width * 0.5f;
    // The side is -1 or 1 and moves the vertex half the width along the normal. The texture runs
    // with the line's length in u and across its width in v.
    auto vertex = [&](const Stop& stop, float side, float colourAt) {
        Engine::Color c = _gradient.Evaluate(colourAt);
        c = c * tint;
        glm::vec3 offset(stop.Normal * (half * side), 0.0f);
        return UIVertex{stop.Position + offset, Color32::From(c), {stop.Along, side > 0 ? 1.0f : 0.0f}};
    };
    // Each piece is its own quad: a fixed gradient takes the colour of the piece's middle, so
    // the colour changes at a cut and not across it.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const Stop& a = stops[i];
        const Stop& b = stops[i + 1];
        // Two stops in the same place come from a shared point or from a colour and an alpha key
        // at the same time. They enclose no area, so no quad is added.
        if (b.Along <= a.Along && glm::distance(a.Position, b.Position) <= 0)
            continue;
        bool fixed = _gradient.GradientMode == ColourGradient::Mode::Fixed;
        float mid = (a.Along + b.Along) * 0.5f;
        // For a piece from 0.2 to 0.6, a fixed gradient is read at 0.4 for both ends and a blended
        // one at 0.2 and 0.6.
        float atA = fixed ? mid : a.Along, atB = fixed ? mid : b.Along;
        AddQuad(triangles, vertex(a, -1, atA), vertex(a, 1, atA), vertex(b, 1, atB), vertex(b, -1, atB));
    }
}

void UILineRenderer::Read(TemplateReader& reader) {
    using namespace JsonFields;
    SetColor(ColorField(reader, "colour", GetColor()));
    // The fallback is false and not the current value, so a line read from a template takes no
    // raycasts unless the template asks for it.
    SetRaycastTarget(Bool(reader, "raycast", false));
    _width = Float(reader, "width", _width);
    _worldSpace = Bool(reader, "world-space", _worldSpace);
    if (auto it = reader.Json().find("points"); it != reader.Json().end()) {
        if (!it->is_array())
            reader.Fail("\"points\" is a list of [x, y] or [x, y, z]");
        // A given list replaces the old points. Each entry has two or three numbers, and a missing
        // z becomes 0.
        _positions.clear();
        for (const auto& p : *it) {
            if (!p.is_array() || p.size() < 2 || p.size() > 3)
                reader.Fail("\"points\" is a list of [x, y] or [x, y, z]");
            _positions.push_back(
                {p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 0.0f});
        }
    }
    // The width, space and points above were written without their setters, so the rebuild has to
    // be asked for here.
    SetVerticesDirty();
}

} // namespace Engine::UI
