#pragma once

#include "activities/ActivityWowMoment.h"

namespace Client::Activities::Fishing {

class FishingActivity;

/// The celebration after a finished game: the camera turns to the water, and fish leap out
/// of it, one small leap for each pelican fed at the first try, then as many big leaps in a
/// short slow motion. However it ends, the app's time runs at its own speed again.
class FishingWowSequence : public ActivityWowMoment {
public:
    /// How slow the big leaps are, as a share of normal speed.
    static constexpr float SlowMotionScale = 0.35f;

    explicit FishingWowSequence(FishingActivity& activity);

    /// Fish leaping now; for the tests and the driver.
    int32_t LeapingFish() const noexcept { return _leaping; }
    bool InSlowMotion() const noexcept { return _slowed; }
    /// Slows the app's time for the big leaps; ending it, or deleting the celebration, gives
    /// back the speed from before.
    void StartSlowMotion();
    void EndSlowMotion();
    Tech::Flow::Routine Cleanup() override;

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override;

private:
    Tech::Flow::Routine Leap(int32_t index, int32_t count, bool big);

    Engine::Weak<FishingActivity> _fishingActivity;
    int32_t _leaping = 0;
    bool _slowed = false;
    float _timeScaleBefore = 1.0f;
};

} // namespace Client::Activities::Fishing
