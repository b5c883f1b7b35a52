#pragma once

#include "engine/core/BoundingBox.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

#include "engine/render/Texture.h"
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace Engine {

/// A rectangle of a texture drawn as a picture: where it sits in the texture (pixels), its
/// pivot, how many pixels make one world unit, and the borders that nine-slicing keeps unscaled.
class Sprite : public Object {
public:
    /// `rect` in texture pixels (lower-left origin); `pivot` normalised within it; `border` in
    /// pixels as (left, bottom, right, top). Throws InvalidArgumentError for a rectangle outside
    /// the texture or a non-positive pixels-per-unit.
    static Ref<Sprite> Create(Ref<Texture> texture, const Rect& rect, glm::vec2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100, glm::vec4 border = glm::vec4(0));
    /// The whole texture.
    static Ref<Sprite> Create(Ref<Texture> texture, float pixelsPerUnit = 100);

    Sprite(Ref<Texture> texture, const Rect& rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Ref<Texture>& GetTexture() const { return _texture; }
    const Rect& TextureRect() const { return _rect; }
    glm::vec2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    glm::vec4 Border() const { return _border; }
    /// The rectangle in normalised texture coordinates.
    Rect UvRect() const;
    /// The size in world units at scale 1.
    glm::vec2 Size() const { return _rect.Size() / _pixelsPerUnit; }
    /// The local rectangle at scale 1, placed by the pivot.
    Rect LocalRect() const;
    /// The box of the whole rectangle in local units (z is 0).
    BoundingBox Bounds() const;
    /// Where the sprite's pixels start inside its rectangle; sprites are not packed tightly, so
    /// it is zero.
    glm::vec2 TextureRectOffset() const { return {0, 0}; }

    /// A mesh that covers the sprite's visible pixels, in local units: runs of picture cells
    /// (at most 32 across) that hold a pixel with any alpha. A texture that cannot be read gives
    /// the whole rectangle. Made on first use; shape hit tests walk it.
    const std::vector<glm::vec2>& Vertices() const;
    /// Three indices into Vertices for each triangle.
    const std::vector<uint16_t>& Triangles() const;

    std::string ToString() const override { return _name.empty() ? "Sprite" : _name; }

private:
    std::string _name;
    Ref<Texture> _texture;
    Rect _rect;
    glm::vec2 _pivot;
    float _pixelsPerUnit;
    glm::vec4 _border;
    mutable std::vector<glm::vec2> _vertices;
    mutable std::vector<uint16_t> _triangles;
    mutable bool _meshBuilt = false;

    void BuildMesh() const;
};

} // namespace Engine
