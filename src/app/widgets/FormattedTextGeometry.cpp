/*
 * Turns a text's layout into target boxes, bubble positions and reveal points, keeping no state
 * between calls. Plan chooses laid-out word indices, and the box and centre methods turn such
 * indices into local coordinates. Those methods read the word list unchecked, so they need indices
 * in range, as Plan's are. RevealPositions works on the strings alone and counts typed characters.
 */
#include "app/widgets/FormattedTextGeometry.h"

#include <algorithm>
#include <limits>

namespace Client::UIs::FormattedText {

using Engine::Text::TextInfo;

FormattedTextGeometry::LocalBox FormattedTextGeometry::CreateBoundingBox(const TextInfo& info, int first,
                                                                         int last, bool addLeftPadding) {
    // Callers may pass one character past a word, so the end is clamped here and the start is
    // raised to 0 below.
    last = std::min(last, static_cast<int>(info.Characters.size()) - 1);
    float left = 0, right = 0;
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    first = std::max(first, 0);
    if (first <= last) {
        left = info.Characters[first].BottomLeft().x;
        right = info.Characters[last].BottomRight().x;
        for (int i = first; i <= last; ++i) {
            top = std::max(top, info.Characters[i].Ascender);
            bottom = std::min(bottom, info.Characters[i].Descender);
        }
    }
    // The margins are uneven, and the bottom edge moves up as well. Characters from x 100 to 160
    // with ascender 30 and descender -10 give a box from x 100 to 175 and y 5 to 110.
    right += 15;
    top += 80;
    bottom += 15;
    if (addLeftPadding)
        left -= LeftPadding;
    return {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

int FormattedTextGeometry::LineOfWord(const TextInfo& info, int word) {
    const auto& w = info.Words[word];
    // Both ends of the word must lie within the line, so a word broken over two lines matches
    // neither.
    for (int line = static_cast<int>(info.Lines.size()) - 1; line >= 0; --line)
        if (info.Lines[line].FirstCharacterIndex <= w.FirstCharacterIndex &&
            info.Lines[line].LastCharacterIndex >= w.LastCharacterIndex)
            return line;
    return 0;
}

std::vector<FormattedTextGeometry::LocalBox>
FormattedTextGeometry::CreateBoundingBoxes(const TextInfo& info, int startWord, int endWord) {
    const auto& start = info.Words[startWord];
    const auto& end = info.Words[endWord];
    if (LineOfWord(info, startWord) == LineOfWord(info, endWord))
        return {CreateBoundingBox(info, start.FirstCharacterIndex, end.LastCharacterIndex + 1, false)};
    return {CreateBoundingBox(info, start.FirstCharacterIndex, start.LastCharacterIndex, false),
            CreateBoundingBox(info, end.FirstCharacterIndex - 1, end.LastCharacterIndex + 1, true)};
}

glm::vec2 FormattedTextGeometry::WordCentre(const TextInfo& info, int word) {
    const auto& w = info.Words[word];
    int first = w.FirstCharacterIndex;
    int last = std::min(first + w.CharacterCount - 1, static_cast<int>(info.Characters.size()) - 1);
    float left = info.Characters[first].BottomLeft().x;
    float right = info.Characters[last].BottomRight().x;
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    for (int i = first; i <= last; ++i) {
        top = std::max(top, info.Characters[i].Ascender);
        bottom = std::min(bottom, info.Characters[i].Descender);
    }
    // Midway between the outer edges and between the highest ascender and lowest descender: x 100
    // to 160 and y -10 to 30 give (130, 10).
    return {(left + right) * 0.5f, bottom + (top - bottom) * 0.5f};
}

// Converts indices in the plain words to laid-out ones, where each pictured target adds one word
// for its marker. Two pictured one-word targets with audio at words 1 and 3 get boxes 1 to 2 and 4
// to 5, and bubbles at 2 and 5.
std::vector<FormattedTextGeometry::Placement> FormattedTextGeometry::Plan(const std::vector<Entry>& entries,
                                                                          int laidOutWords) {
    std::vector<Placement> plan;
    int pictured = 0;
    for (const Entry& entry : entries) {
        Placement place;
        int t = entry.WordIndex + pictured;
        if (entry.HasAudio) {
            int end = entry.HasPicture ? t + entry.PhraseWords : t + entry.PhraseWords - 1;
            if (t >= 0 && end < laidOutWords) {
                place.BoxStart = t;
                place.BoxEnd = end;
            }
        }
        if (entry.HasPicture) {
            // Counted even when the bubble is missing, because the shift depends on the picture
            // and not on whether its image was made.
            ++pictured;
            int word = entry.WordIndex + pictured;
            if (entry.HasBubble && word >= 0 && word < laidOutWords)
                place.BubbleWord = word;
        }
        // Pushed even when nothing fits, so that the result stays parallel to the entries.
        plan.push_back(place);
    }
    return plan;
}

// Each point is the count of visible characters at the end of the marked word, with markers
// included. For raw "a cat and dog" and both words marked and pictured, "cat" gives 2 + 3 = 5. Six
// characters are consumed and the offset becomes 6 + 3 + 1 = 10, so "dog" gives 10 + 4 + 3 = 17.
std::vector<std::pair<int, std::string>>
FormattedTextGeometry::RevealPositions(std::string_view formatted, std::string_view raw,
                                       const std::function<bool(const std::string&)>& bubbleFor) {
    std::vector<std::pair<int, std::string>> reveals;
    int offset = 0;
    std::string_view restFormatted = formatted;
    std::string_view restRaw = raw;
    while (true) {
        size_t open = restFormatted.find(FormattedTextMarkup::TargetOpen);
        size_t close = restFormatted.find(FormattedTextMarkup::TargetClose);
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            break;
        size_t begin = open + FormattedTextMarkup::TargetOpen.size();
        std::string marked(restFormatted.substr(begin, close - begin));
        int trimmed = 0;
        std::string word = FormattedTextMarkup::TrimEndPunctuation(marked);
        if (word.size() != marked.size())
            trimmed = 1;
        if (bubbleFor(word)) {
            size_t a = restRaw.find(word);
            if (a != std::string_view::npos) {
                int length = static_cast<int>(word.size());
                reveals.emplace_back(trimmed + offset + static_cast<int>(a) + length, word);
                // The search resumes behind this word and the character after it, so a repeated
                // word is found at its next occurrence.
                size_t consumed = a + word.size() + 1;
                if (consumed >= restRaw.size())
                    break;
                restRaw.remove_prefix(consumed);
                offset += static_cast<int>(consumed) +
                          static_cast<int>(FormattedTextMarkup::ImageMarker.size()) + 1;
            }
        }
        if (close + 1 >= restFormatted.size())
            break;
        // Dropping the closing tag's first character is enough to keep it from being found again.
        restFormatted.remove_prefix(close + 1);
    }
    return reveals;
}

} // namespace Client::UIs::FormattedText
