/*
 * Highlights the given words in a structure's sentence. The words' texts and plurals are first
 * brought to a plain comparable form; the sentence is then cut at spaces, and each piece is
 * compared in that same form but written out with its own spelling.
 */
#include "learning/SimpleStructureExtensions.h"

#include "framework/general/StringUtility.h"

#include "engine/core/TrimBlanks.h"

#include <algorithm>
#include <cctype>

namespace GameWorld::Learning::Core {

using Orvane::Curriculum::Data::Objects::CurriculumWord;
using Tech::General::StringUtility;

namespace {
/// Without punctuation, trimmed and in lower case, for comparing.
std::string Comparable(std::string_view text) {
    // Trimming comes after the punctuation is removed, because a blank in front of a mark becomes
    // an outer blank only then: "Dog !" ends as "dog".
    std::string plain(Engine::TrimBlanks(StringUtility::RemovePunctuation(text)));
    std::ranges::transform(plain, plain.begin(), [](unsigned char c) { return std::tolower(c); });
    return plain;
}
} // namespace

std::string SimpleStructureExtensions::CreateSentenceWithHighlight(
    const Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure& structure,
    const std::vector<Engine::Ref<CurriculumWord>>& words, const std::string& colour) {
    std::vector<std::string> forms;
    std::vector<const CurriculumWord*> seen;
    for (const auto& word : words) {
        // Empty references and repeats of the same word object are skipped, so each word adds its
        // forms once.
        if (!word || std::ranges::find(seen, word.Get()) != seen.end())
            continue;
        seen.push_back(word.Get());
        if (word->Text())
            forms.push_back(Comparable(*word->Text()));
        if (word->PluralText())
            forms.push_back(Comparable(*word->PluralText()));
    }
    const std::string sentence = structure.Sentence.value_or(std::string());
    std::string result;
    size_t start = 0;
    while (true) {
        // Cuts at every single space, and each one is written back below, so runs of spaces
        // survive; a double space just gives an empty piece.
        size_t space = sentence.find(' ', start);
        std::string piece =
            sentence.substr(start, space == std::string::npos ? std::string::npos : space - start);
        auto comparable = Comparable(piece);
        // The test for empty keeps a lone dash from matching a form that was itself only
        // punctuation, and guarantees that piece.back() below has a character to read.
        bool matches = !comparable.empty() && std::ranges::find(forms, comparable) != forms.end();
        if (matches) {
            // Only the last character is moved outside the tag: in "dogs," the comma follows it,
            // while in "dogs!!" the first mark stays inside.
            if (StringUtility::IsPunctuation(piece.back()))
                piece =
                    "<color=" + colour + ">" + piece.substr(0, piece.size() - 1) + "</color>" + piece.back();
            else
                piece = "<color=" + colour + ">" + piece + "</color>";
        }
        result += piece;
        if (space == std::string::npos)
            break;
        result += ' ';
        start = space + 1;
    }
    return result;
}

} // namespace GameWorld::Learning::Core
