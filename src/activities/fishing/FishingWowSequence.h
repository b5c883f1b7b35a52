#pragma once

#include "activities/ActivityWowMoment.h"

#include "engine/core/Ref.h"

namespace Client::Activities::Fishing {

class FishBase;
class FishingActivity;

/// The celebration after a finished game: the water comes back, the camera turns to the wow
/// view, the otter cheers and dives away while the child dances, and then fish leap out of the
/// water, one small leap for each pelican fed at the first try, then as many big leaps under a
/// short slow motion. However it ends, the app's time runs at its own speed again.
class FishingWowSequence : public ActivityWowMoment {
public:
    explicit FishingWowSequence(FishingActivity& activity);
    ~FishingWowSequence() override;

    /// The small leaps' sides and rows: the first half (rounded up) from the left, the rest from
    /// the right, each side in rows 0, 1, 2...
    struct Leap {
        bool FromLeft = true;
        int32_t Row = 0;
    };
    static std::vector<Leap> SmallLeaps(int32_t number);

    Engine::Ref<Tech::Flow::Transient> KidCelebrates();
    Tech::Flow::Routine SmallJumpFromBothSide(int32_t number);
    Tech::Flow::Routine BigJump(int32_t number);
    /// A new fish for a leap: any kind but the eel, without its picture.
    Engine::Ref<FishBase> RandomFish();
    Tech::Flow::Routine RunSlowMotion();
    bool InSlowMotion() const noexcept { return _slowed; }
    /// Gives back the time scale from before the slow motion, if one is under way.
    void EndSlowMotion();
    Tech::Flow::Routine Cleanup() override;

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override;

private:
    Engine::Weak<FishingActivity> _fishingActivity;
    bool _slowed = false;
    float _timeScaleBefore = 1.0f;
};

/// One leaping fish of the celebration.
class WowMomentFish {
public:
    WowMomentFish(FishingActivity& activity, Engine::Ref<FishBase> fish);

    const Engine::Ref<FishBase>& Fish() const noexcept { return _fish; }
    /// Loads what the leaps need: their trails and the splash with its ripple.
    static Tech::Flow::Routine LoadSound(Engine::Ref<FishingActivity> activity);
    void SmallJump(bool fromLeft, int32_t row);
    void BigJump(int32_t row);

private:
    static Tech::Flow::Routine Jump(Engine::Ref<FishingActivity> activity, Engine::Ref<FishBase> fish,
                                    bool big, bool fromLeft, int32_t row);

    Engine::Ref<FishBase> _fish;
    Engine::Weak<FishingActivity> _activity;
};

} // namespace Client::Activities::Fishing
