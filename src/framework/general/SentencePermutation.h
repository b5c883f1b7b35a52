#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tech::General {

/// One way of cutting a sentence into consecutive groups of words. Permutations are equal
/// when their text forms are.
class SentencePermutation {
public:
    struct Part {
        explicit Part(std::vector<std::string> stringParts);
        std::vector<std::string> StringParts;
        /// The words joined by single blanks.
        std::string Text;
        /// "[" + Text + "]"
        std::string ToString() const { return "[" + Text + "]"; }
    };

    std::vector<Part> Parts;

    /// The distinct cuttings that sentence-building games offer, from one whole group down
    /// to single words (not every possible cutting).
    static std::vector<SentencePermutation> CreateSentencePermutations(std::string_view sentence);

    /// The parts' text forms joined by ", ".
    std::string ToString() const;
    bool operator==(const SentencePermutation& other) const { return ToString() == other.ToString(); }
};

} // namespace Tech::General

template <>
struct std::hash<Tech::General::SentencePermutation> {
    size_t operator()(const Tech::General::SentencePermutation& p) const {
        return std::hash<std::string>()(p.ToString());
    }
};
