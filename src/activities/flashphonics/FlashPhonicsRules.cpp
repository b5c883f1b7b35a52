/*
 * Keeps track of which cells are taken and picks the focus word, working on plain values and not
 * on scene objects. The spawn methods mark a random free cell as taken and return a description of
 * the tile; the caller has to give the cell back through Free when that tile goes, or the grid
 * fills up and spawns bring back less. ChooseFocus goes through the phonics in order and leaves
 * the filtering and the draw of a word to ChooseFocusWord.
 */
#include "activities/flashphonics/FlashPhonicsRules.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Client::Activities::Activities2D::FlashPhonics {

using Tech::General::Log;
using Tech::General::Rand;

PhonicBoard::PhonicBoard(int32_t cells) {
    if (cells < 0)
        throw std::invalid_argument("A phonic board cannot have a negative number of cells");
    // Zero cells are allowed: such a board finds no free cell, so its spawns place nothing.
    _occupied.assign(static_cast<size_t>(cells), false);
}

int32_t PhonicBoard::Occupied() const noexcept {
    return static_cast<int32_t>(std::count(_occupied.begin(), _occupied.end(), true));
}

// Drawing from a list of the free cells needs no retry on a nearly full grid. The cell is marked
// before it is returned, so the second tile of a pair cannot land on the first one's cell.
std::optional<int32_t> PhonicBoard::TakeFreeCell() {
    std::vector<int32_t> free;
    for (size_t i = 0; i < _occupied.size(); ++i)
        if (!_occupied[i])
            free.push_back(static_cast<int32_t>(i));
    if (free.empty())
        return std::nullopt;
    const int32_t cell = Rand::RandomItem(free);
    _occupied[static_cast<size_t>(cell)] = true;
    return cell;
}

float PhonicBoard::DrawLifetime() {
    return Rand::NextFloat(FlashPhonicsTuning::ElementLiftTimeMinSeconds,
                           FlashPhonicsTuning::ElementLiftTimeMaxSeconds);
}

std::vector<PlacedTile> PhonicBoard::SpawnPair() {
    std::vector<PlacedTile> tiles;
    for (const auto type : {PhonicElementType::Letter, PhonicElementType::Picture}) {
        const auto cell = TakeFreeCell();
        if (!cell)
            break;
        tiles.push_back({*cell, type, false, DrawLifetime()});
    }
    return tiles;
}

std::optional<PlacedTile> PhonicBoard::SpawnDistraction(bool hasDistraction) {
    if (!hasDistraction)
        return std::nullopt;
    const auto cell = TakeFreeCell();
    if (!cell)
        return std::nullopt;
    return PlacedTile{*cell, PhonicElementType::Letter, true, DrawLifetime()};
}

// An index off the board throws std::out_of_range, a negative one too, since the cast makes it
// huge. Freeing a free cell changes nothing.
void PhonicBoard::Free(int32_t cell) { _occupied.at(static_cast<size_t>(cell)) = false; }

bool WordContainsGrapheme(const std::string& word, const std::string& grapheme) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes beyond ASCII can be.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto at = std::search(word.begin(), word.end(), grapheme.begin(), grapheme.end(),
                                [&](char a, char b) { return lower(a) == lower(b); });
    // An empty grapheme would match at the start of a non-empty word, so it is ruled out here.
    // "Ship" holds "sh" at place 0.
    return !grapheme.empty() && at != word.end();
}

std::string MissingGraphemeMessage(const std::string& word, const std::string& grapheme) {
    return "The word `" + word + "` doesn't contains the focused phonic `" + grapheme + "`!";
}

std::optional<std::string> ChooseFocusWord(const std::vector<std::string>& words,
                                           const std::string& grapheme) {
    std::vector<std::string> usable;
    for (const auto& word : words) {
        if (WordContainsGrapheme(word, grapheme))
            usable.push_back(word);
        else
            Log::Error(std::string(FlashPhonicsTuning::LogPrefix) + " " +
                       MissingGraphemeMessage(word, grapheme));
    }
    if (usable.empty()) {
        Log::Warning(std::string(FlashPhonicsTuning::LogPrefix) + " No word holds the phonic `" + grapheme +
                     "`");
        return std::nullopt;
    }
    return Rand::RandomItem(usable);
}

std::optional<FocusChoice> ChooseFocus(const std::vector<PhonicWords>& phonics) {
    for (size_t phonic = 0; phonic < phonics.size(); ++phonic) {
        const auto& words = phonics[phonic].Words;
        if (auto chosen = ChooseFocusWord(words, phonics[phonic].Grapheme)) {
            // The chosen text is a copy out of this list, so the search finds it. Of equal words
            // it gives the first: for "sh", the list cat, ship, ship gives place 1 whichever ship
            // was drawn.
            const auto at = std::find(words.begin(), words.end(), *chosen);
            return FocusChoice{phonic, static_cast<size_t>(at - words.begin())};
        }
    }
    Log::Warning(std::string(FlashPhonicsTuning::LogPrefix) +
                 " No word holds its phonic: the game ends without play");
    return std::nullopt;
}

} // namespace Client::Activities::Activities2D::FlashPhonics
