/*
 * Replaces Thai marks with their shifted forms in a single pass over 16-bit units. The UTF-8
 * overload wraps the 16-bit one with conversions on both sides. Each unit is judged by its
 * neighbours in the input, never in the output, because units already replaced would no longer
 * satisfy the IsUpper, IsLower or IsBase tests. Tone marks are handled first, then vowels and the
 * consonants that change before a below-base vowel.
 */
#include "framework/text/ThaiStringFormatter.h"

#include "framework/text/Utf16.h"

namespace Tech::Localisation {

namespace {
constexpr char16_t SaraAm = 0x0E33;
constexpr char16_t Nikhahit = 0x0E4D;
constexpr char16_t SaraAa = 0x0E32;

/// The left-shifted form of an upper vowel or sign after a tall consonant.
char16_t ShiftedLeft(char16_t c) {
    switch (c) {
    case 0x0E31: return 0xF710;
    case 0x0E34: return 0xF701;
    case 0x0E35: return 0xF702;
    case 0x0E36: return 0xF703;
    case 0x0E37: return 0xF704;
    case 0x0E47: return 0xF712;
    case 0x0E4D: return 0xF711;
    default: return c;
    }
}
} // namespace

std::optional<std::string> ThaiStringFormatter::Format(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    return FromUtf16(Format(ToUtf16(s)));
}

std::u16string ThaiStringFormatter::Format(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        bool last = i + 1 == s.size();
        if (IsTop(c) && i >= 1) {
            // A below-base vowel doesn't stand between the mark and the top of the consonant, so
            // the test looks past it. In 0E1B 0E38 0E48 the mark is judged against 0E1B and
            // becomes F705.
            char16_t b = s[i - 1];
            if (i >= 2 && IsLower(b))
                b = s[i - 2];
            if (IsBase(b)) {
                bool am = !last && (s[i + 1] == SaraAm || s[i + 1] == Nikhahit);
                if (IsBaseAsc(b)) {
                    // NIKHAHIT is written before the tone mark, and SARA AM is split into NIKHAHIT
                    // and SARA AA. So 0E1B 0E48 0E33 comes out as 0E1B F711 F713 0E32, one unit
                    // longer than the input.
                    if (am) {
                        out += char16_t(0xF711);
                        out += static_cast<char16_t>(c - 0x1735);
                        if (s[i + 1] == SaraAm)
                            out += SaraAa;
                        ++i; // the SARA AM or NIKHAHIT is consumed
                        continue;
                    }
                    // The subtraction goes below zero and the cast wraps it to 16 bits: 0E48 -
                    // 1743 gives F705. The other offsets work the same way.
                    c = static_cast<char16_t>(c - 0x1743);
                } else if (!am) {
                    c = static_cast<char16_t>(c - 0x173E);
                }
            } else if (i >= 2 && IsUpper(s[i - 1]) && IsBaseAsc(s[i - 2])) {
                // The vowel below this mark was itself shifted in the previous step, so the mark
                // follows it: 0E1B 0E35 0E48 becomes 0E1B F702 F713.
                c = static_cast<char16_t>(c - 0x1735);
            }
            out += c;
            continue;
        }
        if (i >= 1 && IsUpper(c) && IsBaseAsc(s[i - 1]))
            c = ShiftedLeft(c);
        else if (i >= 1 && IsLower(c) && IsBaseDesc(s[i - 1]))
            c = static_cast<char16_t>(c - 0x1720);
        else if (c == 0x0E10 && !last && IsLower(s[i + 1]))
            c = 0xF700;
        else if (c == 0x0E0D && !last && IsLower(s[i + 1]))
            c = 0xF70F;
        out += c;
    }
    return out;
}

} // namespace Tech::Localisation
