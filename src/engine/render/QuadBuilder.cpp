/*
 * Builds vertex and index lists for textured, coloured quads, either single, nine-sliced or tiled.
 * Sliced and Tiled cut their rectangle into pieces and pass each to the Rect form of Quad, which
 * forwards corners at z = 0 to the corner form. That last one alone appends here, applying the
 * current matrix to positions as they are added, so a later matrix change leaves earlier quads as
 * they were.
 */
#include "engine/render/QuadBuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void QuadBuilder::Quad(const Rect& r, const Rect& uv, const Color& color) {
    glm::vec3 corners[4] = {
        {r.XMin(), r.YMin(), 0}, {r.XMin(), r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.YMin(), 0}};
    Quad(corners, uv, color);
}

void QuadBuilder::Quad(const glm::vec3 (&corners)[4], const Rect& uv, const Color& color) {
    // Taken before the vertices are pushed: with 8 present, the indices become 8, 9, 10 and 8, 10,
    // 11.
    uint32_t base = uint32_t(_vertices.size());
    uint32_t c = PackColor(color);
    glm::vec2 uvs[4] = {
        {uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({glm::vec3(_matrix * glm::vec4(corners[i], 1)), uvs[i], c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        _indices.push_back(base + i);
}

void QuadBuilder::Sliced(const Rect& r, const Rect& uv, glm::vec4 border, glm::vec4 uvBorder,
                         const Color& color, bool fillCenter) {
    float horizontal = border.x + border.z, vertical = border.y + border.w;
    // Borders wider than the rectangle shrink in proportion: 20 and 40 in a width of 30 become 10
    // and 20, and the middle column vanishes. `uvBorder` stays unscaled, so corners show their
    // full texture, squeezed.
    if (horizontal > r.width && horizontal > 0) {
        float k = r.width / horizontal;
        border.x *= k, border.z *= k;
    }
    if (vertical > r.height && vertical > 0) {
        float k = r.height / vertical;
        border.y *= k, border.w *= k;
    }
    float xs[4] = {r.XMin(), r.XMin() + border.x, r.XMax() - border.z, r.XMax()};
    float ys[4] = {r.YMin(), r.YMin() + border.y, r.YMax() - border.w, r.YMax()};
    float us[4] = {uv.XMin(), uv.XMin() + uvBorder.x, uv.XMax() - uvBorder.z, uv.XMax()};
    float vs[4] = {uv.YMin(), uv.YMin() + uvBorder.y, uv.YMax() - uvBorder.w, uv.YMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter)
                continue;
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0)
                continue;
            Quad(Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                 Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]), color);
        }
}

void QuadBuilder::Tiled(const Rect& r, const Rect& uv, glm::vec2 tile, const Color& color) {
    if (tile.x <= 0 || tile.y <= 0)
        return;
    // A limit keeps a tiny tile size from building millions of quads.
    constexpr int MaxTiles = 4096;
    int columns = int(std::ceil(r.width / tile.x)), rows = int(std::ceil(r.height / tile.y));
    if (columns * rows > MaxTiles) {
        // Both sides grow by the square root of the excess: 100 x 100 tiles give k = 1.5625, and
        // so 64 x 64.
        float k = std::sqrt(float(columns * rows) / float(MaxTiles));
        tile *= k;
        columns = int(std::ceil(r.width / tile.x)), rows = int(std::ceil(r.height / tile.y));
    }
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            float x0 = r.XMin() + float(x) * tile.x, y0 = r.YMin() + float(y) * tile.y;
            float x1 = std::min(x0 + tile.x, r.XMax()), y1 = std::min(y0 + tile.y, r.YMax());
            // Edge tiles are cropped, not squeezed: width 25 with tile 10 makes three columns, the
            // last 5 wide showing half the uv width.
            float fu = (x1 - x0) / tile.x, fv = (y1 - y0) / tile.y;
            Quad(Rect::MinMax(x0, y0, x1, y1), Rect(uv.x, uv.y, uv.width * fu, uv.height * fv), color);
        }
}

} // namespace Engine
