/*
 * Turns sprites, stencil masks and ground shadows into quads for a DrawList. Each Submit leaves
 * early when there is nothing to draw, otherwise fills vertices and indices through QuadBuilder
 * and adds them with a material, layer, sort key and stencil state. Sprites and masks meet only in
 * the stencil: a mask writes values that a sprite's StencilFor state tests, so the sort key has to
 * bring the mask first. Each Read lets the base class read its fields before its own.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/JsonFields.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <climits>

namespace Engine {

namespace {

/// Masks draw before every sprite of their sorting layer, so the sprites after them see them.
constexpr int MaskOrder = INT_MIN / 2;

// One material per shader name, made on first request and shared by the renderers that start with
// it. The returned reference stays good as the map grows, since unordered_map does not move its
// elements.
const Ref<Material>& DefaultMaterial(const char* shader) {
    static std::unordered_map<std::string, Ref<Material>> defaults;
    auto& m = defaults[shader];
    if (!m)
        m = New<Material>(shader);
    return m;
}

void SubmitQuads(DrawList& list, const std::vector<DynamicVertex>& vertices,
                 const std::vector<uint32_t>& indices, const Ref<Material>& material, int layer, SortKey sort,
                 const StencilState* stencil, const Ref<Texture>& texture) {
    list.AddGeometry(vertices, indices, material, layer, sort, stencil, texture);
}

// The texture is loaded first because the default rectangle is its full size. Errors are thrown to
// the caller, where both Read methods catch them.
Ref<Sprite> ReadSprite(TemplateReader& reader) {
    std::string address = JsonFields::String(reader, "sprite", "");
    auto texture = RenderAssets::LoadTexture(address);
    float ppu = JsonFields::Float(reader, "pixelsPerUnit", 100);
    Rect rect =
        JsonFields::RectField(reader, "rect", Rect(0, 0, float(texture->Width()), float(texture->Height())));
    glm::vec2 pivot = JsonFields::Vec2(reader, "pivot", {0.5f, 0.5f});
    glm::vec4 border = JsonFields::Vec4(reader, "border", glm::vec4(0));
    auto sprite = Sprite::Create(texture, rect, pivot, ppu, border);
    sprite->SetName(address);
    return sprite;
}

} // namespace

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultMaterial("Wrenfold/Sprite")); }

// Sliced and tiled sprites take their extent from _size and only the pivot from the sprite: size
// (4, 2) with a centred pivot gives x -2, y -1, width 4, height 2. With no sprite the rectangle is
// a default one.
Rect SpriteRenderer::LocalRect() const {
    if (!_sprite)
        return {};
    Rect r = _sprite->LocalRect();
    if (_mode == SpriteDrawMode::Simple)
        return r;
    glm::vec2 pivot = _sprite->Pivot();
    return {-pivot.x * _size.x, -pivot.y * _size.y, _size.x, _size.y};
}

BoundingBox SpriteRenderer::Bounds() const {
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    Rect r = LocalRect();
    BoundingBox local = BoundingBox::MinMax({r.XMin(), r.YMin(), 0}, {r.XMax(), r.YMax(), 0});
    return local.Transformed(m);
}

void SpriteRenderer::Submit(DrawList& list, const CameraView&) {
    if (!_sprite || SharedMaterials().empty())
        return;
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // The mirror is multiplied on the right, so it acts in local space before the transform and
    // turns the picture about its pivot, not about the middle of its rectangle.
    if (_flipX || _flipY)
        m = m * glm::scale(glm::mat4(1), glm::vec3(_flipX ? -1 : 1, _flipY ? -1 : 1, 1));
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    QuadBuilder quads(vertices, indices, m);
    Rect uv = _sprite->UvRect();
    Rect r = LocalRect();
    switch (_mode) {
    case SpriteDrawMode::Simple: quads.Quad(r, uv, _color); break;
    case SpriteDrawMode::Sliced: {
        // The borders are needed in two measures, local units for the corners and fractions of the
        // texture for the picture. A left border of 16 pixels at 100 per unit on a texture 64 wide
        // is 0.16 units and 0.25 in texture coordinates.
        glm::vec4 pixels = _sprite->Border();
        float w = float(_sprite->GetTexture()->Width()), h = float(_sprite->GetTexture()->Height());
        quads.Sliced(r, uv, pixels / _sprite->PixelsPerUnit(), pixels / glm::vec4(w, h, w, h), _color);
        break;
    }
    // One tile is the sprite's own size at scale 1, whatever _size is.
    case SpriteDrawMode::Tiled: quads.Tiled(r, uv, _sprite->Size(), _color); break;
    }
    SubmitQuads(list, vertices, indices, SharedMaterials()[0], Layer(), Sort(), SpriteMask::StencilFor(_mask),
                _sprite->GetTexture());
}

void SpriteRenderer::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    using namespace JsonFields;
    // A failed load or a rectangle that Sprite refuses arrives here as an exception and is
    // reported through the reader with its message.
    try {
        if (Has(reader, "sprite"))
            _sprite = ReadSprite(reader);
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    // "colour" wins over "color", and the present value stays when neither is given.
    _color = ColorField(reader, "colour", ColorField(reader, "color", _color));
    _flipX = Bool(reader, "flipX", _flipX);
    _flipY = Bool(reader, "flipY", _flipY);
    // "flip" as a scale: a negative component mirrors that axis.
    glm::vec2 flip = Vec2(reader, "flip", {_flipX ? -1.0f : 1.0f, _flipY ? -1.0f : 1.0f});
    // The fallback for "flip" was built from the two flags, so leaving it out keeps them. When
    // given it overrides both: (-1, 1) sets _flipX and clears _flipY.
    _flipX = flip.x < 0, _flipY = flip.y < 0;
    _size = Vec2(reader, "size", _size);
    // Unlike the fields above, the draw mode and mask interaction fall back to fixed values, not
    // to what the renderer held before.
    _mode = Choice(reader, "drawMode",
                   {{"simple", SpriteDrawMode::Simple},
                    {"sliced", SpriteDrawMode::Sliced},
                    {"tiled", SpriteDrawMode::Tiled}},
                   SpriteDrawMode::Simple);
    _mask = Choice(reader, "maskInteraction",
                   {{"none", SpriteMaskInteraction::None},
                    {"inside", SpriteMaskInteraction::VisibleInsideMask},
                    {"outside", SpriteMaskInteraction::VisibleOutsideMask}},
                   SpriteMaskInteraction::None);
}

SpriteMask::SpriteMask() { SetSharedMaterial(DefaultMaterial("Wrenfold/SpriteMask")); }

// Returns null for a sprite that ignores masks. The other two results point to statics, so they
// stay valid after the call. Where two ranged masks overlap the stencil holds 2, and "1 <= 2"
// still counts as inside.
const StencilState* SpriteMask::StencilFor(SpriteMaskInteraction interaction) {
    // Masks raise the stencil to 1 where they are opaque; GL's test compares the reference
    // with the stored value, so "1 <= stored" is inside and "1 > stored" outside.
    static const StencilState inside{true, 1, 0xFF, 0, CompareFunction::LessEqual};
    static const StencilState outside{true, 1, 0xFF, 0, CompareFunction::Greater};
    switch (interaction) {
    case SpriteMaskInteraction::VisibleInsideMask: return &inside;
    case SpriteMaskInteraction::VisibleOutsideMask: return &outside;
    case SpriteMaskInteraction::None: return nullptr;
    }
    return nullptr;
}

BoundingBox SpriteMask::Bounds() const {
    Rect r = _sprite ? _sprite->LocalRect() : Rect();
    return BoundingBox::MinMax({r.XMin(), r.YMin(), 0}, {r.XMax(), r.YMax(), 0})
        .Transformed(GetTransform().LocalToWorldMatrix());
}

// Without a custom range the mask is drawn once, ahead of its sorting layer. With one it is drawn
// twice, to raise the stencil before the range and to lower it after.
void SpriteMask::Submit(DrawList& list, const CameraView&) {
    if (!_sprite || SharedMaterials().empty())
        return;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    QuadBuilder(vertices, indices, GetTransform().LocalToWorldMatrix())
        .Quad(_sprite->LocalRect(), _sprite->UvRect(), Color(1, 1, 1, 1));
    auto material = GetMaterial();
    // Set on every submit, so a changed _cutoff shows at the next draw.
    material->SetFloat("_Cutoff", _cutoff);
    SortKey key = Sort();
    if (!_customRange) {
        // Replace writes the reference value 1, so overlapping masks of this kind leave 1 and do
        // not add up.
        static const StencilState write{true, 1, 0xFF, 0xFF, CompareFunction::Always, StencilOp::Replace};
        key.sortingOrder = MaskOrder;
        SubmitQuads(list, vertices, indices, material, Layer(), key, &write, _sprite->GetTexture());
        return;
    }
    // The range leaves out _back and includes _front: 2 and 5 cover orders 3, 4 and 5, while equal
    // values cover none.
    if (_front <= _back)
        return;
    // Raised before the first order of the range and lowered again after the last, so the
    // stencil holds this mask only while its own sprites draw; overlapping masks add up.
    static const StencilState raise{
        true, 1, 0xFF, 0xFF, CompareFunction::Always, StencilOp::IncrementSaturate};
    static const StencilState lower{
        true, 1, 0xFF, 0xFF, CompareFunction::Always, StencilOp::DecrementSaturate};
    // The edge value separates draws of equal order: -1 puts the raise ahead of the sprites at the
    // first order, and 1 below puts the lowering behind those at the last.
    key.sortingOrder = _back + 1;
    key.edge = -1;
    SubmitQuads(list, vertices, indices, material, Layer(), key, &raise, _sprite->GetTexture());
    key.sortingOrder = _front;
    key.edge = 1;
    // The same quads, material and cutoff are used as for the raise, so the pixels lowered are the
    // ones that were raised.
    SubmitQuads(list, vertices, indices, material, Layer(), key, &lower, _sprite->GetTexture());
}

void SpriteMask::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    try {
        if (JsonFields::Has(reader, "sprite"))
            _sprite = ReadSprite(reader);
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    _cutoff = JsonFields::Float(reader, "alphaCutoff", _cutoff);
    _customRange = JsonFields::Bool(reader, "customRange", _customRange);
    _front = JsonFields::Int(reader, "frontOrder", _front);
    _back = JsonFields::Int(reader, "backOrder", _back);
}

BlobShadow::BlobShadow() { SetSharedMaterial(DefaultMaterial("Wrenfold/BlobShadow")); }

BoundingBox BlobShadow::Bounds() const {
    glm::vec3 p = GetTransform().Position();
    return {{p.x, _groundHeight, p.z}, {_radius, 0.01f, _radius}};
}

// The corners are worked out in world space, which is why QuadBuilder gets an identity matrix: the
// shadow lies flat at _groundHeight and follows the object's position but not its rotation or
// scale.
void BlobShadow::Submit(DrawList& list, const CameraView&) {
    if (SharedMaterials().empty() || _radius <= 0)
        return;
    glm::vec3 p = GetTransform().Position();
    float height = p.y - _groundHeight;
    // Full strength at or below the ground, falling evenly to 0 at _fadeHeight; a _fadeHeight of 0
    // or less turns fading off. With radius 1, _fadeHeight 4 and the object 1 above the ground,
    // fade is 0.75 and the drawn radius 1.0625.
    float fade = _fadeHeight > 0 ? std::clamp(1.0f - height / _fadeHeight, 0.0f, 1.0f) : 1.0f;
    if (fade <= 0)
        return;
    float r = _radius * (1.0f + 0.25f * (1.0f - fade)); // spreads a little as it fades
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    glm::vec3 corners[4] = {{p.x - r, _groundHeight, p.z - r},
                            {p.x - r, _groundHeight, p.z + r},
                            {p.x + r, _groundHeight, p.z + r},
                            {p.x + r, _groundHeight, p.z - r}};
    // The fade travels as the alpha of the vertex colour, so the material is not touched while
    // drawing.
    QuadBuilder(vertices, indices, glm::mat4(1)).Quad(corners, Rect(0, 0, 1, 1), Color(1, 1, 1, fade));
    SubmitQuads(list, vertices, indices, SharedMaterials()[0], Layer(), Sort(), nullptr, nullptr);
}

// "radius" wins over "size", which is halved: a size of 3 gives a radius of 1.5. With neither, the
// present radius is doubled and halved again and so stays as it was.
void BlobShadow::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    // "size" (across) and "opacity" as the content build writes them, or "radius".
    _radius = JsonFields::Float(reader, "radius", JsonFields::Float(reader, "size", _radius * 2) / 2);
    // Only a template that names an opacity changes the material, and then just the alpha of its
    // main colour.
    if (JsonFields::Has(reader, "opacity")) {
        auto material = GetMaterial();
        material->SetMainColor(material->MainColor().WithAlpha(JsonFields::Float(reader, "opacity", 0.4f)));
    }
    _groundHeight = JsonFields::Float(reader, "groundHeight", _groundHeight);
    _fadeHeight = JsonFields::Float(reader, "fadeHeight", _fadeHeight);
}

} // namespace Engine
