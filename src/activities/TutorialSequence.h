#pragma once

#include "framework/flow/Flow.h"

#include <boost/describe/enum.hpp>

#include <functional>

namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities {

class UITutorial;
class UITutorialSpots;

enum class ProgressionState : int32_t {
    NotStarted = 0,
    Waiting = 1,
    Running = 2,
    Ending = 3,
    Interrupted = 4
};
BOOST_DESCRIBE_ENUM(ProgressionState, NotStarted, Waiting, Running, Ending, Interrupted)

enum class TutorialForceSetting : int32_t { Disabled = 0, AlwaysOn = 1, AlwaysOff = 2 };
BOOST_DESCRIBE_ENUM(TutorialForceSetting, Disabled, AlwaysOn, AlwaysOff)

/// One small scripted lesson of a tutorial: it waits for what it needs, begins, and ends.
/// A sequence decides itself whether it is due and records that it was seen; the tutorial only
/// runs the queue. The one force setting overrides every sequence's own eligibility.
class TutorialSequence : public Engine::Object {
public:
    static constexpr int32_t TutorialStateNotDone = 0;
    static constexpr int32_t TutorialStateDone = 1;
    static constexpr int32_t TutorialPlayerNotStruggle = 0;
    static constexpr int32_t TutorialPlayerStruggle = 1;
    static constexpr bool AlwaysOn = true;
    static constexpr int GeneralDelay = 1000;

    TutorialSequence(UITutorial& tutorial, Tech::Vexel::Scope& scope);

    std::function<void()> OnEndedSuccessfully;
    bool IsEndedSuccessfully = false;
    ProgressionState State = ProgressionState::NotStarted;
    bool IsBegan = false;

    bool IsInterrupted() const noexcept { return _interrupted; }
    /// True also moves the state to Interrupted; the routine ends at its next check.
    void SetIsInterrupted(bool interrupted);

    virtual Tech::Flow::Routine Await() = 0;
    virtual Tech::Flow::Routine Begin() = 0;
    virtual Tech::Flow::Routine End() = 0;
    virtual bool InvolvingAdaptiveLearning() const { return true; }
    virtual void Cleanup() {}

    /// What the tutorial runs: Await, Begin and End, stopping early once interrupted.
    Tech::Flow::Routine MainSequenceFunc();
    void AwaitingInput() { State = ProgressionState::Waiting; }
    void ReceivedInput() { State = ProgressionState::Running; }
    void Resume() {}
    void Startup() {}

    /// Holds the activity of this sequence's run while the tutorial, its hand and `alsoKeep` go
    /// on; nothing when the run is held already or the sequence belongs to no activity.
    void SuspendActivity(const std::vector<Engine::Ref<Tech::Flow::Service>>& alsoKeep = {});
    /// Lets the held activity go on; nothing when it is not held.
    void ResumeActivity();
    /// What else of the sequence's own goes on while it holds the activity.
    virtual std::vector<Engine::Ref<Tech::Flow::Service>> ServicesToKeepRunning() const { return {}; }

    /// The tutorial that runs this sequence, or null once it is gone.
    UITutorial* Tutorial() const;
    /// The same as a spot tutorial, or null when it is not one.
    UITutorialSpots* Spots() const;
    Tech::Vexel::Scope* SequenceScope() const { return _scope.Get(); }

    static TutorialForceSetting ForceSetting() noexcept { return _tutorialForced; }
    static void SetForceSetting(TutorialForceSetting setting) noexcept { _tutorialForced = setting; }
    /// The sequence's own eligibility, unless the force setting says always on or always off.
    static bool ApplyTutorialForceSetting(bool input);
    /// Forced tutorials do not count as seen: sequences skip their flag when this is true.
    static bool AlwaysShowTutorial() { return _tutorialForced == TutorialForceSetting::AlwaysOn; }
    static bool AlwaysHideTutorial() { return _tutorialForced == TutorialForceSetting::AlwaysOff; }
    /// Disabled, always on, always off, and round again; nothing stores it.
    static void ToggleForceSetting();

private:
    Engine::Weak<UITutorial> _tutorial;
    Engine::Weak<Tech::Vexel::Scope> _scope;
    bool _interrupted = false;
    static inline TutorialForceSetting _tutorialForced = TutorialForceSetting::Disabled;
};

} // namespace Client::Activities
