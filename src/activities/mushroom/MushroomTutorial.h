#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/mushroom/Mushroom.h"

namespace Client::Activities::MushroomCollector {

class MushroomActivity;

/// The race's tutorial: the monkey introduces the game, offers to show it again, encourages a
/// child who keeps missing and introduces each power-up the first time it grows. The queue is
/// filled when the run starts, at the end of every round and whenever a power-up comes up.
class MushroomTutorial : public UIActivityTutorialSpots {
public:
    explicit MushroomTutorial(MushroomActivity& activity);

    void SpecialMushroomSpawned(MushroomKind kind);
    void RoundEnded(int32_t round);
    void Cleanup() override;

private:
    Engine::Weak<MushroomActivity> _activity;
};

} // namespace Client::Activities::MushroomCollector
