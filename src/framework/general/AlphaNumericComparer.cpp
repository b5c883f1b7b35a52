/*
 * Orders texts by walking both in step, comparing whole digit runs by value and other characters
 * one at a time. Compare decodes UTF-8 first, so positions count code points, and CompareRuns
 * moves both positions along when it has compared a run.
 */
#include "framework/general/AlphaNumericComparer.h"

#include "framework/general/Characters.h"

#include "engine/text/Utf8.h"

namespace Tech::General {

namespace {
/// Compares the digit runs starting at i1 and i2; moves both to the last digit of their run.
int CompareRuns(const std::u32string& s1, size_t& i1, const std::u32string& s2, size_t& i2) {
    auto scan = [](const std::u32string& s, size_t start, size_t& end, size_t& significant) {
        end = start;
        while (end < s.size() && Characters::IsDigit(s[end]))
            ++end;
        significant = start;
        while (significant < end && s[significant] == U'0')
            ++significant;
    };
    size_t end1, sig1, end2, sig2;
    scan(s1, i1, end1, sig1);
    scan(s2, i2, end2, sig2);
    size_t count1 = end1 - sig1, count2 = end2 - sig2;
    int result = 0;
    // With leading zeros left out, the longer run is the larger number, so no run is too long to
    // compare: "10" has two significant digits and beats the one of "2".
    if (count1 != count2) {
        result = count1 < count2 ? -1 : 1;
    } else {
        for (size_t k = 0; k < count1 && result == 0; ++k)
            if (s1[sig1 + k] != s2[sig2 + k])
                result = s1[sig1 + k] < s2[sig2 + k] ? -1 : 1;
        // Equal values are told apart by run length: "007" spans three characters and "7" one,
        // giving -1.
        if (result == 0 && end1 - i1 != end2 - i2)
            result = end1 - i1 > end2 - i2 ? -1 : 1; // more leading zeros sorts first
    }
    // The caller's increment then lands just past each run.
    i1 = end1 - 1;
    i2 = end2 - 1;
    return result;
}
} // namespace

int AlphaNumericComparer::Compare(const std::string* s1, const std::string* s2) const {
    if (!s1 || !s2)
        return s1 ? 1 : (s2 ? -1 : 0);
    return Compare(std::string_view(*s1), std::string_view(*s2));
}

int AlphaNumericComparer::Compare(std::string_view text1, std::string_view text2) const {
    if (text1.empty() || text2.empty())
        return text1.empty() ? (text2.empty() ? 0 : -1) : 1;
    auto s1 = Engine::Text::DecodeUtf8(text1);
    auto s2 = Engine::Text::DecodeUtf8(text2);
    // Applies to the first character only and overrides the loop's digit rule: "-a" sorts before
    // "1", yet "a1" sorts before "a-".
    bool firstWord1 = Characters::IsLetterOrDigit(s1[0]);
    bool firstWord2 = Characters::IsLetterOrDigit(s2[0]);
    if (firstWord1 != firstWord2)
        return firstWord1 ? 1 : -1;
    size_t i1 = 0, i2 = 0;
    for (;;) {
        char32_t c1 = s1[i1], c2 = s2[i2];
        bool digit1 = Characters::IsDigit(c1), digit2 = Characters::IsDigit(c2);
        if (digit1 || digit2) {
            if (digit1 != digit2)
                return digit1 ? -1 : 1;
            if (int runs = CompareRuns(s1, i1, s2, i2))
                return runs;
        } else {
            bool letter1 = Characters::IsLetter(c1), letter2 = Characters::IsLetter(c2);
            if (letter1 != letter2)
                return letter1 ? 1 : -1;
            if (letter1) {
                c1 = Characters::ToLower(c1);
                c2 = Characters::ToLower(c2);
            }
            if (c1 != c2)
                return c1 < c2 ? -1 : 1;
        }
        ++i1;
        ++i2;
        // The text that runs out first sorts first, "a" before "ab"; ending together gives 0, so
        // "Ab" equals "aB".
        if (i1 >= s1.size())
            return i2 < s2.size() ? -1 : 0;
        if (i2 >= s2.size())
            return 1;
    }
}

} // namespace Tech::General
