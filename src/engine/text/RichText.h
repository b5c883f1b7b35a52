#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

/// A length in a tag: "4em", "10%", "12" or "12px".
struct TagLength {
    enum class Unit { Units, Em, Percent };
    float Value = 0;
    Unit Kind = Unit::Units;
    /// In layout units, for a font size and (for percentages) a width.
    float Resolve(float fontSize, float width) const {
        return Kind == Unit::Em ? Value * fontSize : Kind == Unit::Percent ? Value * width / 100.0f : Value;
    }
};

/// The look of one character after the markup around it.
struct CharStyle {
    Engine::Color Color{1, 1, 1, 1};
    float Size = 36;
    bool Bold = false;
    bool Underline = false;
    /// Index into ParsedText::Links, or -1.
    int Link = -1;
    /// Index into the sprite sheet, or -1 for a character; SpriteName when given by name.
    int Sprite = -1;
    std::string SpriteName;
    /// Raise of the baseline, in layout units.
    float VOffset = 0;
    bool HasIndent = false;
    TagLength Indent;
};

struct LinkSpan {
    std::string Id;
};

/// Text with its markup taken out: one style per code point. `Source` holds each code
/// point's byte offset in the marked-up text. Line breaks (from "\n" or <br>) are "\n".
struct ParsedText {
    std::u32string Codes;
    std::vector<CharStyle> Styles;
    std::vector<int> Source;
    std::vector<LinkSpan> Links;
};

/// Reads the markup: <b> <u> <color=#RRGGBB[AA]|name> <#RRGGBBAA> <size=N|N%|Nem|+N|-N>
/// <link=id> <sprite=N> <sprite index=N> <sprite name="x"> <voffset=L> <indent=L> <br>,
/// each with its closing tag. A tag that is not one of these, or is malformed, stays in the
/// text as written. With `richText` false nothing is read as markup.
ParsedText ParseRichText(std::string_view text, const CharStyle& base, bool richText = true);

/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; false when unreadable.
bool ParseColour(std::string_view text, Engine::Color& colour);

/// The markup with its tags taken out, as plain UTF-8.
std::string StripRichText(std::string_view text);

} // namespace Engine::Text
