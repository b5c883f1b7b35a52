/*
 * Lays out text and turns it into textured quads on the canvas. The setters store a setting and
 * call Changed, which drops the cached layout and asks for a redraw; TextInfo lays the text out
 * again when something it depends on has changed. OnPopulateMesh then puts the first atlas page's
 * glyphs in the main mesh and the other pages and sprites in extra parts. All texts share one set
 * of page textures, which GlyphTextures::Sync brings up to date with the glyph atlas and which
 * must run after layout, since layout may add glyphs.
 */
#include "engine/ui/UIText.h"

#include "engine/core/Assign.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontStore.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <cmath>

namespace Engine::UI {

namespace {
// One atlas page on the graphics side. Comparing Revision with the atlas's own shows whether the
// page must be sent again; 0 means it was never sent.
struct PageTexture {
    Ref<Texture2D> Texture;
    uint64_t Revision = 0;
    /// The page's rows that had stopped changing when it was last sent.
    int FinalRows = 0;
};
struct Pages {
    uint64_t generation = 0;
    std::vector<PageTexture> pages;
};
// The reset is registered once, on first use, and puts back an empty set, so the textures are made
// afresh by the next Sync.
Pages& ThePages() {
    static Pages pages;
    static bool registered = [] {
        StaticReset::Register("Engine::UI::GlyphTextures", [] { pages = Pages(); });
        return true;
    }();
    (void)registered;
    return pages;
}
} // namespace

void GlyphTextures::Sync() {
    auto& atlas = Text::GlyphAtlas::Shared();
    auto& state = ThePages();
    // A new generation means the atlas has started over, so the textures and revisions kept here
    // no longer match its pages and are all dropped.
    if (state.generation != atlas.Generation()) {
        state.pages.clear();
        state.generation = atlas.Generation();
    }
    const auto& pages = atlas.Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        // Pages are matched by index. A new one starts at revision 0, which sends it whole the
        // first time.
        if (i >= state.pages.size()) {
            auto texture =
                New<Texture2D>(Text::GlyphAtlas::PageSize, Text::GlyphAtlas::PageSize, TextureFormat::Alpha8);
            texture->SetName("Glyph atlas " + std::to_string(i));
            state.pages.push_back({texture, 0});
        }
        auto& page = state.pages[i];
        const auto& source = pages[i];
        if (page.Revision != source.Revision) {
            // Only the rows that may have changed since the page was last sent go again: new
            // glyphs land on the shelf being filled or below it, in clear pixels no glyph drawn
            // so far samples.
            constexpr size_t Row = Text::GlyphAtlas::PageSize;
            // With 40 final rows and 64 used ones, rows 40 to 63 are sent: 24 rows, starting 40 *
            // Row bytes into the page.
            int from = page.FinalRows, to = source.UsedRows;
            // Having no rows to send counts as sent. A page never sent before, or a texture that
            // refuses the rows, falls through to the whole upload below.
            bool sent =
                page.Revision != 0 &&
                (from >= to ||
                 page.Texture->UploadRows(
                     from, to - from,
                     std::span(source.Alpha).subspan(size_t(from) * Row, size_t(to - from) * Row), true));
            if (!sent) {
                // The atlas keeps the page's pixels, so the texture gives up its copy once
                // uploaded and takes the whole page again when it cannot take rows.
                if (!page.Texture->IsReadable())
                    page.Texture->Reinitialize(Text::GlyphAtlas::PageSize, Text::GlyphAtlas::PageSize);
                page.Texture->SetPixelData(0, 0, Text::GlyphAtlas::PageSize, Text::GlyphAtlas::PageSize,
                                           source.Alpha);
                page.Texture->Apply(false, true);
            }
            // Recorded after the upload, so the next one starts at the first row that could still
            // change now.
            page.Revision = source.Revision;
            page.FinalRows = source.FinalRows;
        }
    }
}

// Syncing first makes a page the atlas has just added available at once. An index out of range
// gets a white texture and not null.
Ref<Texture> GlyphTextures::Page(int index) {
    Sync();
    auto& pages = ThePages().pages;
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return Texture2D::White();
    return pages[index].Texture;
}

UIText::UIText() {
    _settings.FontSize = 36;
    _settings.MinFontSize = 18;
    _settings.MaxFontSize = 72;
}

// The cached layout is always dropped. The layout flag is for changes that can alter the preferred
// size; underline, alignment and the visible character count pass false and so do not disturb the
// surrounding layout.
void UIText::Changed(bool layout) {
    _infoDirty = true;
    SetVerticesDirty();
    if (layout)
        SetLayoutDirty();
}

void UIText::SetText(std::string text) {
    if (Assign(_text, std::move(text)))
        Changed(true);
}

void UIText::SetFont(Ref<Text::FontAsset> font) {
    if (Assign(_settings.Font, std::move(font)))
        Changed(true);
}

// With auto-sizing the answer is the size that was fitted, not the one that was set. A stale
// layout is redone on the spot, and the const is cast away because TextInfo fills the cache.
float UIText::FontSize() const {
    if (_settings.AutoSize && !_infoDirty)
        return _info.FontSize;
    if (_settings.AutoSize) {
        auto* self = const_cast<UIText*>(this);
        return self->TextInfo().FontSize;
    }
    return _settings.FontSize;
}

void UIText::SetFontSize(float size) {
    if (Assign(_settings.FontSize, size))
        Changed(true);
}

void UIText::SetEnableAutoSizing(bool enable) {
    if (Assign(_settings.AutoSize, enable))
        Changed(true);
}
void UIText::SetFontSizeMin(float size) {
    if (Assign(_settings.MinFontSize, size))
        Changed(true);
}
void UIText::SetFontSizeMax(float size) {
    if (Assign(_settings.MaxFontSize, size))
        Changed(true);
}
void UIText::SetBold(bool bold) {
    if (Assign(_settings.Bold, bold))
        Changed(true);
}
void UIText::SetUnderline(bool underline) {
    if (Assign(_settings.Underline, underline))
        Changed(false);
}
void UIText::SetRichText(bool rich) {
    if (Assign(_settings.RichText, rich))
        Changed(true);
}
void UIText::SetWordWrap(bool wrap) {
    if (Assign(_settings.WordWrap, wrap))
        Changed(true);
}
void UIText::SetAlignment(Text::HorizontalAlignment horizontal, Text::VerticalAlignment vertical) {
    // Both parts are compared together so that changing the two at once causes one change and not
    // two.
    if (horizontal == _settings.Horizontal && vertical == _settings.Vertical)
        return;
    _settings.Horizontal = horizontal;
    _settings.Vertical = vertical;
    Changed(false);
}
void UIText::SetLineSpacing(float spacing) {
    if (Assign(_settings.LineSpacing, spacing))
        Changed(true);
}
void UIText::SetCharacterSpacing(float spacing) {
    if (Assign(_settings.CharacterSpacing, spacing))
        Changed(true);
}
void UIText::SetParagraphSpacing(float spacing) {
    if (Assign(_settings.ParagraphSpacing, spacing))
        Changed(true);
}
void UIText::SetMargins(const glm::vec4& margins) {
    if (Assign(_margins, margins))
        Changed(true);
}
void UIText::SetMaxVisibleCharacters(int count) {
    if (Assign(_settings.MaxVisibleCharacters, count))
        Changed(false);
}
void UIText::SetLanguage(std::string language) {
    if (Assign(_settings.Language, std::move(language)))
        Changed(true);
}
void UIText::SetSpriteAsset(Ref<Text::SpriteSheet> sheet) {
    if (Assign(_settings.Sprites, std::move(sheet)))
        Changed(true);
}

float UIText::PixelScale() const {
    // A text without an owner or a canvas has nothing to scale by and is laid out at 1.
    Canvas* canvas = OwnerOrNull() ? GetCanvas() : nullptr;
    if (!canvas)
        return 1;
    Canvas& root = canvas->RootCanvas();
    // The text's scale is taken relative to the root canvas, whose own scale is held above zero
    // for the division. A text twice the root's scale, on a canvas with a scale factor of 1.5,
    // gives 3.
    float relative =
        GetTransform().LossyScale().x / std::max(1e-6f, std::abs(root.GetTransform().LossyScale().x));
    float scale = root.ScaleFactor() * std::abs(relative);
    // World canvases have no pixel grid of their own: draw at a comfortable density.
    if (root.GetRenderMode() == RenderMode::WorldSpace)
        scale = std::max(scale, 2.0f);
    // The bounds keep very small or very large scales from asking for glyphs of extreme size: 0.1
    // becomes 0.25 and 20 becomes 8.
    return std::clamp(scale, 0.25f, 8.0f);
}

Text::TextSettings UIText::CurrentSettings() const {
    // Works on a copy, so the default font, rectangle and colour filled in below do not end up in
    // the stored settings, and a text without a font still has none.
    Text::TextSettings settings = _settings;
    if (!settings.Font)
        settings.Font = Text::FontStore::Load("Andika");
    Engine::Rect r = Rect().GetRect();
    // Margins are left, top, right, bottom in x, y, z, w, and the rectangle's minimum is its lower
    // left corner. A 200 by 50 rectangle with margins of 10, 5, 10, 5 starts 10 right and 5 up and
    // measures 180 by 40. Margins larger than the rectangle give a size of 0, not a negative one.
    settings.RectMin = r.Position() + glm::vec2(_margins.x, _margins.w);
    settings.RectSize =
        glm::max(r.Size() - glm::vec2(_margins.x + _margins.z, _margins.y + _margins.w), glm::vec2(0));
    settings.Color = GetColor();
    settings.PixelScale = PixelScale();
    return settings;
}

// The rectangle, scale and colour are compared on each call because they can change without
// Changed being called. The result refers to the cached member, so the next layout overwrites what
// a caller holds.
const Text::TextInfo& UIText::TextInfo() {
    float scale = PixelScale();
    // The glyphs carry the colour they were laid out in: a new colour (a fade) lays them out again.
    if (_infoDirty || _infoRect != Rect().RectVersion() || _infoScale != scale || _infoColour != GetColor()) {
        _info = Text::LayoutText(_text, CurrentSettings());
        _infoDirty = false;
        _infoRect = Rect().RectVersion();
        _infoScale = scale;
        _infoColour = GetColor();
    }
    return _info;
}

// Drops the cache even if nothing changed and rebuilds at once, for callers that need the mesh now
// and not at the next redraw.
void UIText::ForceMeshUpdate() {
    _infoDirty = true;
    SetVerticesDirty();
    Rebuild();
}

bool UIText::IsTextOverflowing() { return TextInfo().Overflows; }

glm::vec2 UIText::GetPreferredValues() {
    auto settings = CurrentSettings();
    // Auto-sizing is turned off and the size fixed at the current one, so that both measurements
    // below use the same font size.
    settings.AutoSize = false;
    settings.FontSize = FontSize();
    auto unwrapped = settings;
    unwrapped.WordWrap = false;
    // The width is measured without wrapping, as the text would like to run; the height is
    // measured with the text's own wrapping in its present rectangle. Each call therefore lays the
    // text out twice.
    float width = Text::LayoutText(_text, unwrapped).PreferredSize.x;
    float height = Text::LayoutText(_text, settings).PreferredSize.y;
    return {width, height};
}

// The const is cast away because asking for the font size may refresh the cached layout.
float UIText::PreferredWidth() const { return const_cast<UIText*>(this)->GetPreferredValues().x; }
float UIText::PreferredHeight() const { return const_cast<UIText*>(this)->GetPreferredValues().y; }

int UIText::FindIntersectingLink(glm::vec2 screenPoint, const EventCamera* camera) {
    auto local = ScreenPointToLocalPoint(Rect(), screenPoint, camera);
    // A screen point that cannot be brought into the rectangle's space hits no link.
    if (!local)
        return -1;
    return TextInfo().FindLink(*local);
}

Ref<Texture> UIText::MainTexture() const { return GlyphTextures::Page(0); }

void UIText::OnPopulateMesh(UIVertexList& triangles) {
    const auto& info = TextInfo();
    // Comes after TextInfo, so glyphs which that layout has just added reach the textures before
    // they are drawn.
    GlyphTextures::Sync();
    std::vector<CanvasRenderer::Part> parts;
    // Finds the part for a texture or starts one, so quads with the same texture share a part. The
    // result points into the vector and holds only until the next call, which may move the parts.
    auto partFor = [&](Ref<Texture> texture) -> UIVertexList& {
        for (auto& part : parts) {
            if (part.Texture == texture)
                return part.Triangles;
        }
        parts.push_back({std::move(texture), {}});
        return parts.back().Triangles;
    };
    Ref<Texture> spriteTexture; // the picture sprites' part, once one is met
    for (const auto& quad : info.Quads) {
        Color32 colour = Color32::From(quad.Color);
        UIVertexList* target = &triangles;
        if (quad.Sprite >= 0) {
            // The sheet's texture is looked up once, at the first sprite. Without a usable sheet
            // the sprites are drawn as white boxes.
            if (!spriteTexture) {
                auto sheet = _settings.Sprites ? Cast<Texture>(_settings.Sprites->Texture) : nullptr;
                spriteTexture = sheet ? sheet : Ref<Texture>(Texture2D::White());
            }
            target = &partFor(spriteTexture);
            // Sprites keep their own colours and take only alpha, from the quad and from the text,
            // so they fade together with the words.
            colour = Color32::From(Engine::Color(1, 1, 1, quad.Color.a * GetColor().a));
        } else if (quad.Page != 0) {
            target = &partFor(GlyphTextures::Page(quad.Page));
        }
        AddRectQuad(*target, quad.Min, quad.Max, quad.UvMin, quad.UvMax, colour);
    }
    // Letters on the atlas's later pages (a fallback font's, often) take the text's shadow or
    // outline as the first page's do; the picture sprites among the words do not.
    for (auto& part : parts)
        if (part.Texture != spriteTexture)
            ApplyMeshEffects(part.Triangles);
    // Handed over even when empty, so that parts of an earlier build do not outlive the text that
    // needed them.
    Renderer().SetExtraParts(std::move(parts));
}

} // namespace Engine::UI
