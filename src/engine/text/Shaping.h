#pragma once

#include "engine/text/FontFace.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

/// One glyph of a shaped run, in ems (multiply by the font size).
struct ShapedGlyph {
    uint32_t Glyph = 0;
    /// The index of the first code point of the glyph's cluster, in the whole text.
    int Cluster = 0;
    float Advance = 0;
    float OffsetX = 0;
    float OffsetY = 0;
};

/// Shapes `codes[begin, end)` with one face. `language` is a BCP 47 tag ("ja", "ko", "zh",
/// "th"...) that picks regional glyph forms; empty lets the text decide.
std::vector<ShapedGlyph> ShapeRun(const FontFace& face, std::u32string_view codes, int begin, int end,
                                  std::string_view language);

/// A script number for itemising: runs split where it changes. Common and inherited
/// characters (spaces, digits, marks) report -1 and join the run around them.
int ScriptOf(char32_t codePoint);

/// Where a line may break: entry i is set when a break is allowed before code point i.
/// Entry 0 and the entry after a "\n" follow the usual rules; "\n" itself is handled by
/// the caller. Follows the Unicode line-breaking rules with dictionaries for Thai and
/// for Chinese and Japanese.
std::vector<bool> LineBreakOpportunities(std::u32string_view codes, std::string_view language);

/// Whether a code point is white space for wrapping and word counting.
bool IsWhiteSpace(char32_t codePoint);

} // namespace Engine::Text
