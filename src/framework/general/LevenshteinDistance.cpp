/*
 * Scores how far apart two sequences are by filling a table of prefix distances; text is decoded
 * from UTF-8 first, phoneme lists are compared as they are, and the closest-match search keeps the
 * candidate with the lowest score.
 */
#include "framework/general/LevenshteinDistance.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Tech::General {

namespace {
template <class S>
int Distance(const S& s, const S& t) {
    size_t n = s.size(), m = t.size();
    if (n == 0)
        return static_cast<int>(m);
    if (m == 0)
        return static_cast<int>(n);
    // Cell (i, j) holds the cost of turning the first i items of s into the first j of t, so
    // column 0 is all deletions and row 0 all insertions.
    std::vector<int> d((n + 1) * (m + 1));
    auto at = [&](size_t i, size_t j) -> int& { return d[i * (m + 1) + j]; };
    for (size_t i = 0; i <= n; ++i)
        at(i, 0) = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j)
        at(0, j) = static_cast<int>(j);
    // This order has the three neighbours ready before they are read. For "ab" and "b", cell (2,
    // 1) takes cell (1, 0) = 1 plus 0 for the equal "b", giving 1.
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j)
            at(i, j) = std::min(
                {at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (s[i - 1] == t[j - 1] ? 0 : 1)});
    return at(n, m);
}
} // namespace

int LevenshteinDistance::Compute(std::string_view s, std::string_view t) {
    return Distance(Engine::Text::DecodeUtf8(s), Engine::Text::DecodeUtf8(t));
}

int LevenshteinDistance::ComputePhonemes(std::span<const std::string> s, std::span<const std::string> t) {
    return Distance(s, t);
}

std::string LevenshteinDistance::GetClosestMatch(std::string_view valueToFind,
                                                 std::span<const std::string> possibleValues) {
    int best = INT_MAX;
    std::string closest;
    for (const auto& candidate : possibleValues) {
        int distance = Compute(valueToFind, candidate);
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

} // namespace Tech::General
