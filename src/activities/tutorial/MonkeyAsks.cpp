/*
 * Has a tutorial monkey speak the microphone prompt's question while the activity is suspended.
 * TryStart picks the route: a running sequence able to ask gets the question as an extra coroutine
 * on the main loop, otherwise a new prompt is queued as a sequence of its own. Both routes share
 * MonkeyAsksDidYouDoWell, which speaks and then waits for the prompt's decision. Each suspension
 * needs its resume, which hangs on the routine's deletion in the first route and on End or Cleanup
 * in the second.
 */
#include "activities/tutorial/MonkeyAsks.h"

#include "activities/ActivityMainLoop.h"
#include "activities/ActivitySequence.h"
#include "activities/UITutorialSpots.h"

#include "assets/Common.h"

#include "framework/general/Log.h"

namespace Client::Activities::Tutorial {

using Engine::Ref;
using Tech::Flow::Routine;

MonkeyAsks::MonkeyAsks(UITutorial& tutorial, ActivityMainLoop& mainLoop,
                       Common::UI::MicrophonePrompt* microphonePrompt)
    : TutorialMonkeySequence(tutorial, mainLoop), _prompt(microphonePrompt) {}

std::vector<Ref<Tech::Flow::Service>> MonkeyAsks::ServicesToKeepRunning() const {
    auto keep = TutorialMonkeySequence::ServicesToKeepRunning();
    auto* prompt = _prompt.Get();
    if (!prompt || prompt->IsDeleted())
        return keep;
    keep.emplace_back(prompt);
    for (const auto& dependant : prompt->GetDependantsRecursive())
        if (dependant->IsService())
            keep.emplace_back(static_cast<Tech::Flow::Service*>(dependant.Get()));
    return keep;
}

void MonkeyAsks::KickOffMonkeyAsksDidYouDoWell(Common::UI::MicrophonePrompt& microphonePrompt) {
    // A prompt that is already held is kept; the argument only fills an empty place.
    if (!_prompt)
        _prompt = Engine::Weak<Common::UI::MicrophonePrompt>(&microphonePrompt);
    auto* loop = MainLoop();
    if (!loop)
        return;
    SuspendActivity();
    auto routine = loop->NewCoroutine(&MonkeyAsks::MonkeyAsksDidYouDoWell, this);
    // Resuming on deletion rather than at the routine's last line also covers a routine that is
    // cut short, and the captured reference keeps this sequence alive until then.
    routine->Deleted.Add([self = Ref<MonkeyAsks>(this)](Tech::Flow::Transient&) { self->ResumeActivity(); });
}

Routine MonkeyAsks::MonkeyAsksDidYouDoWell() {
    auto* loop = MainLoop();
    if (!loop)
        co_return;
    Ref<Tech::Flow::Transient> waiting;
    if (auto* prompt = _prompt.Get()) {
        waiting = loop->NewTransient("Monkey asks did you do well");
        // The handler is added before the prompt's state is checked. If the prompt is no longer
        // running, its end will not be announced, so the transient is deleted at once and the wait
        // below has nothing to hold it.
        prompt->OnOverridePromptEnded.Add(waiting.Get(),
                                          [weak = Engine::Weak<Tech::Flow::Transient>(waiting.Get())] {
                                              if (auto* w = weak.Get(); w && !w->IsDeleted())
                                                  w->Delete();
                                          });
        if (!prompt->OverridePromptRunning())
            waiting->Delete();
    }
    auto [loading, script] =
        MonkeyScriptData::LoadJSON(Client::Assets::Common::Data::RobotMonkeyScript, *loop);
    co_yield loading;
    // Asked while the sequence's monkey is still coming in or saying a line of its own (a child
    // may record before the monkey has finished), the question waits for that line to end. A
    // monkey that is not on screen asks nothing: the prompt's own question stands.
    if (MonkeyIsBusy())
        co_yield WaitForTurnToSpeak();
    if (GetMonkeyState() == MonkeyState::Idle)
        co_yield MonkeySpeaks(script, {DidYouDoWellLine});
    if (waiting)
        co_yield waiting;
    else
        co_yield nullptr;
}

Ref<MonkeyAsks> MonkeyOverridePrompt::TryStart(ActivityMainLoop& activity,
                                               Common::UI::MicrophonePrompt& micPrompt,
                                               const std::vector<std::type_index>& tutorialsWithMonkeyTypes) {
    auto* run = activity.ActivitySequence.Get();
    auto* tutorial = run ? dynamic_cast<UITutorialSpots*>(run->Tutorial.Get()) : nullptr;
    if (!tutorial)
        throw Engine::InvalidOperationError("The monkey can only ask in an activity with a spot tutorial");
    for (const auto& type : tutorialsWithMonkeyTypes)
        if (tutorial->RunningSequence(type))
            if (auto* asks = dynamic_cast<MonkeyAsks*>(tutorial->SequenceCurrent.Get())) {
                asks->KickOffMonkeyAsksDidYouDoWell(micPrompt);
                return Ref<MonkeyAsks>(asks);
            }
    auto prompt = Engine::New<MonkeyOverridePrompt>(*tutorial, activity, &micPrompt);
    tutorial->AddSequence(prompt);
    tutorial->NextSequence();
    return prompt;
}

Routine MonkeyOverridePrompt::Await() {
    co_yield TutorialMonkeySequence::Await();
    // Suspending after the base wait leaves the game running while the prompt is still queued.
    SuspendActivity();
}

Routine MonkeyOverridePrompt::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    if (auto* spots = Spots())
        spots->OverridePromptBegan.Raise();
    if (MonkeyTutorial)
        MonkeyTutorial->SetMonkeyPos(MonkeyPos::Left);
    co_yield MonkeyEnters(false);
    co_yield MonkeyAsksDidYouDoWell();
    co_yield MonkeyExits(false);
}

Routine MonkeyOverridePrompt::End() {
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

} // namespace Client::Activities::Tutorial
