#pragma once

#include "engine/core/Ref.h"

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

/// The board every match-up game plays on, whatever its pieces: its ready screen, the grid's
/// targets and the piece in play. The games move it on as they play; the driver and tests read
/// it.
class MatchUpBoard {
public:
    using VocabPhysical = Common::Physicals::VocabPhysical;

    virtual ~MatchUpBoard();

    /// The piece in play, to be dragged onto its target (its `MatchingVocabPhysical`); none
    /// between pieces.
    VocabPhysical* CurrentPiece() const;
    /// The grid's targets still on the board, in the grid's order.
    std::vector<VocabPhysical*> GridTargets() const;
    virtual Common::UIs::ReadyScreen* Ready() const = 0;
    virtual Engine::Camera* BoardCamera() const = 0;

protected:
    /// A target laid in the grid, after those before it.
    void AddGridTarget(Engine::Ref<VocabPhysical> target);
    /// `piece` is the one to drag now.
    void Offer(VocabPhysical& piece);
    /// The piece in play is on its target: no piece is in play.
    void Solve() { _current = nullptr; }

private:
    std::vector<Engine::Ref<VocabPhysical>> _gridTargets;
    Engine::Weak<VocabPhysical> _current;
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
