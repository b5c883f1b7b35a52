/*
 * Describes a rectangle of a texture and derives its other forms from it: texture coordinates, a
 * local rectangle placed by the pivot, and a mesh of the covered cells. The constructor rejects a
 * missing texture, a bad scale or a rectangle outside the texture, so the divisions in the other
 * methods have non-zero divisors. The mesh is built on the first call to Vertices or Triangles and
 * kept.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Sprite::Sprite(Ref<Texture> texture, const Rect& rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit),
      _border(border) {
    if (!_texture)
        throw InvalidArgumentError("A sprite needs a texture");
    if (pixelsPerUnit <= 0)
        throw InvalidArgumentError(Format("A sprite needs positive pixels per unit, not {0}", pixelsPerUnit));
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.XMax() > float(_texture->Width()) || rect.YMax() > float(_texture->Height()))
        throw InvalidArgumentError(
            Format("The sprite rectangle ({0}, {1}, {2}, {3}) lies outside texture \"{4}\"", rect.x, rect.y,
                   rect.width, rect.height, _texture->ToString()));
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, const Rect& rect, glm::vec2 pivot, float pixelsPerUnit,
                           glm::vec4 border) {
    return New<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, float pixelsPerUnit) {
    if (!texture)
        throw InvalidArgumentError("A sprite needs a texture");
    // The size is read before std::move hands the texture on, since the pointer may be empty
    // afterwards.
    Rect whole(0, 0, float(texture->Width()), float(texture->Height()));
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::UvRect() const {
    float w = float(_texture->Width()), h = float(_texture->Height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

// The pivot lands on the local origin: 200 by 100 pixels at 100 per unit with pivot (0.5, 0) gives
// x -1, y 0, width 2, height 1.
Rect Sprite::LocalRect() const {
    glm::vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

BoundingBox Sprite::Bounds() const {
    Rect local = LocalRect();
    return BoundingBox::MinMax({local.XMin(), local.YMin(), 0}, {local.XMax(), local.YMax(), 0});
}

const std::vector<glm::vec2>& Sprite::Vertices() const {
    BuildMesh();
    return _vertices;
}

const std::vector<uint16_t>& Sprite::Triangles() const {
    BuildMesh();
    return _triangles;
}

void Sprite::BuildMesh() const {
    if (_meshBuilt)
        return;
    _meshBuilt = true;
    Rect local = LocalRect();
    auto quad = [&](float x0, float y0, float x1, float y1) {
        // In pixels of the rectangle, turned into local units.
        auto at = [&](float x, float y) {
            return glm::vec2(local.x + x / _pixelsPerUnit, local.y + y / _pixelsPerUnit);
        };
        // 16-bit indices are enough: at most 32 rows of 16 separate runs make 512 quads, or 2048
        // vertices.
        auto first = uint16_t(_vertices.size());
        _vertices.push_back(at(x0, y0));
        _vertices.push_back(at(x0, y1));
        _vertices.push_back(at(x1, y1));
        _vertices.push_back(at(x1, y0));
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            _triangles.push_back(uint16_t(first + i));
    };
    auto* image = dynamic_cast<const Texture2D*>(_texture.Get());
    if (!image || !image->IsReadable()) {
        quad(0, 0, _rect.width, _rect.height);
        return;
    }
    int x0 = int(_rect.x), y0 = int(_rect.y);
    int width = std::max(1, int(_rect.width)), height = std::max(1, int(_rect.height));
    // The cell size makes the longer side at most 32 cells: 100 by 40 pixels gives cells of 4, so
    // 25 columns and 10 rows.
    int cell = std::max(1, int(std::ceil(float(std::max(width, height)) / 32.0f)));
    int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    // One pixel with alpha above 0 is enough to cover a cell. The std::min limits stop a cut-off
    // last cell from reading beyond the rectangle.
    auto covered = [&](int column, int row) {
        for (int y = row * cell; y < std::min(height, (row + 1) * cell); ++y)
            for (int x = column * cell; x < std::min(width, (column + 1) * cell); ++x)
                if (image->GetPixel32(x0 + x, y0 + y).a > 0)
                    return true;
        return false;
    };
    for (int row = 0; row < rows; ++row) {
        int column = 0;
        while (column < columns) {
            if (!covered(column, row)) {
                ++column;
                continue;
            }
            // Neighbouring covered cells in a row merge into one quad: cells 3 to 6 at 4 pixels
            // each span x from 12 to 28. Rows are not merged with each other.
            int start = column;
            while (column < columns && covered(column, row))
                ++column;
            quad(float(start * cell), float(row * cell), float(std::min(width, column * cell)),
                 float(std::min(height, (row + 1) * cell)));
        }
    }
}

} // namespace Engine
