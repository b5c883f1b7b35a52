#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Tech::General {

/// Edit distance with insertion, deletion and substitution at cost 1, no case folding.
class LevenshteinDistance {
public:
    /// Over the characters of two texts.
    static int Compute(std::string_view s, std::string_view t);
    /// Over two phoneme sequences, phonemes equal when their texts are.
    static int ComputePhonemes(std::span<const std::string> s, std::span<const std::string> t);
    /// The nearest candidate, the first of equally near ones; empty for no candidates.
    static std::string GetClosestMatch(std::string_view valueToFind,
                                       std::span<const std::string> possibleValues);
};

} // namespace Tech::General
