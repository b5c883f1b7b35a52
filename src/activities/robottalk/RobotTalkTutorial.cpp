/*
 * Runs the monkey's two tutorial sequences alongside the robot game by watching its FlowState.
 * Each sequence waits in Await until the gathering is over and suspends the activity, talks in
 * Begin, and gives the game back in End. The walkthrough alternates between letting the game run
 * to a chosen state and stopping it for a line, while the offer can queue that same walkthrough
 * again. Two stored flags, one for completion and one for struggling, decide which sequences are
 * added at the next start.
 */
#include "activities/robottalk/RobotTalkTutorial.h"

#include "activities/ActivitySequence.h"
#include "activities/common/ActivityFlags.h"
#include "activities/robottalk/RobotTalkHud.h"

#include "assets/Common.h"
#include "services/accounts/InGameFlags.h"

namespace Client::Activities::RobotTalk {

using State = RobotTalkActivity::RobotTalkFlowState;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;
using Flags = Common::ActivityFlags;

RobotTalkTutorial::RobotTalkTutorial(RobotTalkActivity& activity)
    : UITutorialSpots(activity), _activity(&activity) {
    // The order matters, because the offer's TryAdd looks at whether a sequence is already there.
    // A first-time player gets the walkthrough alone, a first-time player marked as struggling
    // gets both, and one who has completed it gets the offer.
    Tutorials::MonkeyTeachesHowToPlay::TryAdd(*this, activity);
    Tutorials::MonkeyOffersTutorial::TryAdd(*this, activity);
    // The monkey asking the grown-up by itself means the child is finding it hard.
    OverridePromptBegan.Add(this, [] { Tutorials::MonkeyOffersTutorial::MarkPlayerAsStruggle(); });
}

RobotTalkTutorial::~RobotTalkTutorial() = default;

namespace Tutorials {

// Samples the state once per resume, so a state that came and went between two samples would be
// missed. It also ends when the activity is gone or deleted, so callers must look the activity up
// again afterwards. The weak reference is taken by value to stay valid while the coroutine is
// suspended.
Routine RobotTalkSteps::WaitUntil(Engine::Weak<RobotTalkActivity> activity, State state) {
    while (auto* game = activity.Get()) {
        if (game->IsDeleted() || game->FlowState == state)
            co_return;
        co_yield nullptr;
    }
}

Routine RobotTalkSteps::WaitWhile(Engine::Weak<RobotTalkActivity> activity, State state) {
    while (auto* game = activity.Get()) {
        if (game->IsDeleted() || game->FlowState != state)
            co_return;
        co_yield nullptr;
    }
}

// ---- The first round with the monkey ----

MonkeyTeachesHowToPlay::MonkeyTeachesHowToPlay(UITutorial& tutorial, RobotTalkActivity& activity)
    : MonkeyAsks(tutorial, activity, activity.HUD() ? activity.HUD()->Microphone().Get() : nullptr),
      _activity(&activity) {}

bool MonkeyTeachesHowToPlay::IsEligible() {
    return Flags::Get(InGameFlags::PlayerHasCompleted_MonkeyTeachesHowToPlay) == 0;
}

bool MonkeyTeachesHowToPlay::TryAdd(UITutorial& tutorial, RobotTalkActivity& activity) {
    if (!ApplyTutorialForceSetting(IsEligible()))
        return false;
    tutorial.AddSequence(Engine::New<MonkeyTeachesHowToPlay>(tutorial, activity));
    return true;
}

// Passes on changes only, so Cleanup and End can both release without calling
// SuspendEveryone(false) twice.
void MonkeyTeachesHowToPlay::Hold(bool hold) {
    if (auto* game = _activity.Get(); game && !game->IsDeleted() && hold != _holding) {
        _holding = hold;
        game->SuspendEveryone(hold);
    }
}

// Releases the game as End does but does not set the completion flag.
void MonkeyTeachesHowToPlay::Cleanup() {
    Hold(false);
    ResumeActivity();
}

Routine MonkeyTeachesHowToPlay::Say(std::vector<int32_t> ids) {
    co_yield TutorialMonkeySequence::Say(_script, std::move(ids), false, false);
}

Routine MonkeyTeachesHowToPlay::Await() {
    co_yield TutorialMonkeySequence::Await();
    co_yield RobotTalkSteps::WaitWhile(_activity, State::NotStarted);
    co_yield RobotTalkSteps::WaitWhile(_activity, State::EveryoneGatherUp);
    // Await leaves the activity suspended on purpose: Begin speaks the introduction first and then
    // resumes it.
    SuspendActivity();
}

Routine MonkeyTeachesHowToPlay::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    auto* game = _activity.Get();
    if (!game)
        co_return;
    auto [loading, script] =
        Tutorial::MonkeyScriptData::LoadJSON(Client::Assets::Common::Data::RobotMonkeyScript, *game);
    // Stored ahead of the wait because every later Say reads _script; a null loading means there
    // is nothing to wait for.
    _script = script;
    if (loading)
        co_yield loading;
    co_yield Say({IntroLine1, IntroLine2});
    ResumeActivity();
    // Each turn follows one pattern: resume, wait for the state, suspend the activity and hold
    // everyone, speak, then release in the reverse order.
    co_yield RobotTalkSteps::WaitUntil(_activity, State::Bot2Speaks);
    SuspendActivity();
    Hold(true);
    co_yield Say({ClassmateLine});
    Hold(false);
    ResumeActivity();
    co_yield RobotTalkSteps::WaitUntil(_activity, State::PlayerSpeaks);
    SuspendActivity();
    Hold(true);
    co_yield Say({PlayerLine});
    // The pause comes before the release, so the child has a moment after the line while everyone
    // is still held.
    co_yield 1000;
    Hold(false);
    ResumeActivity();
    co_yield RobotTalkSteps::WaitUntil(_activity, State::RoundEnds);
    // Looked up afresh, since the activity may have gone during the waits and WaitUntil ends in
    // that case too.
    game = _activity.Get();
    if (!game)
        co_return;
    const bool right = RobotTalkActivity::DidPlayerSpeakItRight(game->CurrentRobotReaction);
    SuspendActivity();
    co_yield Say({right ? WellDoneLine : TryAgainLine});
    co_yield MonkeyExits(false);
}

Routine MonkeyTeachesHowToPlay::End() {
    // Once the flag is set, IsEligible returns false on later starts. It stays unset when the
    // tutorial is to be shown always.
    if (!AlwaysShowTutorial())
        Flags::Set(InGameFlags::PlayerHasCompleted_MonkeyTeachesHowToPlay, 1);
    Hold(false);
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// ---- The offer ----

MonkeyOffersTutorial::MonkeyOffersTutorial(UITutorial& tutorial, RobotTalkActivity& activity)
    : TutorialMonkeySequence(tutorial, activity), _activity(&activity) {}

// Refuses only when another sequence is already queued and the struggling flag is 0.
bool MonkeyOffersTutorial::TryAdd(UITutorial& tutorial, RobotTalkActivity& activity) {
    if (tutorial.SequenceAny() && Flags::Get(InGameFlags::PlayerIsStillStruggling_RobotTalkActivity) == 0)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyOffersTutorial>(tutorial, activity));
    return true;
}

void MonkeyOffersTutorial::MarkPlayerAsStruggleInternal(bool struggle) {
    Flags::Set(InGameFlags::PlayerIsStillStruggling_RobotTalkActivity, struggle ? 1 : 0);
}

Routine MonkeyOffersTutorial::Await() {
    co_yield TutorialMonkeySequence::Await();
    co_yield RobotTalkSteps::WaitWhile(_activity, State::NotStarted);
    // The offer comes once everybody stands at the robot, the view settled on them.
    co_yield RobotTalkSteps::WaitWhile(_activity, State::EveryoneGatherUp);
    SuspendActivity();
}

Routine MonkeyOffersTutorial::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    auto* game = _activity.Get();
    auto* tutorial = Tutorial();
    if (!game || !tutorial)
        co_return;
    co_yield OfferIntroduction<MonkeyTeachesHowToPlay>(*tutorial, *game);
}

Routine MonkeyOffersTutorial::End() {
    // The mark is used up by one offer, whatever the answer was; it takes a new
    // MarkPlayerAsStruggle to set it again.
    MarkPlayerAsStruggleInternal(false);
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

} // namespace Tutorials
} // namespace Client::Activities::RobotTalk
