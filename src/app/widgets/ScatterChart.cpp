/*
 * Draws point series as quads and keeps the title and legend texts in step with them. Setters that
 * alter the drawing mark the vertices dirty, and those that alter wording call RefreshTexts;
 * adding or deleting a series does both. OnPopulateMesh then rebuilds the whole mesh, placing the
 * points through ToLocal.
 */
#include "app/widgets/ScatterChart.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdio>

namespace Client::UiExtensions {

using Engine::UI::UIVertex;
using Engine::UI::UIVertexList;

namespace {
/// A quad along the segment from a to b, `width` thick.
void AddSegment(UIVertexList& out, glm::vec2 a, glm::vec2 b, float width, Engine::Color32 colour) {
    glm::vec2 along = b - a;
    float length = glm::length(along);
    // Two equal points have no direction, and dividing by their length would fail.
    if (length <= 0)
        return;
    // The perpendicular is scaled to half the width, so the quad is centred on the segment: from
    // (0,0) to (10,0) at width 2 it spans y from -1 to 1.
    glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width / 2);
    Engine::UI::AddQuad(out, {{a.x - side.x, a.y - side.y, 0}, colour, {0, 0}},
                        {{a.x + side.x, a.y + side.y, 0}, colour, {0, 1}},
                        {{b.x + side.x, b.y + side.y, 0}, colour, {1, 1}},
                        {{b.x - side.x, b.y - side.y, 0}, colour, {1, 0}});
}

// Gives the colour in the form the legend's rich text tag takes, leaving alpha out. Adding a half
// before the cut rounds to the nearest byte, so 0.5 becomes 128, written 80.
std::string Hex(Engine::Color colour) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(colour.r), byte(colour.g), byte(colour.b));
    return text;
}
} // namespace

// Only the mesh depends on the range; no text shows it, so the texts are left alone.
void ScatterChart::SetYRange(float min, float max) {
    _yMin = min;
    _yMax = max;
    SetVerticesDirty();
}

void ScatterChart::SetXMax(float max) {
    _xMax = max;
    SetVerticesDirty();
}

void ScatterChart::DeleteSeries() {
    if (_series.empty())
        return;
    _series.erase(_series.begin());
    SetVerticesDirty();
    RefreshTexts();
}

void ScatterChart::AddSeries(Series series) {
    _series.push_back(std::move(series));
    SetVerticesDirty();
    RefreshTexts();
}

void ScatterChart::SetShowLegend(bool show) {
    _showLegend = show;
    RefreshTexts();
}

void ScatterChart::SetTitle(const std::string& title) {
    _title = title;
    RefreshTexts();
}

// Gives null both when no child has the name and when the child carries no text, so a template may
// leave either text out.
Engine::UI::UIText* ScatterChart::Child(const char* name) const {
    auto* found = GetTransform().Find(name);
    return found ? found->Owner().GetComponent<Engine::UI::UIText>() : nullptr;
}

void ScatterChart::RefreshTexts() {
    // Without an owner there are no children to search. The values stay in the members, and a
    // later refresh shows them.
    if (!OwnerOrNull())
        return;
    if (auto* title = Child("Title"))
        title->SetText(_title);
    if (auto* legend = Child("Legend")) {
        // Without rich text the colour tags below would show as plain characters.
        legend->SetRichText(true);
        std::string lines;
        // A hidden legend still has its text set, to an empty string, which clears the names shown
        // before.
        if (_showLegend)
            for (const auto& series : _series)
                lines += (lines.empty() ? "" : "\n") + std::string("<color=") + Hex(series.PointColour) +
                         ">■</color> " + series.Name;
        legend->SetText(lines);
    }
}

// With an x maximum of 10, x = 5 falls halfway across; with y from -1 to 1, y = 0 falls halfway
// up. A maximum not above zero puts every point at the left edge, and an empty y range puts them
// at mid-height, which avoids dividing by zero. Points beyond the range are not clamped and land
// outside the rectangle.
glm::vec2 ScatterChart::ToLocal(glm::vec2 point) const {
    Engine::Rect rect = Rect().GetRect();
    float x = _xMax > 0 ? point.x / _xMax : 0;
    float y = _yMax > _yMin ? (point.y - _yMin) / (_yMax - _yMin) : 0.5f;
    return {rect.x + rect.width * x, rect.y + rect.height * y};
}

// Quads are added from back to front: board, frame, zero line, then the series in order, so a
// later series covers an earlier one.
void ScatterChart::OnPopulateMesh(UIVertexList& triangles) {
    triangles.clear();
    Engine::Rect rect = Rect().GetRect();
    const Engine::Color32 axis = Engine::Color32::From(AxisColour);
    glm::vec2 lowerLeft{rect.x, rect.y}, upperRight{rect.x + rect.width, rect.y + rect.height};
    if (Background.a > 0)
        Engine::UI::AddRectQuad(triangles, lowerLeft - glm::vec2(BackgroundPadding.x, BackgroundPadding.y),
                                upperRight + glm::vec2(BackgroundPadding.z, BackgroundPadding.w), {0, 0},
                                {1, 1}, Engine::Color32::From(Background));
    // The frame, and the line where the values change sign.
    AddSegment(triangles, lowerLeft, {lowerLeft.x, upperRight.y}, 2, axis);
    AddSegment(triangles, lowerLeft, {upperRight.x, lowerLeft.y}, 2, axis);
    // The zero line is drawn only when zero lies strictly inside the range; at either end it would
    // fall on the rectangle's edge.
    if (_yMin < 0 && _yMax > 0) {
        float zero = ToLocal({0, 0}).y;
        AddSegment(triangles, {lowerLeft.x, zero}, {upperRight.x, zero}, 1.5f, axis);
    }
    for (const auto& series : _series) {
        const Engine::Color32 colour = Engine::Color32::From(series.PointColour);
        // Starting at 1 gives each point a predecessor, and a series of one point or none draws no
        // line.
        if (series.ShowLines)
            for (size_t i = 1; i < series.Points.size(); ++i)
                AddSegment(triangles, ToLocal(series.Points[i - 1]), ToLocal(series.Points[i]), LineWidth,
                           colour);
        // The squares follow their own series' lines so that they lie on top of them.
        const float h = PointSize / 2;
        for (const auto& point : series.Points) {
            glm::vec2 at = ToLocal(point);
            Engine::UI::AddRectQuad(triangles, at - glm::vec2(h), at + glm::vec2(h), {0, 0}, {1, 1}, colour);
        }
    }
}

// Reads only the looks; the series, ranges and texts come through the setters. Raycasts fall back
// to off instead of to the present setting.
void ScatterChart::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    SetColor(ColorField(reader, "colour", GetColor()));
    SetRaycastTarget(Bool(reader, "raycast", false));
    PointSize = Float(reader, "point-size", PointSize);
    LineWidth = Float(reader, "line-width", LineWidth);
    AxisColour = ColorField(reader, "axis-colour", AxisColour);
    Background = ColorField(reader, "background", Background);
    BackgroundPadding = Vec4(reader, "background-padding", BackgroundPadding);
}

} // namespace Client::UiExtensions
