#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Client::Activities::Activities2D::SameOrDifferent {

/// Two words shown side by side, by their places in the game's word list.
struct WordPair {
    size_t Word1 = 0;
    size_t Word2 = 0;
    /// The two words' identities, in the order they were set.
    std::vector<std::string> IdsUsed;

    /// Whether both cards show one word.
    bool Same() const { return IdsUsed.size() == 2 && IdsUsed[0] == IdsUsed[1]; }
    /// "Pair: {0}, {1}, Same? {2}".
    std::string ToString() const;
};

/// Every pair of the words, a word with itself included (n same pairs and n(n-1)/2 different
/// ones), and of those up to `rounds` drawn at random, one after another: the rounds in order.
std::vector<WordPair> ChooseWordPairs(const std::vector<std::string>& wordIds, int32_t rounds);

} // namespace Client::Activities::Activities2D::SameOrDifferent
