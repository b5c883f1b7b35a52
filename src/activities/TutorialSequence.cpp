/*
 * Runs a tutorial through waiting, beginning and ending, and can pause the surrounding activity
 * meanwhile. The activity's run is looked up from the scope at each suspend or resume, and both do
 * nothing when the scope is no activity main loop or its run is deleted. Interruption is a flag
 * that the routine reads between its steps.
 */
#include "activities/TutorialSequence.h"

#include "activities/ActivityMainLoop.h"
#include "activities/ActivitySequence.h"
#include "activities/UITutorialSpots.h"

#include "framework/scene/Scope.h"

namespace Client::Activities {

TutorialSequence::TutorialSequence(UITutorial& tutorial, Tech::Vexel::Scope& scope)
    : _tutorial(&tutorial), _scope(&scope) {}

namespace {
ActivitySequence* RunOf(Tech::Vexel::Scope* scope) {
    auto* loop = dynamic_cast<ActivityMainLoop*>(scope);
    auto* run = loop ? loop->ActivitySequence.Get() : nullptr;
    return run && !run->IsDeleted() ? run : nullptr;
}
} // namespace

void TutorialSequence::SuspendActivity(const std::vector<Engine::Ref<Tech::Flow::Service>>& alsoKeep) {
    auto* run = RunOf(_scope.Get());
    // A second call while suspended returns here, so it cannot add services to those already kept
    // running.
    if (!run || run->IsSuspended)
        return;
    std::vector<Engine::Ref<Tech::Flow::Service>> keep = alsoKeep;
    for (auto& service : ServicesToKeepRunning())
        keep.push_back(service);
    if (auto* spots = Spots())
        for (auto& service : spots->GetAllDependantsToOmitFromSuspension())
            keep.push_back(service);
    run->Suspend(keep);
}

void TutorialSequence::ResumeActivity() {
    if (auto* run = RunOf(_scope.Get()); run && run->IsSuspended)
        run->Resume();
}

void TutorialSequence::SetIsInterrupted(bool interrupted) {
    _interrupted = interrupted;
    // Clearing the flag leaves State as it is.
    if (interrupted)
        State = ProgressionState::Interrupted;
}

UITutorial* TutorialSequence::Tutorial() const { return _tutorial.Get(); }

UITutorialSpots* TutorialSequence::Spots() const { return dynamic_cast<UITutorialSpots*>(_tutorial.Get()); }

Tech::Flow::Routine TutorialSequence::MainSequenceFunc() {
    State = ProgressionState::Waiting;
    co_yield Await();
    IsBegan = true;
    State = ProgressionState::Running;
    if (_interrupted)
        co_return;
    co_yield Begin();
    // An interruption during Begin is noticed once that step finishes, and it skips End and the
    // success callback.
    if (_interrupted)
        co_return;
    State = ProgressionState::Ending;
    co_yield End();
    // Set before the callback, so a listener already finds it true.
    IsEndedSuccessfully = true;
    if (OnEndedSuccessfully)
        OnEndedSuccessfully();
}

bool TutorialSequence::ApplyTutorialForceSetting(bool input) {
    switch (_tutorialForced) {
    case TutorialForceSetting::AlwaysOn: return true;
    case TutorialForceSetting::AlwaysOff: return false;
    case TutorialForceSetting::Disabled: return input;
    }
    return input;
}

void TutorialSequence::ToggleForceSetting() {
    // The modulo wraps 2 back to 0, which relies on the settings being numbered 0 to 2.
    _tutorialForced = static_cast<TutorialForceSetting>((static_cast<int32_t>(_tutorialForced) + 1) % 3);
}

} // namespace Client::Activities
