/*
 * Deals challenges to customers by moving indices between three lists: a challenge waits in the
 * pool, goes to the active list when handed out and to the banned list when finished. Once the
 * banned list outgrows its limit, its oldest entry returns to the end of the pool. SetRoots has to
 * come before the first request, since without shelf positions no challenge counts as fetchable.
 */
#include "activities/shop/ChallengePool.h"

#include "activities/shop/OrvaneMartActivitySettings.h"

#include "framework/general/Rand.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace Client::Activities::OrvaneMart {

using Settings = OrvaneMartActivitySettings;

ChallengePool::ChallengePool(std::vector<std::vector<size_t>> itemWords) : _itemWords(std::move(itemWords)) {
    for (size_t i = 0; i < _itemWords.size(); ++i)
        _challengePool.push_back(i);
}

void ChallengePool::SetRoots(const std::vector<WordRoot>& roots, const std::vector<ShelfSpawning>& shelves) {
    _rootsByWords.clear();
    for (const auto& root : roots)
        _rootsByWords[root.Word] = shelves[root.ShelfRoot].Position;
}

bool ChallengePool::CanBeFetched(size_t challenge) const {
    const auto& words = _itemWords.at(challenge);
    // all_of is true for an empty list, so emptiness is tested apart: a challenge without words
    // would otherwise keep the largest float as its distance and sort as the farthest.
    return !words.empty() &&
           std::all_of(words.begin(), words.end(), [&](size_t word) { return _rootsByWords.contains(word); });
}

std::optional<size_t> ChallengePool::GetFittingChallenge(glm::vec3 customer) {
    // (minus the score, place in the pool, challenge): sorting puts the farthest first and keeps
    // the pool's order among equals.
    std::vector<std::tuple<float, size_t, size_t>> scored;
    for (size_t place = 0; place < _challengePool.size(); ++place) {
        size_t challenge = _challengePool[place];
        if (!CanBeFetched(challenge))
            continue;
        // Distances stay squared, which keeps their order. Items 3 and 5 away give 9 and 25, so
        // the score is -9; a challenge whose nearest item is 4 away scores -16 and sorts before
        // it.
        float nearest = std::numeric_limits<float>::max();
        for (size_t word : _itemWords[challenge]) {
            glm::vec3 d = _rootsByWords.at(word) - customer;
            nearest = std::min(nearest, d.x * d.x + d.y * d.y + d.z * d.z);
        }
        scored.emplace_back(-nearest, place, challenge);
    }
    // Finished challenges stay held back even when nothing else is left: the customer who asks
    // then gets none.
    if (scored.empty()) {
        Engine::Diagnostics::Report(
            Engine::Severity::Warning, "OrvaneMart",
            "An NPC in OrvaneMart asked for a challenge, but there were none left to choose from!");
        return std::nullopt;
    }
    std::sort(scored.begin(), scored.end());
    auto n = static_cast<int32_t>(scored.size());
    // The draw starts at the farthest and its bound stops short of the nearest ones: with a
    // threshold of 4 and 6 scored, the bound is 2. At or below the threshold the farthest is
    // taken.
    int32_t index =
        n > Settings::MinimumChallengesNeededToBeginRandomizingPicks
            ? Tech::General::Rand::NextInt(0, n - Settings::MinimumChallengesNeededToBeginRandomizingPicks)
            : 0;
    std::optional<size_t> chosen = std::get<2>(scored[static_cast<size_t>(index)]);
    _challengePool.erase(std::find(_challengePool.begin(), _challengePool.end(), *chosen));
    _activeChallenges.push_back(*chosen);
    return chosen;
}

void ChallengePool::ChallengeFinished(size_t challenge) {
    std::erase(_activeChallenges, challenge);
    // A challenge finished twice keeps its first place in the queue, so it can't be put back into
    // the pool twice.
    if (std::find(_bannedChallenges.begin(), _bannedChallenges.end(), challenge) == _bannedChallenges.end())
        _bannedChallenges.push_back(challenge);
    if (static_cast<int32_t>(_bannedChallenges.size()) >
        Settings::CompletedChallengesToBanRepickingChallengesFor) {
        _challengePool.push_back(_bannedChallenges.front());
        _bannedChallenges.erase(_bannedChallenges.begin());
    }
}

} // namespace Client::Activities::OrvaneMart
