#pragma once

#include "framework/flow/Flow.h"

namespace Client::Activities {

class ActivityMainLoop;

/// A sub-part of an activity (a round, a phase, a panel) that lives as long as its main loop
/// and hears the sequence screen's focus changes and input.
class ActivityBeat : public Tech::Flow::Transient {
public:
    ActivityBeat() : Transient("transient") {}
    explicit ActivityBeat(ActivityMainLoop& activity);

    Engine::Weak<ActivityMainLoop> Activity;

    virtual void LostFocus() {}
    virtual void GainedFocus() {}
    virtual void HandleInput() {}
    /// Stops the input; the focus changes still arrive until the sequence ends.
    virtual void Cleanup();

private:
    Engine::Subscription _input;
};

/// A beat typed by its main loop.
template <class T>
class TypedActivityBeat : public ActivityBeat {
public:
    explicit TypedActivityBeat(T& activity) : ActivityBeat(activity), TypedActivity(&activity) {}
    Engine::Weak<T> TypedActivity;
};

} // namespace Client::Activities
