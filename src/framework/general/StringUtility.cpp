/*
 * Text helpers for casing, shuffling, punctuation, digits, paths, sorting and spelling variants.
 * Each returns a new result, except the alphanumeric sort, which reorders the caller's vector.
 * Functions that seek ASCII characters walk the bytes, which is sound for UTF-8 because bytes of
 * longer characters never look like ASCII; those that count, move or classify wider characters
 * decode to code points first. The escaping and spelling conversions share ReplaceAll, and the
 * list sort relies on Trim.
 */
#include "framework/general/StringUtility.h"

#include "framework/general/AlphaNumericComparer.h"
#include "framework/general/Characters.h"
#include "framework/general/RandomGenerator.h"
#include "framework/general/StringExtensions.h"

#include "engine/core/Errors.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace Tech::General {

namespace {
// This one set defines punctuation for removal, splitting and testing alike, so a character added
// here affects them all.
constexpr std::string_view Punctuation = ".,?!'/-";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text. Escaping depends on this: the new \" holds the
    // quote being sought and would otherwise match forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Returns a view into the argument, so the underlying text must outlive it. For text that is all
// white space, `begin` reaches the end, `lead` covers everything and the view is empty.
std::string_view Trim(std::string_view text) {
    auto cps = Engine::Text::DecodeUtf8(text);
    size_t begin = 0, end = cps.size();
    while (begin < end && Characters::IsWhiteSpace(cps[begin]))
        ++begin;
    while (end > begin && Characters::IsWhiteSpace(cps[end - 1]))
        --end;
    // Offsets back into the UTF-8 text: white space before and after are whole code points.
    size_t lead = Engine::Text::EncodeUtf8(std::u32string_view(cps).substr(0, begin)).size();
    size_t tail = Engine::Text::EncodeUtf8(std::u32string_view(cps).substr(end)).size();
    return text.substr(lead, text.size() - lead - tail);
}

// Case-sensitive pairs, US form first, matched inside longer words too: "colorful" becomes
// "colourful", while "COLOR" stays. Both conversions read this table, in opposite directions.
constexpr std::pair<std::string_view, std::string_view> UkForms[] = {{"Color", "Colour"},
                                                                     {"color", "colour"},
                                                                     {"Favorite", "Favourite"},
                                                                     {"favorite", "favourite"},
                                                                     {"Gray", "Grey"},
                                                                     {"gray", "grey"},
                                                                     {"Mom", "Mum"},
                                                                     {"mom", "mum"}};
} // namespace

std::string StringUtility::Capitalize(std::string_view str) {
    auto cps = Engine::Text::DecodeUtf8(str);
    if (cps.size() < 2)
        return Characters::ToUpper(str);
    std::string out;
    Engine::Text::AppendUtf8(out, Characters::ToUpper(cps[0]));
    return out + Engine::Text::EncodeUtf8(std::u32string_view(cps).substr(1));
}

std::string StringUtility::Scramble(std::string_view str) {
    auto cps = Engine::Text::DecodeUtf8(str);
    auto generator = RandomGenerator::Fresh();
    // Sattolo's shuffle: drawing below i, never i itself, moves every character off its position,
    // so "ab" always gives "ba". The test precedes the decrement, so empty and one-character texts
    // skip the loop.
    for (size_t i = cps.size(); i-- > 1;)
        std::swap(cps[generator.Below(static_cast<uint32_t>(i))], cps[i]);
    return Engine::Text::EncodeUtf8(cps);
}

std::string StringUtility::EscapeCharacters(std::string_view str) {
    // Only quotes gain a backslash; existing backslashes stay. DescapeCharacters takes off the one
    // before each quote, which restores the original text.
    return ReplaceAll(std::string(str), "\"", "\\\"");
}
std::string StringUtility::DescapeCharacters(std::string_view str) {
    return ReplaceAll(std::string(str), "\\\"", "\"");
}

std::string StringUtility::RemovePunctuation(std::string_view str) {
    std::string out;
    for (char c : str)
        if (Punctuation.find(c) == std::string_view::npos)
            out += c;
    return out;
}

std::vector<std::string> StringUtility::SplitOnPunctuation(std::string_view str, bool splitOnSpaces) {
    // Starts with one piece, so n separators give n + 1 pieces, empty ones included: "Hi, you"
    // split on spaces too gives "Hi", "" and "you".
    std::vector<std::string> pieces(1);
    for (char c : str) {
        if (Punctuation.find(c) != std::string_view::npos || (splitOnSpaces && c == ' '))
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

bool StringUtility::DoesContainPunctuation(std::string_view str) {
    return str.find_first_of(Punctuation) != std::string_view::npos;
}
bool StringUtility::IsPunctuation(char character) {
    return Punctuation.find(character) != std::string_view::npos;
}
bool StringUtility::IsPunctuation(std::string_view character) {
    // Text longer than one byte is never punctuation, even when it consists of such marks.
    return character.size() == 1 && IsPunctuation(character[0]);
}

std::string StringUtility::ReplaceWhiteSpace(std::string_view str, std::string_view replacement) {
    std::string out;
    bool inRun = false;
    for (char32_t c : Engine::Text::DecodeUtf8(str)) {
        if (Characters::IsWhiteSpace(c)) {
            // Only the first white space of a run writes the replacement, so "a", blank, tab, "b"
            // with "_" gives "a_b". Runs at either end are replaced as well, not trimmed.
            if (!inRun)
                out += replacement;
            inRun = true;
            continue;
        }
        inRun = false;
        Engine::Text::AppendUtf8(out, c);
    }
    return out;
}

std::string StringUtility::RemoveNumbers(std::string_view stringValue) {
    std::string out;
    for (char c : stringValue)
        if (c < '0' || c > '9')
            out += c;
    return out;
}

std::string StringUtility::ExtractNumbers(std::string_view str) {
    std::string out;
    for (char32_t c : Engine::Text::DecodeUtf8(str))
        if (Characters::IsDigit(c))
            Engine::Text::AppendUtf8(out, c);
    return out;
}

std::string StringUtility::GetFileNameFromPath(std::string_view path) {
    // Accepts both kinds of slash; a path that ends in one gives an empty name.
    auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string StringUtility::LastBitAfterCharacter(std::string_view str, char character) {
    // Without the character the whole text comes back; "a.b.c" with '.' gives "c".
    auto at = str.rfind(character);
    return std::string(at == std::string_view::npos ? str : str.substr(at + 1));
}

bool StringUtility::IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::istringstream StringUtility::ToStream(std::string_view str) {
    // The stream holds its own copy, so it may outlive the text passed in.
    return std::istringstream(std::string(str));
}

void StringUtility::ApplyAlphaNumericSorting(std::vector<std::string>& stringValues) {
    AlphaNumericComparer comparer;
    // The three-way result becomes a less-than test. std::sort is not stable, so strings that
    // compare equal may swap places.
    std::sort(stringValues.begin(), stringValues.end(),
              [&](const std::string& a, const std::string& b) { return comparer.Compare(a, b) < 0; });
}

std::string StringUtility::GetNamePossessiveEnglish(std::string_view name) {
    if (name.empty())
        throw Engine::InvalidArgumentError("A name is needed to form its possessive");
    char last = name.back();
    // "James" gives "James'" and "Anna" gives "Anna's"; capital S and Z do not count.
    return std::string(name) + (last == 's' || last == 'z' ? "'" : "'s");
}

std::string StringUtility::Truncate(std::string_view str, int length) {
    if (length < 0)
        throw Engine::InvalidArgumentError("Length cannot be less than zero. (Parameter 'length')");
    auto cps = Engine::Text::DecodeUtf8(str);
    // Length counts code points, so no character is cut in half. The cast is sound because
    // negative lengths were refused above.
    if (cps.size() <= static_cast<size_t>(length))
        return std::string(str);
    return Engine::Text::EncodeUtf8(std::u32string_view(cps).substr(0, static_cast<size_t>(length)));
}

std::string StringUtility::SortCommaSeparatedValues(std::string_view str, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = str.find(separator, start);
        pieces.emplace_back(
            Trim(str.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    // Plain byte order puts capitals before small letters and empty pieces first: "b, a,C" becomes
    // "C, a, b".
    std::sort(pieces.begin(), pieces.end());
    std::string joiner{separator, ' '};
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i)
        out += (i ? joiner : "") + pieces[i];
    return out;
}

std::vector<size_t> StringUtility::AllIndexesOf(std::string_view text, std::string_view searchPattern,
                                                bool ignoreCase) {
    // An empty pattern would match without ever advancing the loop below.
    if (searchPattern.empty())
        throw Engine::InvalidArgumentError(
            "Provided a null or empty search pattern (Parameter 'searchPattern')");
    std::string haystack = ignoreCase ? Characters::ToLower(text) : std::string(text);
    std::string needle = ignoreCase ? Characters::ToLower(searchPattern) : std::string(searchPattern);
    std::vector<size_t> found;
    // Matches do not overlap, unlike in IndexOfNth: "aa" in "aaaa" is found at 0 and 2.
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        found.push_back(at);
    return found;
}

std::string StringUtility::ConvertToUk(std::string_view text) {
    std::string out(text);
    for (auto [us, uk] : UkForms)
        out = ReplaceAll(std::move(out), us, uk);
    return out;
}

std::string StringUtility::ConvertToUs(std::string_view text) {
    std::string out(text);
    for (auto [us, uk] : UkForms)
        out = ReplaceAll(std::move(out), uk, us);
    return out;
}

std::string StringUtility::Range(std::string_view text, int startIndex, int endIndex) {
    // The first two tests make endIndex at least 1, so endIndex - 1 is never negative when cast.
    // The text returned stops before endIndex - 1: "hello" from 1 to 4 gives "el", and 0 to 6
    // gives all of it.
    if (endIndex <= startIndex || startIndex < 0 || static_cast<size_t>(endIndex - 1) > text.size())
        throw Engine::InvalidArgumentError("Index and length must refer to a location within the string.");
    return std::string(
        text.substr(static_cast<size_t>(startIndex), static_cast<size_t>(endIndex - startIndex - 1)));
}

} // namespace Tech::General
