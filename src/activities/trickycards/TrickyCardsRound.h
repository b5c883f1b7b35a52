#pragma once

#include "activities/ActivityBeat.h"
#include "activities/trickycards/TrickyCardsActivity.h"

#include "framework/flow/Future.h"

#include "engine/core/Enum.h"

namespace Client::Activities::DigitalActivities::TrickyCards {

/// One round of tricky cards: the three cards dealt with their words and turned down, the
/// target word said, the swaps, one tap judged, and the table cleared. The round ends by deleting
/// itself; the main loop waits for its answer and then for that.
class Round : public ActivityBeat {
public:
    Round(TrickyCardsActivity& activity, std::vector<CardData> data, int32_t difficulty);
    ~Round() override;

    /// Whether the tapped card hides the target word; set once.
    Engine::Ref<Tech::Flow::Future<bool>> Answer;

    const Orvane::Curriculum::Data::DocumentID& CorrectId() const noexcept { return _correctId; }
    int32_t Difficulty() const noexcept { return _difficulty; }
    /// Swaps done so far, and the duration of the last one in milliseconds.
    int32_t SwapsDone() const noexcept { return _swapsDone; }
    int32_t LastSwapMs() const noexcept { return _lastSwapMs; }

    /// Deal, turn down, say the target, swap; then the cards take taps.
    Tech::Flow::Routine StartRound();

private:
    Tech::Flow::Routine Shuffle();
    Tech::Flow::Routine Selected(Orvane::Curriculum::Data::DocumentID id);
    Tech::Flow::Routine EndRound();
    void CardClicked(const Orvane::Curriculum::Data::DocumentID& id);

    Engine::Weak<TrickyCardsActivity> _activity;
    std::vector<CardData> _data;
    Orvane::Curriculum::Data::DocumentID _correctId;
    Engine::EnumKey _showSFX;
    int32_t _difficulty;
    bool _shuffleDir = false;
    int32_t _swapsDone = 0;
    int32_t _lastSwapMs = 0;
};

} // namespace Client::Activities::DigitalActivities::TrickyCards
