/*
 * Takes marked-up dialogue text apart and ties its words to assets. The markup functions split
 * text into words, remove tags and image markers, and locate a phrase by word index. Constructing
 * a `FormattedWordData` looks the word up in the speech and picture enums, where a loose name
 * match decides and the first hit wins. Nothing here loads an asset; the lookups yield enum keys
 * or nothing.
 */
#include "app/widgets/FormattedText.h"

#include "assets/Activities.h"
#include "assets/Common.h"
#include "assets/Stories.h"

#include "framework/assets/AssetNames.h"
#include "framework/general/StringExtensions.h"

#include <glm/geometric.hpp>

namespace Client::UIs::FormattedText {

// The lookups read the member `Word`, as the parameter has been moved from by then. Members
// initialise in declaration order, so `Word` must stay declared before the other two.
FormattedWordData::FormattedWordData(std::string word)
    : Word(std::move(word)), Audio(TargetWordNames::FindSpeechForTargetWord(Word)),
      Picture(TargetWordNames::FindPictureForTargetWord(Word)) {}

std::string FormattedTextMarkup::Lower(std::string_view text) { return Tech::General::AsciiLower(text); }

// Removes only the run of the one mark that ends the word: "Hi!!" becomes "Hi", but "what?!" keeps
// its question mark.
std::string FormattedTextMarkup::TrimEndPunctuation(std::string_view word) {
    if (word.empty() || Punctuation.find(word.back()) == std::string_view::npos)
        return std::string(word);
    char last = word.back();
    while (!word.empty() && word.back() == last)
        word.remove_suffix(1);
    return std::string(word);
}

std::vector<std::string> FormattedTextMarkup::SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    // The `<=` also visits the empty piece after a final separator, which is then dropped like any
    // other.
    while (at <= text.size()) {
        size_t next = text.find(Separator, at);
        if (next == std::string_view::npos)
            next = text.size();
        std::string word = TrimEndPunctuation(text.substr(at, next - at));
        // Empty pieces, from doubled separators or lone punctuation, are left out, so word indices
        // count real words only.
        if (!word.empty())
            words.push_back(std::move(word));
        at = next + Separator.size();
    }
    return words;
}

std::string FormattedTextMarkup::StripMarkup(std::string_view formatted) {
    std::string out;
    for (size_t i = 0; i < formatted.size(); ++i) {
        if (formatted[i] == '<') {
            size_t close = formatted.find('>', i);
            // A '<' that is never closed is ordinary text and stays.
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if (formatted.substr(i, ImageMarker.size()) == ImageMarker) {
            i += ImageMarker.size() - 1;
            continue;
        }
        out += formatted[i];
    }
    return out;
}

// Colour tags are recognised by shape alone: "<#" with the '>' 8 or 10 places after the '<', so
// six or eight characters follow the '#', which are not checked. Other tags stay in the text,
// unlike in `StripMarkup`.
std::string FormattedTextMarkup::TrimColourTags(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            if (i + 8 < text.size() && text[i + 1] == '#' && text[i + 8] == '>') {
                i += 8;
                continue;
            }
            if (i + 10 < text.size() && text[i + 1] == '#' && text[i + 10] == '>') {
                i += 10;
                continue;
            }
            if (i + 8 <= text.size() && text.substr(i, 8) == "</color>") {
                i += 7;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Returns the index of the phrase's first word, or -1, ignoring case and the words' end
// punctuation. For "big red" in {the, big, red, dog}, "big" sets the start to 1, "red" completes
// the run, and the answer is 1.
int FormattedTextMarkup::FindPhrase(const std::vector<std::string>& words, std::string_view phrase) {
    std::string wanted = Lower(phrase);
    std::vector<std::string> parts = SplitWords(wanted);
    if (parts.empty())
        return -1;
    int start = -1;
    std::string collected;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string word = Lower(TrimEndPunctuation(words[i]));
        if (start >= 0) {
            std::string longer = collected + " " + word;
            // The added space makes the prefix end at a word boundary; without it "big re" would
            // pass as the beginning of "big red".
            if (wanted.rfind(longer + " ", 0) == 0 || longer == wanted) {
                collected = std::move(longer);
                if (collected == wanted)
                    return start;
                continue;
            }
            start = -1; // the run broke off: this word may begin the phrase again
        }
        if (word == wanted)
            return static_cast<int>(i);
        if (word == parts.front()) {
            start = static_cast<int>(i);
            collected = word;
        }
    }
    return -1;
}

// Expects the corners of a parallelogram, where the middle of one diagonal is the centre. Width
// and height are measured along the edges, so they hold for a rotated rectangle too; the depth is
// a fixed 0.05.
WorldRect::WorldRect(glm::vec3 topLeft, glm::vec3 topRight, glm::vec3 bottomLeft, glm::vec3 bottomRight)
    : TopLeft(topLeft), TopRight(topRight), BottomLeft(bottomLeft), BottomRight(bottomRight),
      Centre((bottomLeft + topRight) * 0.5f),
      Size(glm::distance(bottomLeft, bottomRight), glm::distance(bottomRight, topRight), 0.05f) {}

// Compares without case, spaces or the name's underscores, then by part: "Red_Dog2" becomes
// "reddog2", splits into "reddog" and "2", and so matches "red dog". A plural target also matches
// a singular name, but not the reverse.
bool TargetWordNames::DoesImageMatchWord(std::string_view rawWord, std::string_view target) {
    std::string name;
    for (char c : FormattedTextMarkup::Lower(rawWord))
        if (c != ' ' && c != '_')
            name += c;
    std::string wanted;
    for (char c : FormattedTextMarkup::Lower(target))
        if (c != ' ')
            wanted += c;
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // The name is in lower case, so it splits only where a letter is followed by another character.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < name.size(); ++i) {
        parts.back() += name[i];
        // The bounds check also keeps a name that ends in a letter from gaining an empty last
        // part.
        if (isLetter(name[i]) && i + 1 < name.size() && !isLetter(name[i + 1]))
            parts.emplace_back();
    }
    for (const std::string& part : parts)
        if (part == wanted || Tech::General::MakePlural(part) == wanted)
            return true;
    return false;
}

// A null type counts as no match, so callers can pass on a failed registry lookup. Among several
// matching members the first in `Members()` order wins.
std::optional<Engine::EnumKey> TargetWordNames::FindIn(const Engine::EnumType* type, std::string_view word) {
    if (type == nullptr)
        return std::nullopt;
    for (const auto& member : type->Members())
        if (DoesImageMatchWord(member.Name, word))
            return Engine::EnumKey(*type, member.Value);
    return std::nullopt;
}

// The order is the priority: a word found in the activity pictures never reaches the common ones.
std::vector<const Engine::EnumType*> TargetWordNames::PictureEnums() {
    return {&Engine::EnumType::Of<Assets::Activities::Common::Content::Pictures>(),
            &Engine::EnumType::Of<Assets::Common::Pictures>()};
}

std::vector<const Engine::EnumType*> TargetWordNames::SpeechEnums() {
    return {&Engine::EnumType::Of<Assets::Activities::VoiceOver::Narrator>(),
            &Engine::EnumType::Of<Assets::Stories::Narrator>()};
}

std::optional<Engine::EnumKey> TargetWordNames::FindPictureForTargetWord(std::string_view word) {
    for (const auto* type : PictureEnums())
        if (auto picture = FindIn(type, word))
            return picture;
    // The portraits come last and are found by enum name at run time, so a word that also names an
    // ordinary picture gets that picture.
    return FindIn(Engine::EnumRegistry::Find(PortraitsEnum), word);
}

std::optional<Engine::EnumKey> TargetWordNames::FindSpeechForTargetWord(std::string_view word) {
    for (const auto* type : SpeechEnums())
        if (auto speech = FindIn(type, word))
            return speech;
    return std::nullopt;
}

} // namespace Client::UIs::FormattedText
