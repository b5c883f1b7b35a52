/*
 * Runs the monkey's lessons as coroutine sequences that follow the game by polling its state. The
 * constructor fills the queue; in each sequence Await waits for the right moment and suspends the
 * activity, Begin speaks and points, and End resumes the activity. Two flags link one run to the
 * next: the encouragement sets the struggling flag that the offer looks for when a later tutorial
 * is built. Waits also end when the game has gone, so reaching the line after one does not prove
 * that the state came.
 */
#include "activities/firework/FireworkTutorial.h"

#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/common/ActivityFlags.h"
#include "activities/firework/FireworkActivitySettings.h"
#include "activities/firework/FireworkGame.h"
#include "activities/tutorial/MonkeyScriptData.h"

#include "assets/Common.h"

#include "engine/scene/SceneObject.h"

namespace Client::Activities::Firework {

using FireworkState = FireworkActivity::ActivityState;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;
using Flags = Common::ActivityFlags;

FireworkTutorial::FireworkTutorial(FireworkActivity& activity)
    : UITutorialSpots(activity), _activity(&activity) {
    // Each later one needs an empty queue, so one run queues one of them at most, and the
    // encouragement follows whichever comes first.
    Tutorials::MonkeyIntroducesFireworks::TryAdd(*this, activity);
    Tutorials::MonkeyOffersFireworksTutorial::TryAdd(*this, activity);
    Tutorials::MonkeyEncouragesFireworks::TryAdd(*this, activity);
}

// The new sequence is started by hand with NextSequence, and only when TryAdd has really queued
// one, which it refuses while another is queued or an encouragement still runs.
void FireworkTutorial::OnSequenceEmpty() {
    UITutorialSpots::OnSequenceEmpty();
    if (auto* activity = _activity.Get(); activity && !activity->IsDeleted() && !IsDeleted())
        if (Tutorials::MonkeyEncouragesFireworks::TryAdd(*this, *activity))
            NextSequence();
}

namespace Tutorials {

FireworkBaseTutorial::FireworkBaseTutorial(FireworkTutorial& tutorial, FireworkActivity& activity)
    : TutorialMonkeySequence(tutorial, activity), _activity(&activity) {}

// The state is tested before the first yield, so one that already holds ends the wait at once,
// while one that has come and gone does not. The game is fetched again on each pass, because it
// may go between two frames.
Routine FireworkBaseTutorial::WaitUntil(FireworkState state) {
    while (auto* game = Game()) {
        if (game->IsDeleted() || game->FireworkActivityState == state)
            co_return;
        co_yield nullptr;
    }
}

Routine FireworkBaseTutorial::WaitWhile(FireworkState state) {
    while (auto* game = Game()) {
        if (game->IsDeleted() || game->FireworkActivityState != state)
            co_return;
        co_yield nullptr;
    }
}

Routine FireworkBaseTutorial::LoadScript() {
    auto [loading, script] = Tutorial::MonkeyScriptData::LoadJSON(
        Engine::EnumKey(Client::Assets::Common::Data::FireworksMonkeyScript), *SequenceScope());
    _script = script;
    if (loading)
        co_yield loading;
}

void FireworkBaseTutorial::BlockCommonUI() {
    auto* game = Game();
    auto* run = game ? game->ActivitySequence.Get() : nullptr;
    if (run && MonkeyTutorial)
        run->CommonUIBlockers.emplace_back(MonkeyTutorial.Get());
}

// ---- The walk-through ----

bool MonkeyIntroducesFireworks::IsEligible() {
    return Flags::Get(InGameFlags::FireworkActivity_PlayerHasCompleted_MonkeyIntroducesFireworks) == 0;
}

bool MonkeyIntroducesFireworks::TryAdd(FireworkTutorial& tutorial, FireworkActivity& activity) {
    if (!ApplyTutorialForceSetting(IsEligible()))
        return false;
    tutorial.AddSequence(Engine::New<MonkeyIntroducesFireworks>(tutorial, activity));
    return true;
}

Routine MonkeyIntroducesFireworks::Await() {
    BlockCommonUI();
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitUntil(FireworkState::RoundBegan);
    SuspendActivity();
}

Routine MonkeyIntroducesFireworks::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield LoadScript();
    co_yield PlayMonkeyTutorials(_script, {1, 2}, true, false);
    auto* game = Game();
    auto beat = game ? game->Game() : Engine::Ref<FireworkGame>();
    if (!beat) {
        ResumeActivity();
        co_return;
    }
    if (auto* spots = Spots(); spots && beat->Sign && beat->Sign->HasSceneNode())
        if (auto* picture = beat->Sign->SceneNode().Find("Picture"))
            spots->AddSpot3D(*picture);
    ResumeActivity();
    co_yield WaitUntil(FireworkState::PictureRevealed);
    if (beat->SentenceData && !beat->SentenceData->SpeechText().empty()) {
        SuspendActivity();
        co_yield MonkeySpeaks(_script, {3});
        ResumeActivity();
        co_yield WaitUntil(FireworkState::QuestionAsked);
        if (auto* spots = Spots(); spots && beat->Bubble && beat->Bubble->HasSceneNode())
            if (auto* bubble = beat->Bubble->SceneNode().Find("Glyphmesh/Bub"))
                spots->AddSpot3D(*bubble);
        SuspendActivity();
        co_yield 3000;
        if (auto* spots = Spots())
            spots->RemoveAllSpots();
        ResumeActivity();
    }
    co_yield WaitUntil(FireworkState::SentenceInTheSkySet);
    SuspendActivity();
    co_yield MonkeySpeaks(_script, {4});
    ResumeActivity();
    if (!beat->Rockets || !beat->SentenceData)
        co_return;
    // From here until the loop ends, the only rocket that may be tapped is the one TappingOn
    // frees, so the child cannot pick another while the monkey talks.
    beat->Rockets->TutorialTapNoRockets = true;
    const auto right = beat->Rockets->MakeCorrectRocketList(beat->SentenceData->MakeCorrectAnswers());
    int32_t n = 0;
    for (const auto& rocket : right) {
        co_yield TappingOn(rocket);
        co_yield 100;
        SuspendActivity();
        co_yield MonkeySpeaks(_script, {5 + n++});
        ResumeActivity();
    }
    if (beat->Rockets)
        beat->Rockets->TutorialTapNoRockets = false;
    co_yield WaitUntil(FireworkState::RightAnswerCompleted);
    SuspendActivity();
    co_yield MonkeySpeaks(_script, {8});
    co_yield MonkeyExits(true);
}

// Frees one rocket for tapping, points the hand at it and polls until it is selected, then puts
// back the tap locks, the hand and the spots for the next call. A rocket or round that has already
// gone ends it at once, with nothing changed.
Routine MonkeyIntroducesFireworks::TappingOn(Engine::Ref<Rocket> rocket) {
    auto* game = Game();
    auto beat = game ? game->Game() : Engine::Ref<FireworkGame>();
    if (!rocket || rocket->IsDeleted() || !beat || !beat->Rockets)
        co_return;
    auto& rockets = *beat->Rockets;
    auto* spots = Spots();
    Engine::Ref<Tech::Flow::Timer> gesture;
    if (spots) {
        spots->RemoveAllSpots();
        if (auto* board = rocket->SceneNode().Find("FireworkRocket/Badge/Board"))
            spots->AddSpot3D(*board);
        if (beat->WordBlocks && beat->WordBlocks->HasSceneNode())
            spots->AddSpot3D(beat->WordBlocks->SceneNode());
        if (spots->Hand && spots->Hand->IsInstatiated())
            if (auto* point = rocket->SceneNode().Find("FireworkRocket/Badge/Board/PointAt")) {
                gesture = spots->Hand->Gesture(GestureType::Tapping, *point, nullptr, true, false);
                spots->Hand->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 90))));
            }
    }
    // The handler holds weak pointers only, so it keeps neither the gesture nor the rocket alive
    // while it stays registered.
    Engine::Weak<Tech::Flow::Timer> weakGesture(gesture.Get());
    Engine::Weak<Rocket> shown(rocket.Get());
    auto tapped = rockets.OnRocketTapped.Add([weakGesture, shown](Rocket& which) {
        if (&which == shown.Get())
            if (auto g = weakGesture.Lock(); g && !g->IsDeleted())
                g->Delete();
    });
    rockets.TutorialTapThisRocketOnly = shown;
    // The walk-through arrives here with the general lock on; its value is saved, lifted for this
    // one tap and put back afterwards, so the rockets are locked again during the monkey's next
    // line.
    const bool noRockets = rockets.TutorialTapNoRockets;
    rockets.TutorialTapNoRockets = false;
    // The child's tap on the rocket ends the gesture; a rocket or a game that goes ends it too.
    bool selected = false;
    while (Game() && !rocket->IsDeleted() && !selected) {
        // The handler deletes the gesture on the right tap, and this loop reads the deletion as a
        // selection. When no hand could be shown there is no gesture, and Selected() alone ends
        // the wait.
        selected = rocket->Selected() || (gesture && gesture->IsDeleted());
        co_yield nullptr;
    }
    if (gesture && !gesture->IsDeleted())
        gesture->Delete();
    if (Game()) {
        rockets.TutorialTapThisRocketOnly = {};
        rockets.TutorialTapNoRockets = noRockets;
        rockets.OnRocketTapped.Remove(tapped);
    }
    if (auto* s = Spots()) {
        if (s->Hand && s->Hand->HasSceneNode())
            s->Hand->SetLocalRotation(glm::quat(1, 0, 0, 0));
        s->RemoveAllSpots();
    }
}

Routine MonkeyIntroducesFireworks::End() {
    if (!AlwaysShowTutorial())
        Flags::Set(InGameFlags::FireworkActivity_PlayerHasCompleted_MonkeyIntroducesFireworks, 1);
    if (auto* game = Game(); game && game->Game() && game->Game()->Rockets) {
        game->Game()->Rockets->TutorialTapNoRockets = false;
        game->Game()->Rockets->TutorialTapThisRocketOnly = {};
    }
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// ---- The offer ----

bool MonkeyOffersFireworksTutorial::TryAdd(FireworkTutorial& tutorial, FireworkActivity& activity) {
    if (tutorial.SequenceCount() != 0 ||
        Flags::Get(InGameFlags::FireworkActivity_PlayerIsStillStruggling) == 0)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyOffersFireworksTutorial>(tutorial, activity));
    return true;
}

Routine MonkeyOffersFireworksTutorial::Await() {
    BlockCommonUI();
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitWhile(FireworkState::NotStarted);
    SuspendActivity();
}

Routine MonkeyOffersFireworksTutorial::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    auto* tutorial = dynamic_cast<FireworkTutorial*>(Tutorial());
    auto* game = Game();
    if (!tutorial || !game)
        co_return;
    co_yield OfferIntroduction<MonkeyIntroducesFireworks>(*tutorial, *game);
}

Routine MonkeyOffersFireworksTutorial::End() {
    // The flag is cleared whatever the child answered, so one struggle leads to one offer until an
    // encouragement sets it again.
    Flags::Set(InGameFlags::FireworkActivity_PlayerIsStillStruggling, 0);
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// ---- The encouragement ----

bool MonkeyEncouragesFireworks::TryAdd(FireworkTutorial& tutorial, FireworkActivity& activity) {
    if (tutorial.SequenceAny() || tutorial.RunningSequence<MonkeyEncouragesFireworks>())
        return false;
    tutorial.AddSequence(Engine::New<MonkeyEncouragesFireworks>(tutorial, activity));
    return true;
}

// Counts wrong launches in a row. With a limit of 2, a wrong launch makes _fails 1 and the loop
// waits for the retry; a second makes it 2 and the loop ends, while a won round in between sets it
// back to 0.
Routine MonkeyEncouragesFireworks::Await() {
    co_yield TutorialMonkeySequence::Await();
    _fails = 0;
    const int32_t limit = FireworkActivitySettings::NumberOfFailTimesBeforeMonkeyShowsUp;
    while (_fails < limit && Game()) {
        co_yield WaitUntil(FireworkState::RocketsFiredAndExploded);
        auto* game = Game();
        if (!game || !game->Game())
            co_return;
        // Waiting for the state that follows keeps one launch from being counted twice: while
        // RocketsFiredAndExploded still holds, the WaitUntil at the top of the loop would return
        // at once.
        if (game->Game()->IsRoundCompleted()) {
            _fails = 0;
            co_yield WaitUntil(FireworkState::RightAnswerCompleted);
        } else if (++_fails < limit) {
            co_yield WaitUntil(FireworkState::WrongAnswerRetry);
        }
    }
    if (!Game())
        co_return;
    co_yield 1000;
    SuspendActivity();
}

Routine MonkeyEncouragesFireworks::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield LoadScript();
    // Set before the line is spoken, so the struggle is already noted if the run stops while the
    // monkey talks.
    Flags::Set(InGameFlags::FireworkActivity_PlayerIsStillStruggling, 1);
    co_yield Say(_script, {9}, true, true);
}

Routine MonkeyEncouragesFireworks::End() {
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

} // namespace Tutorials
} // namespace Client::Activities::Firework
