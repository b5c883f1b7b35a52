#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Client::Activities::DigitalActivities::SoundMatch {

/// One word of the board as the rules see it: which grapheme its phonic is written with and
/// which phoneme it sounds, each as a number the caller gives every distinct object.
struct GraphemeSound {
    int32_t Grapheme = 0;
    int32_t Phoneme = 0;
};

/// The positions of the words kept so that one grapheme always has one sound. Within each
/// grapheme (in order of first appearance), while two of its words differ in phoneme, the
/// first such pair loses one word: `coin()` answering 1 drops the earlier, 0 the later.
std::vector<size_t> FilterGraphemePhonemePairs(const std::vector<GraphemeSound>& words,
                                               const std::function<int32_t()>& coin);

/// The positions repeated from the first, in order and cyclically, until there are `count`;
/// none stays none.
std::vector<size_t> FillUp(std::vector<size_t> kept, size_t count);

/// The shape of a grid of cards: `Long` cells along its longer side, `Short` along the other.
struct GridShape {
    int32_t Long = 2;
    int32_t Short = 2;

    bool operator==(const GridShape&) const = default;
};

/// The most even factors of `cards` (12 gives 4 by 3, 8 gives 4 by 2), 2 by 2 below six cards,
/// and always room for every card: five cards, or a prime number of them, get one more line.
GridShape GridFactors(int32_t cards);

/// The side of a square cell so that the shape fits a rectangle of `width` by `height` with
/// `spacing` between and around the cells.
float CellSide(GridShape shape, float width, float height, float spacing);

/// What the log says of a word whose text lacks its phonic's grapheme.
std::string MissingGraphemeMessage(const std::string& symbol, const std::string& text);

} // namespace Client::Activities::DigitalActivities::SoundMatch
