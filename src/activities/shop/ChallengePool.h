#pragma once

#include "activities/shop/ShelfStocking.h"

#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <vector>

namespace Client::Activities::OrvaneMart {

/// The run's challenges as the customers ask for them: a customer gets one whose nearest item
/// is far from where it stands (at random among all but the nearest four once more than four
/// wait), and a finished challenge is held back until two others have finished since. Only a
/// challenge whose every word is on a shelf is handed out, and when every other one is held
/// back the one held back longest comes out again, so an asking customer is never left
/// waiting for nothing.
class ChallengePool {
public:
    /// For each challenge of the run, the words (indices into the play's words) of its items.
    explicit ChallengePool(std::vector<std::vector<size_t>> itemWords);

    /// Where each word's root shelf stands, once the shelves are stocked.
    void SetRoots(const std::vector<WordRoot>& roots, const std::vector<ShelfSpawning>& shelves);

    /// A challenge for a customer standing at `customer`, now active; none when no challenge
    /// can be fetched at all.
    std::optional<size_t> GetFittingChallenge(glm::vec3 customer);
    void ChallengeFinished(size_t challenge);

    const std::vector<size_t>& Pool() const noexcept { return _challengePool; }
    const std::vector<size_t>& Active() const noexcept { return _activeChallenges; }
    /// Oldest first.
    const std::vector<size_t>& Banned() const noexcept { return _bannedChallenges; }
    /// Whether every word of the challenge has a shelf.
    bool CanBeFetched(size_t challenge) const;

private:
    std::vector<std::vector<size_t>> _itemWords;
    std::vector<size_t> _challengePool;
    std::vector<size_t> _activeChallenges;
    std::vector<size_t> _bannedChallenges;
    std::map<size_t, glm::vec3> _rootsByWords;
};

} // namespace Client::Activities::OrvaneMart
