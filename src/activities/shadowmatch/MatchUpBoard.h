#pragma once

#include <cstdint>
#include <vector>

namespace Engine {
class Camera;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class VocabPhysical;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
}

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

/// What every match-up game shows of its board, whatever its pieces: for the driver and tests.
class MatchUpBoard {
public:
    virtual ~MatchUpBoard() = default;
    /// The piece in play, to be dragged onto its target (its `MatchingVocabPhysical`); none
    /// between pieces.
    virtual Common::Physicals::VocabPhysical* CurrentPiece() const = 0;
    /// The grid's targets, in the grid's order.
    virtual std::vector<Common::Physicals::VocabPhysical*> GridTargets() const = 0;
    virtual int32_t SolvedPairs() const noexcept = 0;
    virtual int32_t PairCount() const noexcept = 0;
    /// Every pair is solved and the thumbs-up shows.
    virtual bool Finished() const noexcept = 0;
    virtual Common::UIs::ReadyScreen* Ready() const = 0;
    virtual Engine::Camera* BoardCamera() const = 0;
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
