#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <glm/vec4.hpp>

#include <string>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

/// Text on the canvas: rich-text markup, wrapping, auto-sizing, a visible-character limit and
/// the layout information (characters, words, lines, links) of what it shows. Glyphs are
/// rasterised at the pixel size the canvas shows them at, so they are sharp at any scale.
class UIText : public Cloneable<UIText, Graphic>, public ILayoutElement {
public:
    UIText();

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text);

    const Ref<Text::FontAsset>& Font() const noexcept { return _settings.Font; }
    void SetFont(Ref<Text::FontAsset> font);

    /// The size in use: the fitted size while auto-sizing is on.
    float FontSize() const;
    void SetFontSize(float size);
    bool EnableAutoSizing() const noexcept { return _settings.AutoSize; }
    void SetEnableAutoSizing(bool enable);
    float FontSizeMin() const noexcept { return _settings.MinFontSize; }
    void SetFontSizeMin(float size);
    float FontSizeMax() const noexcept { return _settings.MaxFontSize; }
    void SetFontSizeMax(float size);

    bool Bold() const noexcept { return _settings.Bold; }
    void SetBold(bool bold);
    bool Underline() const noexcept { return _settings.Underline; }
    void SetUnderline(bool underline);
    bool RichText() const noexcept { return _settings.RichText; }
    void SetRichText(bool rich);
    bool WordWrap() const noexcept { return _settings.WordWrap; }
    void SetWordWrap(bool wrap);
    Text::HorizontalAlignment HorizontalAlignment() const noexcept { return _settings.Horizontal; }
    Text::VerticalAlignment VerticalAlignment() const noexcept { return _settings.Vertical; }
    void SetAlignment(Text::HorizontalAlignment horizontal, Text::VerticalAlignment vertical);
    /// Hundredths of an em.
    float LineSpacing() const noexcept { return _settings.LineSpacing; }
    void SetLineSpacing(float spacing);
    float CharacterSpacing() const noexcept { return _settings.CharacterSpacing; }
    void SetCharacterSpacing(float spacing);
    /// Extra space after each paragraph, in hundredths of an em.
    float ParagraphSpacing() const noexcept { return _settings.ParagraphSpacing; }
    void SetParagraphSpacing(float spacing);
    /// Space kept clear inside the rectangle: left, top, right, bottom, in canvas units.
    const glm::vec4& Margins() const noexcept { return _margins; }
    void SetMargins(const glm::vec4& margins);
    int MaxVisibleCharacters() const noexcept { return _settings.MaxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count);
    const std::string& Language() const noexcept { return _settings.Language; }
    void SetLanguage(std::string language);
    const Ref<Text::SpriteSheet>& SpriteAsset() const noexcept { return _settings.Sprites; }
    void SetSpriteAsset(Ref<Text::SpriteSheet> sheet);
    /// The localisation key a template gives; the application fills the text from it.
    std::string LocalisationKey;
    /// Kept for styles that set them; kerning always follows the font and padding is built in.
    bool EnableKerning = true;
    bool ExtraPadding = false;

    /// The layout of the current text and rectangle, laid out now when anything changed.
    const Text::TextInfo& TextInfo();
    /// Lays out and rebuilds the triangles now instead of at the next canvas update.
    void ForceMeshUpdate();
    bool IsTextOverflowing();
    /// The size the text would take without wrapping (width) and at the current width (height).
    glm::vec2 GetPreferredValues();

    /// The link under a screen point, or -1.
    int FindIntersectingLink(glm::vec2 screenPoint, const EventCamera* camera);

    Ref<Texture> MainTexture() const override;
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

protected:
    void Read(TemplateReader& reader) override;
    void OnPopulateMesh(UIVertexList& triangles) override;
    /// Device pixels per canvas unit where this text is shown.
    float PixelScale() const;

private:
    void Changed(bool layout);
    Text::TextSettings CurrentSettings() const;

    std::string _text;
    Text::TextSettings _settings;
    glm::vec4 _margins{0, 0, 0, 0};
    Text::TextInfo _info;
    bool _infoDirty = true;
    uint64_t _infoRect = 0;
    float _infoScale = 0;
    Engine::Color _infoColour{};
};

/// The engine's basic text: the canvas text without markup.
class PlainText : public Cloneable<PlainText, UIText> {
public:
    PlainText() { SetRichText(false); }
};

/// The pages of the shared glyph atlas as textures, uploaded again when glyphs were added.
class GlyphTextures {
public:
    static Ref<Texture> Page(int index);
    /// Uploads every page that changed since the last call.
    static void Sync();
};

} // namespace Engine::UI
