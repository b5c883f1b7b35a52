#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::General {

/// Shaping of display and puzzle text. Texts are UTF-8; "characters" are code points, and
/// positions (AllIndexesOf, Range) are byte offsets into the UTF-8 text.
class StringUtility {
public:
    /// Fewer than two characters: all upper-cased; otherwise the first one.
    static std::string Capitalize(std::string_view str);
    /// A random order in which no character keeps its place (one cycle through all of them).
    static std::string Scramble(std::string_view str);
    /// '"' becomes '\"', and back.
    static std::string EscapeCharacters(std::string_view str);
    static std::string DescapeCharacters(std::string_view str);

    /// The seven punctuation marks: . , ? ! ' / -
    static std::string RemovePunctuation(std::string_view str);
    /// The pieces between punctuation marks (and blanks when asked), empty ones included.
    static std::vector<std::string> SplitOnPunctuation(std::string_view str, bool splitOnSpaces = false);
    static bool DoesContainPunctuation(std::string_view str);
    static bool IsPunctuation(char character);
    static bool IsPunctuation(std::string_view character);

    static std::string RemoveWhiteSpace(std::string_view str) { return ReplaceWhiteSpace(str, ""); }
    /// Every run of white space becomes `replacement`.
    static std::string ReplaceWhiteSpace(std::string_view str, std::string_view replacement);
    /// Removes the ASCII digits.
    static std::string RemoveNumbers(std::string_view stringValue);
    /// The decimal digits only, in order.
    static std::string ExtractNumbers(std::string_view str);

    static std::string GetFileNameFromPath(std::string_view path);
    /// The text after the last `character`; the whole text when it does not occur.
    static std::string LastBitAfterCharacter(std::string_view str, char character);
    /// ASCII letters only.
    static bool IsLetter(char character);
    /// The text's UTF-8 bytes, positioned at the start.
    static std::istringstream ToStream(std::string_view str);
    static void ApplyAlphaNumericSorting(std::vector<std::string>& stringValues);

    /// "James'" for a final lower-case s or z, otherwise "Anna's". An empty name is an error.
    static std::string GetNamePossessiveEnglish(std::string_view name);
    /// The first `length` characters; a negative length is an error.
    static std::string Truncate(std::string_view str, int length);
    /// Pieces trimmed, sorted and joined by the separator and a blank.
    static std::string SortCommaSeparatedValues(std::string_view str, char separator = ',');
    /// Start offsets of the non-overlapping occurrences, left to right.
    static std::vector<size_t> AllIndexesOf(std::string_view text, std::string_view searchPattern,
                                            bool ignoreCase = false);

    static std::string ConvertToUk(std::string_view text);
    static std::string ConvertToUs(std::string_view text);

    /// The endIndex - startIndex - 1 bytes that begin at startIndex.
    static std::string Range(std::string_view text, int startIndex, int endIndex);
};

} // namespace Tech::General
