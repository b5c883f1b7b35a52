/*
 * Turns sprites and textures into coloured triangles for the canvas and reports the sizes that
 * layout asks for. Setters compare first and mark the graphic dirty on a real change; the mesh is
 * then built in OnPopulateMesh, which picks a path by image type. Simple and linear fills emit one
 * quad, radial fills a triangle fan, and sliced and tiled images go through the shared quad
 * builder, whose indexed output is flattened afterwards. Border, tile and preferred sizes are all
 * divided by PixelsPerUnit, so mesh and layout agree.
 */
#include "engine/ui/Image.h"

#include "engine/core/Assign.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// The lowest byte becomes the first channel and the highest the fourth: 0x80030201 unpacks to 1,
// 2, 3, 128.
Color32 Unpack(uint32_t packed) {
    return {static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
            static_cast<uint8_t>((packed >> 16) & 0xFF), static_cast<uint8_t>(packed >> 24)};
}

/// Expands the indexed quads of the shared quad builder into a triangle list.
void AppendBuilt(UIVertexList& out, const std::vector<DynamicVertex>& vertices,
                 const std::vector<uint32_t>& indices) {
    for (uint32_t index : indices) {
        const DynamicVertex& v = vertices[index];
        out.push_back({v.position, Unpack(v.color), v.uv});
    }
}

// Maps a point to the same relative place in the texture rectangle. The lower bound on the size
// avoids dividing by zero when the rectangle is flat.
glm::vec2 UvAt(const Engine::Rect& rect, const Engine::Rect& uv, glm::vec2 p) {
    glm::vec2 t = (p - rect.Position()) / glm::max(rect.Size(), glm::vec2(1e-6f));
    return uv.Position() + uv.Size() * t;
}

/// The point where a ray from `centre` at `degrees` leaves the rectangle.
glm::vec2 BoundaryHit(const Engine::Rect& rect, glm::vec2 centre, float degrees) {
    // Of the sides the ray heads towards, the nearest one ends it. Directions within 1e-6 of an
    // axis skip the sides parallel to it: at 90 degrees the cosine is a tiny rounding residue, and
    // from a centre on the left edge that would give a distance of 0 and collapse the point onto
    // the centre.
    float radians = glm::radians(degrees);
    glm::vec2 d(std::cos(radians), std::sin(radians));
    float t = 1e30f;
    if (d.x > 1e-6f)
        t = std::min(t, (rect.XMax() - centre.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, (rect.XMin() - centre.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (rect.YMax() - centre.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, (rect.YMin() - centre.y) / d.y);
    // The lower bound stops a ray that starts on the border and points outwards from landing
    // behind its start.
    return centre + d * std::max(t, 0.0f);
}

/// A fan from `centre` over the part of the rectangle swept from `start` by `sweep` degrees
/// (negative: clockwise).
void RadialFill(UIVertexList& out, const Engine::Rect& rect, const Engine::Rect& uv, glm::vec2 centre,
                float start, float sweep, Color32 colour) {
    if (std::abs(sweep) < 1e-4f)
        return;
    // Holds the outline of the fan as pairs of degrees swept so far and point. The two ends come
    // from BoundaryHit, and the corners passed on the way are added so that the outline follows
    // the rectangle instead of cutting across it.
    std::vector<std::pair<float, glm::vec2>> points;
    points.push_back({0, BoundaryHit(rect, centre, start)});
    glm::vec2 corners[4] = {{rect.XMin(), rect.YMin()},
                            {rect.XMax(), rect.YMin()},
                            {rect.XMax(), rect.YMax()},
                            {rect.XMin(), rect.YMax()}};
    for (const auto& corner : corners) {
        glm::vec2 d = corner - centre;
        // A corner the fan turns around has no direction from the centre, so it cannot be an
        // outline point.
        if (glm::length(d) < 1e-5f)
            continue;
        float angle = glm::degrees(std::atan2(d.y, d.x));
        // Progress along the sweep, in its own direction, within one turn.
        float progress = (angle - start) * (sweep < 0 ? -1.0f : 1.0f);
        // The double modulo brings negative values into one turn. For a clockwise sweep of 180
        // from -90 in a square, the corner at 135 gives -225, which becomes 135 and is kept; the
        // one at 45 gives -135, which becomes 225 and lies outside.
        progress = std::fmod(std::fmod(progress, 360.0f) + 360.0f, 360.0f);
        // Corners at either end of the sweep are left out, since the end points already cover them
        // and would produce empty triangles.
        if (progress > 1e-3f && progress < std::abs(sweep) - 1e-3f)
            points.push_back({progress, corner});
    }
    points.push_back({std::abs(sweep), BoundaryHit(rect, centre, start + sweep)});
    // Corners were added in fixed order, so they must be sorted by progress before neighbours can
    // be joined into triangles.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    UIVertex middle{{centre.x, centre.y, 0}, colour, UvAt(rect, uv, centre)};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 a = points[i].second, b = points[i + 1].second;
        out.push_back(middle);
        out.push_back({{a.x, a.y, 0}, colour, UvAt(rect, uv, a)});
        out.push_back({{b.x, b.y, 0}, colour, UvAt(rect, uv, b)});
    }
}

} // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (!Assign(_type, type))
        return;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    if (!Assign(_fillMethod, method))
        return;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so asking for 1.5 on a full image causes no rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fillAmount)
        return;
    _fillAmount = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    if (!Assign(_fillClockwise, clockwise))
        return;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    if (!Assign(_fillOrigin, origin))
        return;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool fill) {
    if (!Assign(_fillCenter, fill))
        return;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
    if (!Assign(_preserveAspect, preserve))
        return;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // The lower bound keeps PixelsPerUnit, which other methods divide by, from reaching zero
    // through the multiplier.
    multiplier = std::max(0.01f, multiplier);
    if (!Assign(_ppuMultiplier, multiplier))
        return;
    // The multiplier changes the minimum and preferred sizes as well as the mesh, so refreshing
    // vertices alone would not do.
    SetAllDirty();
}

// The result is a divisor that turns sprite pixels into canvas units. A sprite at 200 on a canvas
// with reference 100 gives 2, so 64 pixels take 32 units. Without an owner or canvas the reference
// stays 100.
float Image::PixelsPerUnit() const {
    float spritePpu = _sprite ? _sprite->PixelsPerUnit() : 100;
    float reference = 100;
    if (OwnerOrNull())
        if (auto* canvas = GetCanvas())
            reference = canvas->ReferencePixelsPerUnit;
    return spritePpu / reference * _ppuMultiplier;
}

Ref<Texture> Image::MainTexture() const {
    if (_sprite && _sprite->GetTexture())
        return _sprite->GetTexture();
    return Graphic::MainTexture();
}

// A sliced image needs room for its left and right borders; the other types can shrink to nothing.
float Image::MinWidth() const {
    if (!_sprite || _type != Type::Sliced)
        return 0;
    return (_sprite->Border().x + _sprite->Border().z) / PixelsPerUnit();
}
float Image::MinHeight() const {
    if (!_sprite || _type != Type::Sliced)
        return 0;
    return (_sprite->Border().y + _sprite->Border().w) / PixelsPerUnit();
}
float Image::PreferredWidth() const { return _sprite ? _sprite->TextureRect().width / PixelsPerUnit() : 0; }
float Image::PreferredHeight() const { return _sprite ? _sprite->TextureRect().height / PixelsPerUnit() : 0; }

void Image::SetNativeSize() {
    if (!_sprite)
        return;
    auto& rect = Rect();
    // Bringing both anchors together makes the size delta the actual size rather than an offset
    // from the parent's size.
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());
    rect.SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

// Shrinks the rectangle to the sprite's proportions when asked to, and places the spare room by
// the pivot. A 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high, and with a pivot of
// 0.5 it moves up by 25. Empty sizes return early, because the ratios would divide by zero.
Engine::Rect Image::DrawRect() const {
    Engine::Rect r = Rect().GetRect();
    if (!_preserveAspect || !_sprite || (_type != Type::Simple && _type != Type::Filled))
        return r;
    glm::vec2 native = _sprite->TextureRect().Size();
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float spriteRatio = native.x / native.y;
    float rectRatio = r.width / r.height;
    glm::vec2 pivot = Rect().Pivot();
    if (spriteRatio > rectRatio) {
        float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

void Image::Simple(UIVertexList& out, Engine::Rect r, Engine::Rect uv) const {
    AddRectQuad(out, r.Position(), {r.XMax(), r.YMax()}, uv.Position(), {uv.XMax(), uv.YMax()},
                VertexColour());
}

void Image::Filled(UIVertexList& out, Engine::Rect r, Engine::Rect uv) const {
    if (_fillAmount <= 0)
        return;
    Color32 colour = VertexColour();
    switch (_fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
        int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        bool fromEnd = _fillOrigin == 1;
        Engine::Rect part = r, partUv = uv;
        // Rectangle and texture part are cut by the same fraction, so the picture is uncovered
        // rather than squeezed. At 0.25 from the right end, a width of 200 draws 150 to 200 with
        // the last quarter of the texture.
        float size = r.Size()[axis] * _fillAmount, uvSize = uv.Size()[axis] * _fillAmount;
        if (axis == 0) {
            part.x = fromEnd ? r.XMax() - size : r.x;
            part.width = size;
            partUv.x = fromEnd ? uv.XMax() - uvSize : uv.x;
            partUv.width = uvSize;
        } else {
            part.y = fromEnd ? r.YMax() - size : r.y;
            part.height = size;
            partUv.y = fromEnd ? uv.YMax() - uvSize : uv.y;
            partUv.height = uvSize;
        }
        AddRectQuad(out, part.Position(), {part.XMax(), part.YMax()}, partUv.Position(),
                    {partUv.XMax(), partUv.YMax()}, colour);
        return;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360: break;
    }
    // Wraps any origin into 0 to 3 so that it can index the tables below; -1 becomes 3.
    int origin = ((_fillOrigin % 4) + 4) % 4;
    glm::vec2 centre = r.Center();
    float start = 0, total = 360;
    if (_fillMethod == FillMethod::Radial360) {
        // Angles run counter-clockwise from the right, so origins 0 to 3 start at the bottom,
        // right, top and left.
        static constexpr float Starts[] = {-90, 0, 90, 180};
        start = Starts[origin];
    } else if (_fillMethod == FillMethod::Radial180) {
        // The centre sits in the middle of an edge, and the start angle runs along that edge, so a
        // clockwise half turn stays inside the rectangle. From the bottom edge it goes from 180
        // over 90 to 0.
        static constexpr float Starts[] = {180, 90, 0, -90};
        glm::vec2 centres[] = {{r.Center().x, r.YMin()},
                               {r.XMin(), r.Center().y},
                               {r.Center().x, r.YMax()},
                               {r.XMax(), r.Center().y}};
        start = Starts[origin];
        centre = centres[origin];
        total = 180;
    } else {
        // Here the centre is a corner, and the quarter turn runs between its two edges: from the
        // lower left, clockwise goes from 90 to 0.
        static constexpr float Starts[] = {90, 0, -90, 180};
        glm::vec2 centres[] = {
            {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
        start = Starts[origin];
        centre = centres[origin];
        total = 90;
    }
    // Clockwise sweeps run towards smaller angles; counter-clockwise ones start at the far end.
    float sweep = total * _fillAmount;
    if (_fillClockwise)
        RadialFill(out, r, uv, centre, start, -sweep, colour);
    else
        RadialFill(out, r, uv, centre, start - total, sweep, colour);
}

void Image::OnPopulateMesh(UIVertexList& triangles) {
    Engine::Rect r = DrawRect();
    Engine::Rect uv = _sprite ? _sprite->UvRect() : Engine::Rect(0, 0, 1, 1);
    // Without a sprite the type is ignored and the whole rectangle is drawn, even for a partly
    // filled image.
    if (!_sprite || _type == Type::Simple) {
        Simple(triangles, r, uv);
        return;
    }
    if (_type == Type::Filled) {
        Filled(triangles, r, uv);
        return;
    }
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    QuadBuilder builder(vertices, indices, glm::mat4(1));
    float ppu = PixelsPerUnit();
    Engine::Color colour = GetColor();
    if (_type == Type::Sliced) {
        glm::vec4 border = _sprite->Border();
        auto* texture = _sprite->GetTexture().Get();
        // The builder needs the border twice: in canvas units for the positions and as a fraction
        // of the whole texture for the coordinates. A 16-pixel border in a 64-pixel texture is
        // 0.25.
        glm::vec4 uvBorder(border.x / texture->Width(), border.y / texture->Height(),
                           border.z / texture->Width(), border.w / texture->Height());
        builder.Sliced(r, uv, border / ppu, uvBorder, colour, _fillCenter);
    } else {
        builder.Tiled(r, uv, _sprite->TextureRect().Size() / ppu, colour);
    }
    AppendBuilt(triangles, vertices, indices);
}

void RawImage::SetTexture(Ref<Texture> texture) {
    if (texture == _texture)
        return;
    _texture = std::move(texture);
    SetAllDirty();
}

void RawImage::SetUvRect(Engine::Rect rect) {
    if (rect == _uvRect)
        return;
    _uvRect = rect;
    SetVerticesDirty();
}

Ref<Texture> RawImage::MainTexture() const { return _texture ? _texture : Graphic::MainTexture(); }

void RawImage::SetNativeSize() {
    if (!_texture)
        return;
    auto& rect = Rect();
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());
    // Sizes to the part shown: a 256-pixel width with a texture rectangle 0.5 wide gives 128, and
    // one 2 wide gives 512.
    rect.SetSizeDelta({_texture->Width() * _uvRect.width, _texture->Height() * _uvRect.height});
}

void RawImage::OnPopulateMesh(UIVertexList& triangles) {
    Engine::Rect r = Rect().GetRect();
    AddRectQuad(triangles, r.Position(), {r.XMax(), r.YMax()}, _uvRect.Position(),
                {_uvRect.XMax(), _uvRect.YMax()}, VertexColour());
}

} // namespace Engine::UI
