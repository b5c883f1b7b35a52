#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Client::Activities::Activities2D::FlashPhonics {

/// The tuning of one flash phonics game.
struct FlashPhonicsTuning {
    static constexpr int32_t TotalMistakeToEnd = 3;
    static constexpr float TimeLimitInSeconds = 60.0f;
    static constexpr float SpawnFrequencyInSeconds = 3.0f;
    static constexpr float DistractSpawnFrequencyInSeconds = 5.0f;
    static constexpr float ElementLiftTimeMinSeconds = 5.0f;
    static constexpr float ElementLiftTimeMaxSeconds = 8.0f;
    static constexpr int32_t InitialSpawnPair = 4;
    static constexpr int32_t GridSize = 20;
    static constexpr const char* LogPrefix = "#FlashPhonicsActivity#[FlashPhonicsActivity]";
};

enum class PhonicElementType : int32_t { Letter = 0, Picture = 1 };

/// A tile a spawn places: its cell, whether it shows the grapheme or the picture, and whether
/// it is of the distraction phonic.
struct PlacedTile {
    int32_t Cell = 0;
    PhonicElementType Type = PhonicElementType::Letter;
    bool Distraction = false;
    float Lifetime = 0.0f;
    bool operator==(const PlacedTile&) const = default;
};

/// The grid of cells and which of them a tile stands on. Spawns draw free cells at random
/// from the run's random source; a tile that leaves frees its cell.
class PhonicBoard {
public:
    explicit PhonicBoard(int32_t cells = FlashPhonicsTuning::GridSize);

    int32_t Cells() const noexcept { return static_cast<int32_t>(_occupied.size()); }
    int32_t Occupied() const noexcept;
    bool IsOccupied(int32_t cell) const { return _occupied.at(static_cast<size_t>(cell)); }

    /// A focus pair: the letter tile, then the picture tile, on two random free cells. With one
    /// free cell only the letter tile; with none, nothing.
    std::vector<PlacedTile> SpawnPair();
    /// A distraction letter tile on a random free cell; none when the grid is full or the game
    /// has no distraction.
    std::optional<PlacedTile> SpawnDistraction(bool hasDistraction);
    /// The tile on the cell has gone (tapped or expired).
    void Free(int32_t cell);
    /// Whether the pair spawn made a full pair, which is when its sound plays.
    static bool PlaysSpawnSound(const std::vector<PlacedTile>& tiles) noexcept { return tiles.size() == 2; }

private:
    std::optional<int32_t> TakeFreeCell();
    static float DrawLifetime();
    std::vector<bool> _occupied;
};

/// Whether the word's text holds the grapheme's symbol, compared byte by byte without case.
bool WordContainsGrapheme(const std::string& word, const std::string& grapheme);
/// The error a word that lacks the focus grapheme gives.
std::string MissingGraphemeMessage(const std::string& word, const std::string& grapheme);
/// A random focus word among those whose text holds the grapheme; each one that does not is
/// logged and passed over. None when no word is left.
std::optional<std::string> ChooseFocusWord(const std::vector<std::string>& words,
                                           const std::string& grapheme);

/// One phonic of a game and the texts of its words.
struct PhonicWords {
    std::string Grapheme;
    std::vector<std::string> Words;
};
/// Where the focus is: the phonic's place among the game's phonics and its word's place.
struct FocusChoice {
    size_t Phonic = 0;
    size_t Word = 0;
    bool operator==(const FocusChoice&) const = default;
};
/// The focus of a game: a word of the first phonic that holds its grapheme, else of the next
/// phonic that has one. None when no phonic has such a word: the game then ends without play.
std::optional<FocusChoice> ChooseFocus(const std::vector<PhonicWords>& phonics);

} // namespace Client::Activities::Activities2D::FlashPhonics
