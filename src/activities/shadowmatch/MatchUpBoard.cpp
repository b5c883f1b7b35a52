/*
 * Holds the grid's targets by owning reference but the piece in play by a weak one, so the board
 * does not keep that piece alive.
 */
#include "activities/shadowmatch/MatchUpBoard.h"

#include "activities/digital/VocabPhysicals.h"

#include <utility>

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

MatchUpBoard::~MatchUpBoard() = default;

MatchUpBoard::VocabPhysical* MatchUpBoard::CurrentPiece() const { return _current.Get(); }

std::vector<MatchUpBoard::VocabPhysical*> MatchUpBoard::GridTargets() const {
    std::vector<VocabPhysical*> targets;
    // Deleted targets stay in _gridTargets and are skipped here, so a target's index in the result
    // can shift.
    for (const auto& target : _gridTargets)
        if (target && !target->IsDeleted())
            targets.push_back(target.Get());
    return targets;
}

void MatchUpBoard::AddGridTarget(Engine::Ref<VocabPhysical> target) {
    _gridTargets.push_back(std::move(target));
}

void MatchUpBoard::Offer(VocabPhysical& piece) { _current = &piece; }

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
