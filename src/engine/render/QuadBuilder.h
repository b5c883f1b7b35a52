#pragma once

#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Engine {

/// Builds the quads of pictures into vertex and index lists: plain, nine-sliced and tiled.
/// Rectangles are local (before `matrix`); uv rectangles are normalised texture coordinates.
/// Sprites in the world and images on the canvas share it.
class QuadBuilder {
public:
    QuadBuilder(std::vector<DynamicVertex>& vertices, std::vector<uint32_t>& indices, const glm::mat4& matrix)
        : _vertices(vertices), _indices(indices), _matrix(matrix) {}

    void Quad(const Rect& rect, const Rect& uv, const Color& color);
    /// Four corners in local space, lower-left first going clockwise seen from the front.
    void Quad(const glm::vec3 (&corners)[4], const Rect& uv, const Color& color);

    /// Corners keep their size (`border`, local units, left bottom right top); edges stretch
    /// one way, the centre both. `uvBorder` is the same border in normalised uv. Borders wider
    /// than the rectangle shrink in proportion so the corners never overlap.
    void Sliced(const Rect& rect, const Rect& uv, glm::vec4 border, glm::vec4 uvBorder, const Color& color,
                bool fillCenter = true);

    /// Repeats the picture at `tileSize` across the rectangle, cutting the last row and column.
    void Tiled(const Rect& rect, const Rect& uv, glm::vec2 tileSize, const Color& color);

private:
    std::vector<DynamicVertex>& _vertices;
    std::vector<uint32_t>& _indices;
    glm::mat4 _matrix;
};

} // namespace Engine
