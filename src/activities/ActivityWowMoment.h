#pragma once

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

namespace Client::Activities {

class ActivityMainLoop;

/// The short celebration played after an activity's objects are cleared, before rewards.
class ActivityWowMoment : public Tech::Vexel::Scope {
public:
    explicit ActivityWowMoment(ActivityMainLoop& activity);

    Engine::Weak<ActivityMainLoop> Activity;

    /// Starts the celebration; the sequence waits for the returned coroutine.
    Engine::Ref<Tech::Flow::Coroutine> RunWowSequence();
    virtual Tech::Flow::Routine Cleanup() { co_return; }

protected:
    void CreatePhysicals() override {}
    virtual Tech::Flow::Routine RunWowSequenceInternal() = 0;

private:
    Engine::Ref<Tech::Flow::Coroutine> _woMomentCoro;
};

/// No celebration: ends in its first step.
class DummyWowMoment : public ActivityWowMoment {
public:
    using ActivityWowMoment::ActivityWowMoment;

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override { co_return; }
};

} // namespace Client::Activities
