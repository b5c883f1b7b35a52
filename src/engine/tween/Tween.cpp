#include "engine/tween/Tween.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

Tween::Tween(SceneObject* target, TweenOptions options)
    : _target(target), _hasTarget(target != nullptr), _options(std::move(options)) {
    _options.Time = std::max(0.0f, _options.Time);
    _options.Delay = std::max(0.0f, _options.Delay);
}

SceneObject* Tween::Target() const noexcept { return _target.Get(); }

void Tween::Advance(float seconds) {
    if (_done)
        return;
    // A paused tween whose object is gone ends too: nothing could resume it any more.
    if (_hasTarget) {
        SceneObject* target = _target.Get();
        if (!target || target->IsDestroyed()) {
            End(false);
            return;
        }
    }
    if (_paused)
        return;
    Ref<Tween> keep(this); // a callback may drop the last reference
    _elapsed += std::max(0.0f, seconds);
    if (_elapsed < _options.Delay)
        return;
    try {
        if (!_begun) {
            _begun = true;
            Begin();
            if (_options.OnStart)
                _options.OnStart();
        }
        float run = _elapsed - _options.Delay;
        if (run >= _options.Time) {
            Finish();
            End(true);
            return;
        }
        float fraction = run / _options.Time;
        Apply(Ease(_options.Ease, fraction), fraction);
    } catch (...) {
        // A tween whose callback failed is over; the failure goes on to the frame boundary.
        if (!_done)
            End(false);
        throw;
    }
}

void Tween::Stop(bool complete) {
    if (_done)
        return;
    Ref<Tween> keep(this);
    if (complete) {
        if (!_begun) {
            _begun = true;
            Begin();
        }
        Finish();
    }
    End(complete);
}

void Tween::End(bool completed) {
    _done = true;
    _completed = completed;
    try {
        if (completed) {
            if (_options.OnComplete)
                _options.OnComplete();
            Completed.Raise();
        }
    } catch (...) {
        Ended.Raise(); // whoever waits for the end still hears of it
        throw;
    }
    Ended.Raise();
}

} // namespace Engine
