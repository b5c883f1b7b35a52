/*
 * Wraps HarfBuzz and ICU for the text layout: turning code points into glyphs, sorting characters
 * by script and finding where lines may break. Indexes passed in and out count code points of the
 * whole text, so results can be used directly on per-character arrays. No state is kept between
 * calls.
 */
#include "engine/text/Shaping.h"

#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>

namespace Engine::Text {

std::vector<ShapedGlyph> ShapeRun(const FontFace& face, std::u32string_view codes, int begin, int end,
                                  std::string_view language) {
    std::vector<ShapedGlyph> glyphs;
    if (end <= begin)
        return glyphs;
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text goes in as context so that joining and marks see their neighbours.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codes.data()),
                        static_cast<int>(codes.size()), static_cast<unsigned>(begin), end - begin);
    // Marks keep a cluster of their own at this level, while a ligature still reports the lowest
    // index it covers: "fi" at 4 and 5, drawn as one glyph, comes back with cluster 4.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    if (!language.empty())
        hb_buffer_set_language(buffer,
                               hb_language_from_string(language.data(), static_cast<int>(language.size())));
    // Guessing fills in what is still unset, so a language given above survives it.
    hb_buffer_guess_segment_properties(buffer);
    // Texts run left to right here; the interface languages are all written that way.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(static_cast<hb_font_t*>(face.ShapingFont()), buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    float em = static_cast<float>(face.UnitsPerEm());
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster), positions[i].x_advance / em,
                          positions[i].x_offset / em, positions[i].y_offset / em});
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}

int ScriptOf(char32_t codePoint) {
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(static_cast<UChar32>(codePoint), &status);
    if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED ||
        script == USCRIPT_UNKNOWN)
        return -1;
    // Chinese characters, kana and hangul mix freely in one line of Japanese or Korean.
    if (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_HANGUL)
        return USCRIPT_HAN;
    return script;
}

// In ASCII, space, tab and line feed count and a carriage return does not. Above that ICU decides,
// which makes a no-break space white for word counting although no line may break there.
bool IsWhiteSpace(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\t' || codePoint == U'\n' ||
           (codePoint > 0x7F && u_isUWhiteSpace(static_cast<UChar32>(codePoint)));
}

std::vector<bool> LineBreakOpportunities(std::u32string_view codes, std::string_view language) {
    std::vector<bool> breaks(codes.size() + 1, false);
    if (codes.empty())
        return breaks;
    icu::UnicodeString text;
    // Maps UTF-16 units, in which ICU counts, back to code points. For "a", U+1F600, "b" it holds
    // 0, 1, 1, 2 and a closing 3, so a boundary at unit 3 sets breaks[2].
    std::vector<int> codeOfUnit;
    for (size_t i = 0; i < codes.size(); ++i) {
        // A sprite breaks like an ideograph: before and after it.
        char32_t c = codes[i] == U'\uFFFC' ? U'\u4E00' : codes[i];
        int before = text.length();
        text.append(static_cast<UChar32>(c));
        for (int unit = before; unit < text.length(); ++unit)
            codeOfUnit.push_back(static_cast<int>(i));
    }
    codeOfUnit.push_back(static_cast<int>(codes.size()));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(language.empty() ? "en" : std::string(language).c_str());
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createLineInstance(locale, status));
    if (U_FAILURE(status) || !iterator) {
        // Without the rules, spaces still separate words.
        for (size_t i = 1; i < codes.size(); ++i)
            breaks[i] = IsWhiteSpace(codes[i - 1]) && !IsWhiteSpace(codes[i]);
        return breaks;
    }
    iterator->setText(text);
    for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        // The iterator also reports both ends of the text; entry 0 and the last entry stay false.
        if (at > 0 && at < text.length())
            breaks[codeOfUnit[at]] = true;
    }
    return breaks;
}

} // namespace Engine::Text
