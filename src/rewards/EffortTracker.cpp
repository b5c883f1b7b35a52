/*
 * Gathers samples of effort from answers and taps and folds them once a second into one weighted
 * confidence. Answers come in through the sequence's registrar as they are registered, while taps
 * are counted in the frame step; both end up in the Intervals of their own tracker, which
 * WeightedConfidence reads back. The trackers step before the average is taken, so a tap sample
 * closed in a frame already counts in that frame's average.
 */
#include "rewards/EffortTracker.h"

#include "activities/ActivitySequence.h"
#include "learning/LearningElementResultRegistrar.h"

#include "framework/scene/Physical.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Client::Rewards {

AnswerEffortTracker::AnswerEffortTracker() {
    PointColor = Engine::Color(0.42f, 0.76f, 0.29f, 1);
    Weight = 2; // an answer says more about effort than a tap does
}

void AnswerEffortTracker::Record(bool success) {
    Intervals.push_back({success, 1.0f, Engine::Clock::UtcNow()});
}

TapEffortTracker::TapEffortTracker() { PointColor = Engine::Color(0.31f, 0.72f, 0.91f, 1); }

void TapEffortTracker::Step() {
    if (Engine::Input::GetMouseButtonDown(0))
        ++_taps;
    _elapsedMs += Tech::Flow::Transient::DeltaTimeMS;
    if (_elapsedMs < EffortTracker::AverageIntervalMs)
        return;
    // Subtracting instead of zeroing carries the surplus over: 1010 ms leaves 10 for the next
    // second. One step closes one sample at most, so a frame of 2500 ms leaves 1500 and the next
    // step closes another.
    _elapsedMs -= EffortTracker::AverageIntervalMs;
    // Two taps a second is as sure as a tap can make it; a still second is only a half-sure sign.
    if (_taps > 0)
        Intervals.push_back(
            {true, std::min(1.0f, 0.5f + 0.25f * static_cast<float>(_taps)), Engine::Clock::UtcNow()});
    else
        Intervals.push_back({false, 0.5f, Engine::Clock::UtcNow()});
    _taps = 0;
}

EffortTracker::EffortTracker() : Service("effort tracker") { Setup(); }

EffortTracker::EffortTracker(Client::Activities::ActivitySequence& sequence) : Service("effort tracker") {
    Setup();
    DependsOn(&sequence);
    // The handler holds the answer tracker weakly, so the registrar does not keep it alive and a
    // result that comes after it is gone is dropped. Without a registrar no answer samples come in
    // from the run.
    if (const auto& registrar = sequence.LearningElementTracker())
        registrar->OnResultRegistered.Add(_answers.Get(), [answers = Engine::Weak<AnswerEffortTracker>(
                                                               _answers.Get())](const auto& result) {
            if (auto* tracker = answers.Get())
                tracker->Record(result.Success);
        });
    // The meter is a physical of the run and goes with it.
    auto meter = EffortMeters::Get().Create(sequence, *this);
    CurrentEffortMeter = Engine::Weak<Tech::Vexel::Physical>(meter.Get());
}

void EffortTracker::Setup() {
    // Static, so each new tracker moves it to its own start.
    TrackingFrom = Engine::Clock::UtcNow();
    _answers = Engine::New<AnswerEffortTracker>();
    _taps = Engine::New<TapEffortTracker>();
    Trackers = {_answers, _taps};
}

void EffortTracker::Step() {
    Service::Step();
    for (auto& tracker : Trackers)
        tracker->Step();
    _sinceAverageMs += DeltaTimeMS;
    if (_sinceAverageMs < AverageIntervalMs)
        return;
    _sinceAverageMs -= AverageIntervalMs;
    AverageWeightedConfidence.emplace_back(Engine::Clock::UtcNow(), WeightedConfidence());
}

float EffortTracker::WeightedConfidence() const {
    const auto from = Engine::Clock::UtcNow() - AverageWindow;
    float sum = 0, weights = 0;
    for (const auto& tracker : Trackers)
        for (const auto& interval : tracker->Intervals) {
            if (interval.IntervalTime < from)
                continue;
            // A right answer (weight 2, confidence 1) and a still second (weight 1, confidence
            // 0.5) give (2 - 0.5) / 3 = 0.5. Dividing by the weights alone lets unsure samples
            // pull the result towards 0.
            sum +=
                tracker->Weight * (interval.DemonstratedEffort ? interval.Confidence : -interval.Confidence);
            weights += tracker->Weight;
        }
    return weights > 0 ? sum / weights : 0.0f;
}

} // namespace Client::Rewards
