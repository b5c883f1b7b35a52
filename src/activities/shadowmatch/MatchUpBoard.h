#pragma once

#include "engine/core/Ref.h"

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

/// The board every match-up game plays on, whatever its pieces: its ready screen, the grid's
/// targets, the piece in play and the pairs solved. The games move it on as they play; the
/// driver and tests read it.
class MatchUpBoard {
public:
    using VocabPhysical = Common::Physicals::VocabPhysical;

    virtual ~MatchUpBoard();

    /// The piece in play, to be dragged onto its target (its `MatchingVocabPhysical`); none
    /// between pieces.
    VocabPhysical* CurrentPiece() const;
    /// The grid's targets still on the board, in the grid's order.
    std::vector<VocabPhysical*> GridTargets() const;
    int32_t SolvedPairs() const noexcept { return _solved; }
    int32_t PairCount() const noexcept { return _pairCount; }
    /// Every pair is solved and the thumbs-up shows.
    bool Finished() const noexcept { return _finished; }
    Common::UIs::ReadyScreen* Ready() const;
    virtual Engine::Camera* BoardCamera() const = 0;

protected:
    /// The ready screen the board opens with, made by the game.
    void SetReadyScreen(Engine::Ref<Common::UIs::ReadyScreen> screen);
    /// A target laid in the grid, after those before it.
    void AddGridTarget(Engine::Ref<VocabPhysical> target);
    /// The board holds `pairCount` pairs, none solved yet.
    void Deal(int32_t pairCount) noexcept { _pairCount = pairCount; }
    /// `piece` is the one to drag now.
    void Offer(VocabPhysical& piece);
    /// The piece in play is on its target: one more pair solved and no piece in play.
    void Solve();
    void Finish() noexcept { _finished = true; }

private:
    Engine::Ref<Common::UIs::ReadyScreen> _readyScreen;
    std::vector<Engine::Ref<VocabPhysical>> _gridTargets;
    Engine::Weak<VocabPhysical> _current;
    int32_t _solved = 0;
    int32_t _pairCount = 0;
    bool _finished = false;
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
