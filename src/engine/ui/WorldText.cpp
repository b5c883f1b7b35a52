/*
 * Lays out text in a rectangle in the world and submits its glyphs as textured quads for a camera.
 * The setters only store a value and mark the layout stale; the work waits until LayoutAt is asked
 * for a result. Submit finds how many pixels a world unit covers in the given view and draws the
 * layout for that scale. Drawing and queries share one cached layout, so cameras needing different
 * scales replace each other's result.
 */
#include "engine/ui/WorldText.h"

#include "engine/core/Assign.h"
#include "engine/render/CameraView.h"
#include "engine/render/JsonFields.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/text/FontStore.h"
#include "engine/ui/UIText.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine::UI {

// Font sizes are in world units, hence the small numbers. Submit draws nothing without a material,
// so one is set here.
WorldText::WorldText() {
    _settings.FontSize = 0.5f;
    _settings.MinFontSize = 0.1f;
    _settings.MaxFontSize = 2;
    SetSharedMaterial(New<Material>("Wrenfold/Sprite"));
}

void WorldText::SetText(std::string text) {
    if (Assign(_text, std::move(text)))
        _dirty = true;
}
void WorldText::SetFont(Ref<Text::FontAsset> font) {
    if (Assign(_settings.Font, std::move(font)))
        _dirty = true;
}
void WorldText::SetFontSize(float size) {
    if (Assign(_settings.FontSize, size))
        _dirty = true;
}
void WorldText::SetAutoSizing(bool enable, float minSize, float maxSize) {
    // Stored in separate steps because || between the calls would stop at the first true one and
    // leave the other values unset.
    const bool switched = Assign(_settings.AutoSize, enable);
    const bool least = Assign(_settings.MinFontSize, minSize);
    const bool most = Assign(_settings.MaxFontSize, maxSize);
    if (switched || least || most)
        _dirty = true;
}
void WorldText::SetColor(Engine::Color color) {
    if (Assign(_settings.Color, color))
        _dirty = true;
}
void WorldText::SetAlignment(Text::HorizontalAlignment horizontal, Text::VerticalAlignment vertical) {
    const bool across = Assign(_settings.Horizontal, horizontal);
    const bool down = Assign(_settings.Vertical, vertical);
    if (across || down)
        _dirty = true;
}
void WorldText::SetWordWrap(bool wrap) {
    if (Assign(_settings.WordWrap, wrap))
        _dirty = true;
}
void WorldText::SetRichText(bool rich) {
    if (Assign(_settings.RichText, rich))
        _dirty = true;
}
void WorldText::SetMaxVisibleCharacters(int count) {
    if (Assign(_settings.MaxVisibleCharacters, count))
        _dirty = true;
}
void WorldText::SetLanguage(std::string language) {
    if (Assign(_settings.Language, std::move(language)))
        _dirty = true;
}
void WorldText::SetSize(glm::vec2 size) {
    if (Assign(_size, size))
        _dirty = true;
}
void WorldText::SetPivot(glm::vec2 pivot) {
    if (Assign(_pivot, pivot))
        _dirty = true;
}

const Text::TextInfo& WorldText::LayoutAt(float pixelScale) {
    // A glyph is rasterised at most this tall: nearer than that the text is scaled up, for a
    // bigger one would fill the glyph atlas with pages of one text's letters.
    constexpr float MaxGlyphPixels = 256;
    // The fitted size is known only after layout, so auto-sizing is capped by its upper limit: a
    // maximum of 2 allows 128 pixels per unit, while a fixed size of 0.5 allows 512.
    float largest =
        _settings.AutoSize ? std::max(_settings.MaxFontSize, _settings.FontSize) : _settings.FontSize;
    pixelScale = std::min(pixelScale, MaxGlyphPixels / std::max(largest, 1e-3f));
    // Sizes on screen change smoothly; steps of an eighth of an octave keep glyphs sharp
    // without rasterising anew for every small zoom.
    float step = std::exp2(std::round(std::log2(std::max(pixelScale, 1.0f)) * 8) / 8);
    // At 100 pixels per unit, log2 times 8 is about 53.15, which rounds to 53 and gives a step
    // near 98.7. Scales that round to the same step reuse the layout.
    if (_dirty || step != _laidOutScale) {
        // The fallback font goes into a copy, so Font() keeps reporting what was set.
        Text::TextSettings settings = _settings;
        if (!settings.Font)
            settings.Font = Text::FontStore::Load("Andika");
        // Size 4 by 1 with pivot 0.5, 0.5 starts at -2, -0.5, which puts the pivot at the object's
        // origin.
        settings.RectMin = -_pivot * _size;
        settings.RectSize = _size;
        settings.PixelScale = step;
        _info = Text::LayoutText(_text, settings);
        _dirty = false;
        _laidOutScale = step;
    }
    // The reference is to the cached layout, which a later call overwrites when the step or a
    // setting has changed.
    return _info;
}

// Asks for the scale last used, so a query does not undo the layout made for drawing; 64 serves
// until there has been one.
const Text::TextInfo& WorldText::TextInfo() { return LayoutAt(_laidOutScale > 0 ? _laidOutScale : 64); }

float WorldText::FontSize() { return _settings.AutoSize ? TextInfo().FontSize : _settings.FontSize; }

// Covers the layout rectangle, not the glyphs, so it needs no layout and the outline does not
// widen it.
BoundingBox WorldText::Bounds() const {
    glm::vec2 min = -_pivot * _size, max = min + _size;
    BoundingBox box = BoundingBox::MinMax({min.x, min.y, 0}, {max.x, max.y, 0});
    return box.Transformed(GetTransform().LocalToWorldMatrix());
}

void WorldText::Submit(DrawList& list, const CameraView& view) {
    if (SharedMaterials().empty())
        return;
    // Pixels one world unit covers at the text's distance, on a target as tall as the screen.
    const Transform& transform = GetTransform();
    float height = float(RenderTarget::ScreenHeight() > 0 ? RenderTarget::ScreenHeight() : 784);
    if (view.target)
        height = float(view.target->Height());
    height *= view.viewport.height;
    // Measured along the view direction, not straight to the camera, so text keeps its scale when
    // it moves sideways across the view.
    float depth = glm::dot(transform.Position() - view.position, view.Forward());
    // Text behind the camera, or nearer than what it draws, is not seen.
    if (!view.orthographic && depth < view.nearClip)
        return;
    float distance = std::max(0.01f, depth);
    // With a 60 degree field of view at distance 10, about 11.55 units are visible; over 1080
    // pixels that is about 93.5 pixels per unit.
    float visible = view.orthographic ? 2 * view.orthographicSize
                                      : 2 * distance * std::tan(glm::radians(view.fieldOfView) * 0.5f);
    float unitsToPixels = height / std::max(visible, 1e-4f) * std::abs(transform.LossyScale().y);
    const auto& info = LayoutAt(unitsToPixels);
    // Must follow LayoutAt, which may have added glyphs to the atlas, and precede the drawing of
    // its pages.
    GlyphTextures::Sync();
    glm::mat4 m = transform.LocalToWorldMatrix();
    auto submitPage = [&](int page, const Ref<Texture>& texture) {
        std::vector<DynamicVertex> vertices;
        std::vector<uint32_t> indices;
        QuadBuilder quads(vertices, indices, m);
        glm::vec2 offsets[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        // Four diagonally shifted copies form the border. They are added before the page's glyphs
        // so that the letters go over them, and their alpha is multiplied by the glyph's, so faded
        // text has a faded outline.
        if (OutlineWidth > 0) {
            for (const auto& offset : offsets)
                for (const auto& q : info.Quads)
                    if (q.Page == page)
                        quads.Quad(Rect::MinMax(
                                       q.Min.x + offset.x * OutlineWidth, q.Min.y + offset.y * OutlineWidth,
                                       q.Max.x + offset.x * OutlineWidth, q.Max.y + offset.y * OutlineWidth),
                                   Rect::MinMax(q.UvMin.x, q.UvMin.y, q.UvMax.x, q.UvMax.y),
                                   OutlineColor.WithAlpha(OutlineColor.a * q.Color.a));
        }
        for (const auto& q : info.Quads)
            if (q.Page == page)
                quads.Quad(Rect::MinMax(q.Min.x, q.Min.y, q.Max.x, q.Max.y),
                           Rect::MinMax(q.UvMin.x, q.UvMin.y, q.UvMax.x, q.UvMax.y), q.Color);
        if (!indices.empty())
            list.AddGeometry(vertices, indices, SharedMaterials()[0], Layer(), Sort(), nullptr, texture);
    };
    int pages = 1;
    // Quads on pages 0 and 2 give three rounds; the one for page 1 finds no quads and submits
    // nothing.
    for (const auto& q : info.Quads)
        pages = std::max(pages, q.Page + 1);
    for (int page = 0; page < pages; ++page)
        submitPage(page, GlyphTextures::Page(page));
}

// Current values serve as defaults, so an absent key usually leaves its setting alone. Alignment
// differs: without "align" it becomes centred, and the vertical one is set to the middle in either
// case.
void WorldText::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    SetText(JsonFields::String(reader, "text", _text));
    SetFontSize(JsonFields::Float(reader, "size", _settings.FontSize));
    SetColor(JsonFields::ColorField(reader, "colour", _settings.Color));
    if (JsonFields::Has(reader, "font"))
        SetFont(Text::FontStore::Load(JsonFields::String(reader, "font", "Andika")));
    SetAlignment(JsonFields::Choice(reader, "align",
                                    {{"left", Text::HorizontalAlignment::Left},
                                     {"centre", Text::HorizontalAlignment::Center},
                                     {"right", Text::HorizontalAlignment::Right}},
                                    Text::HorizontalAlignment::Center),
                 Text::VerticalAlignment::Middle);
    OutlineWidth = JsonFields::Float(reader, "outline", OutlineWidth);
    // The rectangle the text is laid out in, in world units: wrapped lines stay inside its
    // width, and an auto-sized text shrinks until it fits it.
    SetSize(JsonFields::Vec2(reader, "box", _size));
    SetWordWrap(JsonFields::Bool(reader, "wrap", _settings.WordWrap));
    // The pair is minimum, then maximum. The key switches auto-sizing on; its absence does not
    // switch it off.
    if (JsonFields::Has(reader, "auto-size")) {
        glm::vec2 limits =
            JsonFields::Vec2(reader, "auto-size", {_settings.MinFontSize, _settings.MaxFontSize});
        SetAutoSizing(true, limits.x, limits.y);
    }
}

} // namespace Engine::UI
