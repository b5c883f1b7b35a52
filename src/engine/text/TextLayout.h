#pragma once

#include "engine/text/FontAsset.h"
#include "engine/text/SpriteSheet.h"

#include "engine/core/Color.h"
#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

enum class HorizontalAlignment { Left, Center, Right };
BOOST_DESCRIBE_ENUM(HorizontalAlignment, Left, Center, Right)
enum class VerticalAlignment { Top, Middle, Bottom };
BOOST_DESCRIBE_ENUM(VerticalAlignment, Top, Middle, Bottom)

/// How to lay a text out. Lengths are layout units (canvas units for the canvas).
struct TextSettings {
    Ref<FontAsset> Font;
    float FontSize = 36;
    /// Finds the largest size between the limits at which the text fits its rectangle.
    bool AutoSize = false;
    float MinFontSize = 18;
    float MaxFontSize = 72;
    Engine::Color Color{1, 1, 1, 1};
    bool Bold = false;
    bool Underline = false;
    bool RichText = true;
    bool WordWrap = true;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    /// Extra space between lines and between characters, in hundredths of an em.
    float LineSpacing = 0;
    float CharacterSpacing = 0;
    /// Extra space after a line that ends a paragraph (a line feed), in hundredths of an em.
    float ParagraphSpacing = 0;
    /// Characters from this index on are laid out but not drawn (a typewriter's limit).
    int MaxVisibleCharacters = INT_MAX;
    /// A BCP 47 tag ("ja", "ko", "zh-Hans", "th", "vi"): regional glyph forms and line breaks.
    std::string Language;
    /// Device pixels per layout unit; glyphs are rasterised at the size they are shown at.
    float PixelScale = 1;
    /// The rectangle to lay out in: lower-left corner and size, y up.
    glm::vec2 RectMin{0, 0};
    glm::vec2 RectSize{0, 0};
    Ref<SpriteSheet> Sprites;
};

/// One character after layout; boxes are the pen box from the font's ascender to its
/// descender, in the rectangle's space.
struct CharacterInfo {
    char32_t Code = 0;
    /// Byte offset in the marked-up text.
    int Source = 0;
    int Line = 0;
    int Link = -1;
    int Sprite = -1;
    float Left = 0, Right = 0;
    float Ascender = 0, Descender = 0, Baseline = 0;
    float Size = 0;
    Engine::Color Color{1, 1, 1, 1};
    /// Drawn: not white space and below the visible-character limit.
    bool IsVisible = false;
    glm::vec2 BottomLeft() const { return {Left, Descender}; }
    glm::vec2 TopRight() const { return {Right, Ascender}; }
    glm::vec2 BottomRight() const { return {Right, Descender}; }
    glm::vec2 TopLeft() const { return {Left, Ascender}; }
};

/// A word is a run of characters between white space.
struct WordInfo {
    int FirstCharacterIndex = 0;
    int LastCharacterIndex = 0;
    int CharacterCount = 0;
};

struct LineInfo {
    int FirstCharacterIndex = 0;
    int LastCharacterIndex = 0;
    int CharacterCount = 0;
    float Ascender = 0, Descender = 0, Baseline = 0;
    /// Left edge and width of the line's ink, without trailing white space.
    float Left = 0, Width = 0;
};

struct LinkInfo {
    std::string Id;
    int FirstCharacterIndex = 0;
    int CharacterCount = 0;
    /// The link's characters as UTF-8.
    std::string Text;
};

/// A textured rectangle to draw. Page >= 0: a glyph atlas page; Sprite >= 0: a picture of
/// the sprite sheet.
struct TextQuad {
    glm::vec2 Min, Max;
    glm::vec2 UvMin, UvMax;
    Engine::Color Color;
    int Page = 0;
    int Sprite = -1;
    int Character = -1;
};

struct TextInfo {
    std::vector<CharacterInfo> Characters;
    std::vector<WordInfo> Words;
    std::vector<LineInfo> Lines;
    std::vector<LinkInfo> Links;
    std::vector<TextQuad> Quads;
    /// The size used, which auto-sizing chose.
    float FontSize = 0;
    /// Width of the widest line and height of all lines.
    glm::vec2 PreferredSize{0, 0};
    /// Characters that no font of the chain has, drawn as missing-glyph boxes.
    int MissingGlyphs = 0;
    /// Taller than the rectangle, or a word wider than it.
    bool Overflows = false;

    /// The link whose characters contain the point, or -1.
    int FindLink(glm::vec2 point) const;
    /// The character whose box contains the point, or -1.
    int FindCharacter(glm::vec2 point) const;
    /// The word whose characters contain the point, or -1.
    int FindWord(glm::vec2 point) const;
};

/// Lays a text out: markup, font fallback, shaping, line breaking, wrapping, alignment,
/// auto-sizing and the quads to draw.
TextInfo LayoutText(std::string_view text, const TextSettings& settings);

} // namespace Engine::Text
