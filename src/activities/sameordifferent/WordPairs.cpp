/*
 * Builds a run's rounds by listing the unordered pairs of places in the word list, then drawing
 * from that list without replacement.
 */
#include "activities/sameordifferent/WordPairs.h"

#include "framework/general/Rand.h"

namespace Client::Activities::Activities2D::SameOrDifferent {

std::string WordPair::ToString() const {
    return "Pair: " + (IdsUsed.size() > 0 ? IdsUsed[0] : std::string()) + ", " +
           (IdsUsed.size() > 1 ? IdsUsed[1] : std::string()) + ", Same? " + (Same() ? "True" : "False");
}

std::vector<WordPair> ChooseWordPairs(const std::vector<std::string>& wordIds, int32_t rounds) {
    // Drawn as places in the pool, so that two pairs of equal words stay two pairs.
    std::vector<WordPair> pool;
    // Starting j at i pairs each place with itself once: three words give 3 + 2 + 1 = 6 pairs.
    for (size_t i = 0; i < wordIds.size(); ++i)
        for (size_t j = i; j < wordIds.size(); ++j)
            pool.push_back({i, j, {wordIds[i], wordIds[j]}});
    std::vector<size_t> places(pool.size());
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = i;
    std::vector<WordPair> chosen;
    // A pool of 6 asked for 10 rounds yields 6; zero or negative rounds yield none.
    while (!places.empty() && static_cast<int32_t>(chosen.size()) < rounds)
        chosen.push_back(pool[Tech::General::Rand::PopRandom(places)]);
    return chosen;
}

} // namespace Client::Activities::Activities2D::SameOrDifferent
