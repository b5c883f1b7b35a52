#pragma once

#include "activities/ActivityBeat.h"

#include "framework/flow/Routine.h"

namespace Client::Activities::OrvaneMart {

class OrvaneMartActivity;

/// One stage of a shift, played once by the run: its body, then its clean-up, which ends the
/// phase. It hears the sequence's focus and input while it lives.
class BasePhase : public TypedActivityBeat<OrvaneMartActivity> {
public:
    explicit BasePhase(OrvaneMartActivity& activity) : TypedActivityBeat(activity) {}

    /// Runs the body and waits for it, then cleans up.
    Tech::Flow::Routine Run();
    /// What the phase loads of its own; nothing in the base.
    virtual Tech::Flow::Routine Load();
    /// Called once the body has ended, or when the shift is left before; the base ends the
    /// phase.
    virtual void CleanUp();

protected:
    virtual Tech::Flow::Routine RunInternal() = 0;
};

/// A short breath between the opening and the timed shift.
class SetupPhase : public BasePhase {
public:
    static constexpr int32_t WaitMilliseconds = 100;
    using BasePhase::BasePhase;

protected:
    Tech::Flow::Routine RunInternal() override;
};

/// The short pause after the shift, before the child goes back to the world.
class FinishedPhase : public BasePhase {
public:
    static constexpr int32_t WaitMilliseconds = 2000;
    using BasePhase::BasePhase;

protected:
    Tech::Flow::Routine RunInternal() override;
};

} // namespace Client::Activities::OrvaneMart
