#pragma once

#include "activities/UITutorialSpots.h"

namespace Client::Activities::Fishing {

class FishingActivity;

/// The monkey's help in a fishing game. In a listening game a first-time player is introduced
/// to the game; a player who struggled last time is offered the introduction again; and in
/// every game the monkey steps in with encouragement after two wrong fish in a row.
class FishingTutorial : public UITutorialSpots {
public:
    explicit FishingTutorial(FishingActivity& activity);

    FishingActivity* Activity() const { return _activity.Get(); }
    /// The queue ran dry: an encouragement waits for the next two wrong fish.
    void OnSequenceEmpty() override;

private:
    Engine::Weak<FishingActivity> _activity;
};

} // namespace Client::Activities::Fishing
