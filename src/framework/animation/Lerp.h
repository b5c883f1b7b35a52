#pragma once

#include "framework/animation/Easings.h"
#include "framework/flow/Service.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

#include <functional>

namespace Tech::Vexel::Lerps {

using Easing::Easings;
using Flow::Ref;

template <class T = void>
class Lerp;

/// The base of every lerp: a service that counts frame milliseconds up to a duration.
template <>
class Lerp<void> : public Flow::Service {
public:
    float ElapsedMs() const noexcept { return _elapsedMs; }
    bool IsRunning() const noexcept { return _isRunning; }
    /// The fraction done as of the last step that did not finish the lerp.
    float PercentageComplete() const noexcept { return _percentageComplete; }
    int32_t Duration() const noexcept { return _duration; }

    void Reset() { _elapsedMs = 0; }
    /// Keeps the fraction done.
    void UpdateDuration(int32_t durationInMs) {
        _duration = durationInMs;
        _elapsedMs = _percentageComplete * static_cast<float>(durationInMs);
    }

    /// Idempotent: a second Suspend keeps the state saved by the first, and a Resume
    /// without a Suspend changes nothing.
    void Suspend() override;
    void Resume() override;
    using Service::Suspend;

protected:
    explicit Lerp(int32_t duration) : Service("service"), _duration(duration) {}

    float _elapsedMs = 0;
    bool _isRunning = true;
    float _percentageComplete = 0;
    int32_t _duration;

private:
    bool _runningPreSuspend = false;
    bool _suspended = false;
};

/// Moves one value from a start to an end, shaped by an easing curve. Each step reports the
/// value; the last reports the exact end value, raises OnCompleted and deletes the lerp.
template <class T>
class Lerp : public Lerp<void> {
public:
    using LerpFunc = std::function<T(const T&, const T&, float)>;

    Lerp(Flow::Transient* dependency, T startPoint, T endPoint, int32_t durationInMs, LerpFunc lerpFunc,
         Easings::Functions easeType, std::function<void(const T&)> onUpdate = {},
         std::function<void()> onCompleted = {})
        : Lerp<void>(durationInMs), _startPoint(std::move(startPoint)), _endPoint(std::move(endPoint)),
          _easeType(easeType), _lerpFunc(std::move(lerpFunc)) {
        if (onUpdate)
            ValueChanged.Add(std::move(onUpdate));
        if (onCompleted)
            OnCompleted.Add(std::move(onCompleted));
        if (dependency)
            DependsOn(dependency);
    }

    Engine::Event<const T&> ValueChanged;
    Engine::Event<> OnCompleted;

    void Step() override {
        Service::Step();
        if (!_isRunning)
            return;
        _elapsedMs += DeltaTimeMS;
        if (_elapsedMs >= static_cast<float>(_duration)) {
            _isRunning = false;
            _elapsedMs = static_cast<float>(_duration);
            ValueChanged.Raise(_endPoint);
            OnCompleted.Raise();
            Delete();
            return;
        }
        _percentageComplete = _elapsedMs / static_cast<float>(_duration);
        if (!ValueChanged.Empty())
            ValueChanged.Raise(
                _lerpFunc(_startPoint, _endPoint, Easings::Interpolate(_percentageComplete, _easeType)));
    }

    std::string ToString() const override {
        return Engine::Format(
            "[ Start: {0}, End: {1}, Duration: {2}, ElapsedMS: {3}, EaseType: {4}, LerpFunc: {5}]",
            TextOf(_startPoint), TextOf(_endPoint), _duration, _elapsedMs, Engine::EnumName(_easeType),
            "interpolation");
    }

private:
    static std::string TextOf(const T& value);

    T _startPoint;
    T _endPoint;
    Easings::Functions _easeType;
    LerpFunc _lerpFunc;
};

/// A lerp without a value: it only waits its duration, ending on strictly greater.
class LerpDelay : public Lerp<void> {
public:
    LerpDelay(Flow::Transient* dependency, int32_t delayInMilliseconds);
    void Step() override;
    std::string ToString() const override;
};

/// Ends when all of its lerps have ended; suspends and resumes them together.
class LerpGroup : public Flow::Service {
public:
    LerpGroup(Flow::Transient* dependency, std::vector<Ref<Lerp<>>> lerps = {});
    void Add(std::vector<Ref<Lerp<>>> lerps);
    void Step() override;
    void Suspend() override;
    void Resume() override;
    using Service::Suspend;

private:
    std::vector<Ref<Lerp<>>> _lerps;
};

/// Makes and runs lerps one after another, each when its turn comes.
class LerpSequence : public Flow::Service {
public:
    using Factory = std::function<Ref<Lerp<>>()>;
    explicit LerpSequence(Flow::Transient* dependency, std::vector<Factory> factories = {});
    void Add(Factory factory);
    void Add(std::vector<Factory> factories);
    void Step() override;

private:
    std::vector<Factory> _lerps;
    size_t _next = 0;
    Ref<Lerp<>> _currentLerp;
};

} // namespace Tech::Vexel::Lerps
