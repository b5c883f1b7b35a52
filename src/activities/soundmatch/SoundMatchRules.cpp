/*
 * Chooses a board's words and measures its cards, with no state kept between calls. The filter
 * returns positions into the word list, which the cyclic fill can repeat up to a wanted number;
 * the grid shape worked out for a number of cards feeds the cell size.
 */
#include "activities/soundmatch/SoundMatchRules.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::SoundMatch {

std::vector<size_t> FilterGraphemePhonemePairs(const std::vector<GraphemeSound>& words,
                                               const std::function<int32_t()>& coin) {
    std::vector<bool> dropped(words.size(), false);
    std::vector<int32_t> graphemes;
    for (const auto& word : words)
        if (std::find(graphemes.begin(), graphemes.end(), word.Grapheme) == graphemes.end())
            graphemes.push_back(word.Grapheme);
    for (int32_t grapheme : graphemes) {
        std::vector<size_t> group;
        for (size_t i = 0; i < words.size(); ++i)
            if (words[i].Grapheme == grapheme)
                group.push_back(i);
        bool changed = true;
        while (changed && group.size() > 1) {
            changed = false;
            // An erase shifts the later indices, so `changed` ends both loops and the scan
            // restarts. With phonemes 1, 1, 2 the first clash is 0 and 2: coin 0 drops 2 and
            // settles it, coin 1 drops 0 and leaves 1 and 2 to clash.
            for (size_t a = 0; a < group.size() && !changed; ++a)
                for (size_t b = a + 1; b < group.size() && !changed; ++b) {
                    if (words[group[a]].Phoneme == words[group[b]].Phoneme)
                        continue;
                    const size_t loser = coin() == 1 ? a : b;
                    dropped[group[loser]] = true;
                    group.erase(group.begin() + static_cast<std::ptrdiff_t>(loser));
                    changed = true;
                }
        }
    }
    std::vector<size_t> kept;
    for (size_t i = 0; i < words.size(); ++i)
        if (!dropped[i])
            kept.push_back(i);
    return kept;
}

std::vector<size_t> FillUp(std::vector<size_t> kept, size_t count) {
    if (kept.empty())
        return kept;
    // Taken before the list grows: {4, 7} filled to 5 gives 4, 7, 4, 7, 4.
    const size_t distinct = kept.size();
    for (size_t i = 0; kept.size() < count; ++i)
        kept.push_back(kept[i % distinct]);
    return kept;
}

GridShape GridFactors(int32_t cards) {
    GridShape shape;
    // For 12, `i` finds 6 (6 by 2), then 4 (4 by 3), and stops at 3. Seven finds no factor, so 2
    // by 2 grows to 4 by 2.
    if (cards >= 6)
        for (int32_t i = cards / 2; i > 0;) {
            if (cards % i == 0) {
                shape.Long = i;
                shape.Short = cards / i;
            }
            --i;
            if (i <= shape.Short)
                break;
        }
    // Five cards (the words left when one of six shares another's grapheme) would fill a 2 by 2
    // grid and spill a third line out of the board: the grid grows along its longer side.
    while (shape.Long * shape.Short < cards)
        ++shape.Long;
    return shape;
}

float CellSide(GridShape shape, float width, float height, float spacing) {
    const float longest = static_cast<float>(std::max(shape.Long, shape.Short));
    const float shortest = static_cast<float>(std::min(shape.Long, shape.Short));
    // Both directions give up the longer side's gaps: 4 by 3 in 400 by 300 with spacing 10 takes
    // the smaller of 260 / 3 and 360 / 4.
    const float gaps = spacing * longest;
    const float side =
        std::min((std::min(width, height) - gaps) / shortest, (std::max(width, height) - gaps) / longest);
    return std::max(0.0f, side - spacing);
}

std::string MissingGraphemeMessage(const std::string& symbol, const std::string& text) {
    return "Couldn't find " + symbol + " in " + text +
           ". Check the phonics are set correctly (and maybe implement a better system for handling "
           "those in the first place \u0CA0_\u0CA0).";
}

} // namespace Client::Activities::DigitalActivities::SoundMatch
