#pragma once

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::Activities::Activities2D::Jigsaw {

/// A cell of a picture puzzle: the column from 0 at the left and the row from 0 at the bottom.
/// (-1, -1) is no cell.
struct PuzzleCoordinate {
    int32_t X = 0;
    int32_t Y = 0;

    static constexpr PuzzleCoordinate None() { return {-1, -1}; }
    bool operator==(const PuzzleCoordinate&) const = default;
    /// "(X, Y)".
    std::string ToString() const;
};

/// Where a dropped piece goes: the centre of the cell under it, or where it was when it lies on
/// no cell.
struct SnapData {
    glm::vec3 Position{0.0f};
    PuzzleCoordinate Coordinate = PuzzleCoordinate::None();
};

/// The board of a picture puzzle: equal cells in columns and rows over a rectangle whose
/// bottom-left corner is given, in the space of the pieces tested against it. It holds no
/// pieces; it finds the cell under a point and draws the cell borders.
class Grid {
public:
    Grid(float pieceWidth, float pieceHeight, float startX, float startY, int32_t columns, int32_t rows);

    float PieceWidth() const noexcept { return _pieceWidth; }
    float PieceHeight() const noexcept { return _pieceHeight; }
    float Left() const noexcept { return _left; }
    float Bottom() const noexcept { return _bottom; }
    int32_t Columns() const noexcept { return _columns; }
    int32_t Rows() const noexcept { return _rows; }

    /// The first cell, column by column and in each column row by row, whose box holds the point
    /// (edges included, z not looked at): a point on a shared border takes the lower column, then
    /// the lower row. Outside every cell the point stays as it is.
    SnapData GetSnapData(const glm::vec3& position) const;

    /// The width of a border line, world units.
    static constexpr float LineWidth = 0.01f;

    /// Thin black lines on every cell border ("X_0".."X_columns", "Y_0".."Y_rows"), drawn below
    /// `parent` on the 2D layer; another call draws another set. A board seen from far away
    /// draws them wider, so that they stay more than a pixel across.
    void GenerateLines(Engine::SceneObject& parent, std::optional<int> renderQueue = std::nullopt,
                       float width = LineWidth);
    /// Shows or hides every line drawn so far.
    void SetActive(bool active);
    const std::vector<Engine::Ref<Engine::LineRenderer>>& Lines() const noexcept { return _lines; }

    /// One line object "GridLine_<name>" below `parent` through the points, in order.
    static Engine::LineRenderer& CreateLine(Engine::SceneObject& parent, const std::string& lineName,
                                            const std::vector<glm::vec3>& points, float width = LineWidth);

private:
    float _pieceWidth;
    float _pieceHeight;
    float _left;
    float _bottom;
    int32_t _columns;
    int32_t _rows;
    std::vector<Engine::Ref<Engine::LineRenderer>> _lines;
};

} // namespace Client::Activities::Activities2D::Jigsaw
