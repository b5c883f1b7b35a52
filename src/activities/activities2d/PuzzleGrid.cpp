/*
 * Lays out a board of equal cells by arithmetic from its bottom-left corner, finds the cell under
 * a point and draws the borders. The lookup and the lines use the same corner and cell sizes, so
 * they agree as long as the pieces and the lines' parent share one space. Line objects are
 * remembered as they are made, which lets the whole set be shown or hidden later.
 */
#include "activities/activities2d/PuzzleGrid.h"

#include "app/services/Layers.h"

#include "engine/core/Format.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::Activities2D::Jigsaw {

namespace {
/// The line's look: unlit, so it draws in its own colour over the pictures.
constexpr const char* LineShader = "Wrenfold/UnlitTransparent";
} // namespace

std::string PuzzleCoordinate::ToString() const { return Engine::Format("({0}, {1})", X, Y); }

Grid::Grid(float pieceWidth, float pieceHeight, float startX, float startY, int32_t columns, int32_t rows)
    : _pieceWidth(pieceWidth), _pieceHeight(pieceHeight), _left(startX), _bottom(startY), _columns(columns),
      _rows(rows) {}

SnapData Grid::GetSnapData(const glm::vec3& position) const {
    const float halfWidth = _pieceWidth / 2, halfHeight = _pieceHeight / 2;
    // With 2 by 2 cells from (0, 0) and two columns, the point (2, 1) fits columns 0 and 1; column
    // 0 is tried first, so it snaps to (1, 1) in cell (0, 0).
    for (int32_t i = 0; i < _columns; ++i)
        for (int32_t j = 0; j < _rows; ++j) {
            const float cx = _left + _pieceWidth * float(i) + halfWidth;
            const float cy = _bottom + _pieceHeight * float(j) + halfHeight;
            if (cx - halfWidth <= position.x && position.x <= cx + halfWidth &&
                cy - halfHeight <= position.y && position.y <= cy + halfHeight)
                return {glm::vec3(cx, cy, 0), {i, j}};
        }
    // A miss keeps the point's own z, while a hit sets z to 0; the coordinate tells the two apart.
    return {position, PuzzleCoordinate::None()};
}

void Grid::GenerateLines(Engine::SceneObject& parent, std::optional<int> renderQueue, float width) {
    const float across = _pieceWidth * float(_columns), height = _pieceHeight * float(_rows);
    auto add = [&](const std::string& name, glm::vec3 from, glm::vec3 to) {
        auto& line = CreateLine(parent, name, {from, to}, width);
        // CreateLine gives each line a material of its own, so the queue set here touches no other
        // line.
        if (renderQueue)
            if (auto material = line.SharedMaterial())
                material->SetRenderQueue(*renderQueue);
        _lines.emplace_back(&line);
    };
    // One more line than there are columns, to close the far edge: 3 columns of width 2 from 0
    // give x = 0, 2, 4 and 6.
    for (int32_t i = 0; i <= _columns; ++i) {
        const float x = _left + _pieceWidth * float(i);
        add(Engine::Format("X_{0}", i), {x, _bottom, 0}, {x, _bottom + height, 0});
    }
    for (int32_t j = 0; j <= _rows; ++j) {
        const float y = _bottom + _pieceHeight * float(j);
        add(Engine::Format("Y_{0}", j), {_left, y, 0}, {_left + across, y, 0});
    }
}

void Grid::SetActive(bool active) {
    // A destroyed line stays in the list, so each one is checked before its owner is used.
    for (const auto& line : _lines)
        if (line && !line->IsDestroyed())
            line->Owner().SetActive(active);
}

Engine::LineRenderer& Grid::CreateLine(Engine::SceneObject& parent, const std::string& lineName,
                                       const std::vector<glm::vec3>& points, float width) {
    auto created = Engine::SceneObject::Create("GridLine_" + lineName, &parent);
    auto& object = *created;
    object.SetLayer(static_cast<int>(Client::Layers::N2DActivities));
    auto& line = object.AddComponent<Engine::LineRenderer>();
    line.Style().startWidth = line.Style().endWidth = width;
    line.Style().startColor = line.Style().endColor = Engine::Color(0, 0, 0, 1);
    // The points are read in the line object's own space, so the lines follow the parent when it
    // moves or scales.
    line.SetUseWorldSpace(false);
    line.SetMaterial(Engine::New<Engine::Material>(LineShader));
    line.SetPositions(points);
    return line;
}

} // namespace Client::Activities::Activities2D::Jigsaw
