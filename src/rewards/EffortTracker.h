#pragma once

#include "framework/flow/Service.h"
#include "framework/general/Seam.h"

#include "engine/core/Color.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Tech::Vexel {
class Physical;
}

namespace Client::Activities {
class ActivitySequence;
}

namespace Client::Rewards {

using EffortClock = std::chrono::system_clock;

class EffortTracker;

/// Makes the meter of a run; the screens install it. The null form makes none, and no meter
/// shows.
class EffortMeters : public Tech::General::Seam<EffortMeters> {
public:
    virtual Engine::Ref<Tech::Vexel::Physical> Create(Client::Activities::ActivitySequence& run,
                                                      EffortTracker& tracker) {
        return {};
    }
};

/// One sample of a tracker: whether the child showed effort in it and how sure the tracker is.
struct EffortInterval {
    bool DemonstratedEffort = false;
    float Confidence = 0;
    EffortClock::time_point IntervalTime;
};

/// One way of telling effort from what the child does.
class ITracker : public Engine::Object {
public:
    std::vector<EffortInterval> Intervals;
    Engine::Color PointColor{1, 1, 1, 1};
    /// How much its samples count in the weighted confidence.
    float Weight = 1;
    virtual std::string ClassName() const = 0;
    /// Called once a frame while the activity runs.
    virtual void Step() {}
};

/// Every registered answer is a sample: a right one shows effort, a wrong one shows none.
class AnswerEffortTracker : public ITracker {
public:
    AnswerEffortTracker();
    std::string ClassName() const override { return "AnswerEffortTracker"; }
    void Record(bool success);
};

/// Every second is a sample: taps in it show effort (surer with more of them), a second
/// without a tap shows none.
class TapEffortTracker : public ITracker {
public:
    TapEffortTracker();
    std::string ClassName() const override { return "TapEffortTracker"; }
    void Step() override;
    /// Counts a tap now; the frame step counts the pointer's presses itself.
    void Tap() { ++_taps; }

private:
    float _elapsedMs = 0;
    int _taps = 0;
};

/// Watches one activity run for signs of effort: its trackers' samples and, once a second, their
/// weighted confidence between -1 (no effort) and 1 (effort). It belongs to the activity run.
class EffortTracker : public Tech::Flow::Service {
public:
    static constexpr int AverageIntervalMs = 1000;
    /// Samples older than this take no part in the weighted confidence.
    static constexpr std::chrono::seconds AverageWindow{10};

    explicit EffortTracker(Client::Activities::ActivitySequence& sequence);
    /// A tracker of its own, without an activity, for tools and tests.
    EffortTracker();

    std::vector<std::pair<EffortClock::time_point, float>> AverageWeightedConfidence;
    std::vector<Engine::Ref<ITracker>> Trackers;
    AnswerEffortTracker& Answers() const { return *_answers; }
    TapEffortTracker& Taps() const { return *_taps; }

    static inline EffortClock::time_point TrackingFrom{};
    static inline Engine::Weak<Tech::Vexel::Physical> CurrentEffortMeter;

    void Step() override;
    /// The weighted confidence of the samples of the last ten seconds; 0 without any.
    float WeightedConfidence() const;

private:
    void Setup();

    Engine::Ref<AnswerEffortTracker> _answers;
    Engine::Ref<TapEffortTracker> _taps;
    float _sinceAverageMs = 0;
};

} // namespace Client::Rewards
