/*
 * Queues the monkey's lessons for the art class and runs them as coroutines that follow the
 * class's GameState from frame to frame. At the start of a run at most one of three is queued: the
 * walk-through, else the offer, else the tracker, and a new tracker is tried after every round. A
 * lesson's Await watches for its moment, its Begin speaks, and its End gives back what the other
 * two took. Two flags carry memory between runs: one marks the walk-through as done, the other is
 * set by the tracker and makes a later DrawingTutorial queue the offer.
 */
#include "activities/drawing/DrawingTutorial.h"

#include "activities/drawing/DrawingStudentBot.h"
#include "activities/drawing/Easel.h"

#include "activities/TutorialHand.h"
#include "activities/common/ActivityFlags.h"
#include "activities/tutorial/MonkeyScriptData.h"
#include "assets/Common.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "engine/scene/SceneObject.h"

#include <memory>

namespace Client::Activities::Drawing {

using State = DrawingActivity::ActivityGameState;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;
using Flags = Common::ActivityFlags;

// The order of the three attempts is their priority, since the offer and the tracker add
// themselves only to an empty queue. If the walk-through is added while the struggling flag is 1,
// the offer is passed over for this run.
DrawingTutorial::DrawingTutorial(DrawingActivity& activity)
    : UITutorialSpots(activity), _activity(&activity) {
    Tutorials::MonkeyIntroducesDrawing::TryAdd(*this, activity);
    if (Tutorials::MonkeyOffersDrawingTutorial::TryAdd(*this, activity) && !SequenceList.empty()) {
        // A refused offer leaves the queue empty: the tracker follows at once.
        Engine::Weak<DrawingTutorial> self(this);
        // After a successful TryAdd the last entry is the offer itself. The callback holds the
        // tutorial weakly, because the sequence may end when the tutorial has already gone.
        SequenceList.back()->OnEndedSuccessfully = [self] {
            if (auto* tutorial = self.Get(); tutorial && !tutorial->IsDeleted())
                tutorial->AttemptToAddMonkeyTracksDrawingTutorial();
        };
    }
    Tutorials::MonkeyTracksDrawing::TryAdd(*this, activity);
    // The handle is kept so that Cleanup can take this handler off the class's event again.
    _roundEnded = activity.RoundEnded.Add(this, [this] { AttemptToAddMonkeyTracksDrawingTutorial(); });
}

void DrawingTutorial::AttemptToAddMonkeyTracksDrawingTutorial() {
    auto* activity = _activity.Get();
    if (!activity || activity->IsDeleted() || IsDeleted())
        return;
    // The result is not looked at: when TryAdd refuses because something else is queued,
    // NextSequence still has that sequence to go on with.
    Tutorials::MonkeyTracksDrawing::TryAdd(*this, *activity);
    NextSequence();
}

void DrawingTutorial::Cleanup() {
    // The handler comes off before the base cleans up, so a round that ends later cannot call into
    // a tutorial already taken down.
    if (auto* activity = _activity.Get())
        activity->RoundEnded.Remove(_roundEnded);
    UITutorialSpots::Cleanup();
}

namespace Tutorials {

DrawingBaseTutorial::DrawingBaseTutorial(UITutorial& tutorial, DrawingActivity& activity)
    : TutorialMonkeySequence(tutorial, activity), _activity(&activity) {}

Routine DrawingBaseTutorial::WaitUntil(DrawingActivity::ActivityGameState state) {
    // The test comes before the yield, so a state already reached ends the wait at once. States
    // are compared for equality, not order: a wait begun after the class has passed the state
    // lasts until that state comes round again. Callers must check Game() afterwards, since a
    // class that has gone ends the wait too.
    while (auto* game = Game()) {
        if (game->IsDeleted() || game->GameState == state)
            co_return;
        co_yield nullptr;
    }
}

Routine DrawingBaseTutorial::LoadScript() {
    auto [loading, script] = Tutorial::MonkeyScriptData::LoadJSON(
        Engine::EnumKey(Client::Assets::Common::Data::ArtClassMonkeyScript), *SequenceScope());
    // Kept before the load is awaited, so the lines are to be used only once this routine has
    // ended.
    _script = script;
    if (loading)
        co_yield loading;
}

void DrawingBaseTutorial::LetPlayerWalk(bool walk) {
    if (auto* player = Client::Activities::ActivityHost::Get().Child())
        if (auto* controller = player->GetActorController())
            controller->DenialOfMoving = !walk;
}

// ---- The reminder ----

void TapToListen::StopReminding() {
    // May be called with no reminder running, or twice: the walk-through calls it at the answer
    // and again in End.
    if (_tapToListenCoro && !_tapToListenCoro->IsDeleted())
        _tapToListenCoro->Delete();
    _tapToListenCoro = {};
}

Routine TapToListen::KeepReminding(std::shared_ptr<Tutorial::MonkeyScriptData::Lines> scriptData,
                                   bool monkeyIsAlreadyThere) {
    // The timer's deletion is the one signal the inner loop watches, whether its ten seconds ran
    // out, the painter was tapped or an answer came. The flags `skipped` and `answered` tell these
    // apart, and only when neither is set does the monkey speak. With a title at second 0 and a
    // tap at second 4, the reminder comes at about second 14.
    auto* tutorial = Tutorial();
    for (;;) {
        co_yield WaitUntil(State::BotAnnounced);
        auto* game = Game();
        tutorial = Tutorial();
        if (!game || game->IsDeleted() || !tutorial)
            co_return;
        auto timer = tutorial->NewTimerf(PeriodTime);
        Engine::Weak<Tech::Flow::Timer> weakTimer(timer.Get());
        // Shared, not a plain local like `answered`: the painter's event holds the handler, which
        // may outlive this coroutine when StopReminding deletes it.
        auto skipped = std::make_shared<bool>(false);
        bool answered = false;
        Engine::Subscription clicked;
        Engine::Weak<DrawingStudentBot> painter;
        if (auto* current = game->CurrentPainter(); current && current->Bot) {
            painter = Engine::Weak<DrawingStudentBot>(current->Bot.Get());
            clicked = current->Bot->OnClick.Add(this, [weakTimer, skipped] {
                *skipped = true;
                if (auto* t = weakTimer.Get(); t && !t->IsDeleted())
                    t->Delete();
            });
        }
        while (!timer->IsDeleted()) {
            auto* g = Game();
            if (!g || g->IsDeleted()) {
                timer->Delete();
                break;
            }
            if (g->GameState == State::AnswerChosen) {
                answered = true;
                timer->Delete();
                break;
            }
            co_yield nullptr;
        }
        // Removed after each count, so that repeated counts on one painter do not pile up handlers
        // on its OnClick.
        if (auto* bot = painter.Get())
            bot->OnClick.Remove(clicked);
        if (!Game() || Game()->IsDeleted())
            co_return;
        // A tap on the painter starts the count again at once, the title still standing; an
        // answer ends it until the next title.
        if (*skipped || answered)
            continue;
        // Only a count that ran out gets here. If the title still stands after the reminder, the
        // next pass finds BotAnnounced at once and counts another ten seconds.
        ++_reminders;
        SuspendActivity();
        LetPlayerWalk(false);
        if (monkeyIsAlreadyThere) {
            if (auto* spots = Spots())
                spots->EnableOverlay();
            co_yield Say(scriptData, {9}, false, false);
            if (auto* spots = Spots())
                spots->DisableOverlay();
        } else {
            co_yield Say(scriptData, {9}, true, true);
        }
        LetPlayerWalk(true);
        ResumeActivity();
    }
}

// ---- The walk-through ----

bool MonkeyIntroducesDrawing::IsEligible() {
    return Flags::Get(InGameFlags::DrawingActivity_PlayerHasCompleted_MonkeyIntroducesDrawing) == 0;
}

bool MonkeyIntroducesDrawing::TryAdd(UITutorial& tutorial, DrawingActivity& activity) {
    if (!ApplyTutorialForceSetting(IsEligible()))
        return false;
    tutorial.AddSequence(Engine::New<MonkeyIntroducesDrawing>(tutorial, activity));
    return true;
}

Routine MonkeyIntroducesDrawing::Await() {
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitUntil(State::CinematicEnded);
    SuspendActivity();
    // This hold on the child outlasts the welcome: Begin resumes the class after the first line,
    // but lets the child walk only when the easel is lit.
    LetPlayerWalk(false);
}

Routine MonkeyIntroducesDrawing::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield LoadScript();
    // 1-2. The monkey welcomes the child and stays.
    co_yield Say(_script, {1}, true, false);
    if (auto* spots = Spots())
        spots->DisableOverlay();
    // Resumed before the wait, so that the class can run on to the state waited for.
    ResumeActivity();
    co_yield WaitUntil(State::BotPaintingBegan);
    // 3-4. A painting is ready.
    if (auto* spots = Spots())
        spots->EnableOverlay();
    SuspendActivity();
    co_yield Say(_script, {2}, false, false);
    // 5. The easel and the child in the light; the hand taps until the child goes to it.
    auto* game = Game();
    auto* painter = game ? game->CurrentPainter() : nullptr;
    // The Ref keeps the easel while the hand taps. Without a painter it is empty, and
    // TappingOnEasel returns at once.
    auto easel = Engine::Ref<Easel>(painter ? painter->GetEasel() : nullptr);
    if (auto* spots = Spots()) {
        spots->RemoveAllSpots();
        if (easel && easel->HasSceneNode())
            spots->AddSpot3D(easel->SceneNode());
        if (auto* player = Client::Activities::ActivityHost::Get().Child(); player && player->HasSceneNode())
            spots->AddSpot3D(player->SceneNode());
    }
    ResumeActivity();
    LetPlayerWalk(true);
    co_yield TappingOnEasel(easel);
    // 6-7. The close-up. The child's walk to the easel goes on: the hold comes once it is there.
    co_yield WaitUntil(State::CameraZoomIn);
    LetPlayerWalk(false);
    if (auto* spots = Spots()) {
        spots->RemoveAllSpots();
        spots->DisableOverlay();
    }
    co_yield WaitUntil(State::CameraZoomedIn);
    co_yield WaitUntil(State::BotAnnounced);
    game = Game();
    const bool listening = game && game->GameMode == DrawingActivity::Mode::Listen;
    // 8-9. What to listen for, or to read, and how to answer.
    if (listening) {
        if (auto* spots = Spots())
            spots->EnableOverlay();
        SuspendActivity();
        co_yield Say(_script, {3}, false, false);
        ResumeActivity();
        if (auto* spots = Spots())
            spots->DisableOverlay();
    }
    if (auto* spots = Spots())
        spots->EnableOverlay();
    SuspendActivity();
    co_yield Say(_script, {listening ? 4 : 10}, false, false);
    ResumeActivity();
    if (auto* spots = Spots())
        spots->DisableOverlay();
    // 10. In a listening run the monkey reminds the child to tap the painter.
    if (listening)
        if (auto* tutorial = Tutorial())
            _tapToListenCoro = tutorial->NewCoroutine(&TapToListen::KeepReminding,
                                                      static_cast<TapToListen*>(this), _script, true);
    // 11. The answer.
    co_yield WaitUntil(State::AnswerChosen);
    // The reminder has no end of its own. Left running, it would start counting again at the next
    // painter's title.
    StopReminding();
    if (auto* spots = Spots())
        spots->EnableOverlay();
    SuspendActivity();
    co_yield Say(_script, {5}, false, false);
    ResumeActivity();
    if (auto* spots = Spots())
        spots->DisableOverlay();
    // 12-13. The stork's verdict, and the monkey's word on it.
    co_yield WaitUntil(State::StellaReacted);
    if (auto* spots = Spots())
        spots->EnableOverlay();
    SuspendActivity();
    game = Game();
    co_yield Say(_script, {game && game->PlayerIsCorrect ? 6 : 7}, false, false);
    co_yield MonkeyExits(true);
}

Routine MonkeyIntroducesDrawing::TappingOnEasel(Engine::Ref<Easel> easel) {
    if (!easel || easel->IsDeleted() || !easel->HasSceneNode())
        co_return;
    Engine::Ref<Tech::Flow::Timer> gesture;
    // The hand is only a hint: without one the wait below runs just the same.
    if (auto* spots = Spots(); spots && spots->Hand && spots->Hand->IsInstatiated()) {
        auto* at = easel->Canvas() && easel->Canvas()->HasSceneNode() ? &easel->Canvas()->SceneNode()
                                                                      : &easel->SceneNode();
        gesture = spots->Hand->Gesture(GestureType::Tapping, *at, nullptr, true, false);
    }
    bool started = false;
    auto pressed = easel->OnPreInteract.Add(this, [&started](Physicals::Actor&) { started = true; });
    // Ends on the press, but also when the class or the easel goes, so the walk-through does not
    // wait for an easel that can no longer be pressed.
    while (!started && Game() && !easel->IsDeleted())
        co_yield nullptr;
    if (!easel->IsDeleted())
        easel->OnPreInteract.Remove(pressed);
    if (gesture && !gesture->IsDeleted())
        gesture->Delete();
}

Routine MonkeyIntroducesDrawing::End() {
    // Undoes every hold Begin may have left in place, such as the suspension from its last line.
    // The completed flag stays untouched while AlwaysShowTutorial holds, so that setting does not
    // use up the child's first walk-through.
    StopReminding();
    LetPlayerWalk(true);
    if (auto* spots = Spots()) {
        spots->RemoveAllSpots();
        spots->DisableOverlay();
    }
    ResumeActivity();
    if (!AlwaysShowTutorial())
        Flags::Set(InGameFlags::DrawingActivity_PlayerHasCompleted_MonkeyIntroducesDrawing, 1);
    co_yield TutorialMonkeySequence::End();
}

// ---- The offer ----

bool MonkeyOffersDrawingTutorial::TryAdd(UITutorial& tutorial, DrawingActivity& activity) {
    // Needs an empty queue and a struggling flag other than 0, so it gives way to a walk-through
    // that is already queued.
    if (tutorial.SequenceAny() || Flags::Get(InGameFlags::DrawingActivity_PlayerIsStillStruggling) == 0)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyOffersDrawingTutorial>(tutorial, activity));
    return true;
}

Routine MonkeyOffersDrawingTutorial::Await() {
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitUntil(State::CinematicEnded);
    SuspendActivity();
}

Routine MonkeyOffersDrawingTutorial::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    auto* tutorial = Tutorial();
    auto* game = Game();
    if (!tutorial || !game)
        co_return;
    co_yield OfferIntroduction<MonkeyIntroducesDrawing>(*tutorial, *game);
}

Routine MonkeyOffersDrawingTutorial::End() {
    // Cleared whatever the child answered: the offer is not made again until a tracker sets the
    // flag anew.
    Flags::Set(InGameFlags::DrawingActivity_PlayerIsStillStruggling, 0);
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// ---- The tracker ----

bool MonkeyTracksDrawing::TryAdd(UITutorial& tutorial, DrawingActivity& activity) {
    // Refusing while anything is queued or a tracker runs lets the constructor, the round's end
    // and the offer's success all call this without doubling the tracker.
    if (tutorial.SequenceCount() != 0 || tutorial.RunningSequence<MonkeyTracksDrawing>())
        return false;
    tutorial.AddSequence(Engine::New<MonkeyTracksDrawing>(tutorial, activity));
    return true;
}

Routine MonkeyTracksDrawing::Await() {
    co_yield TutorialMonkeySequence::Await();
    InstantiateMonkeyTutorial();
    co_yield LoadScript();
    auto* game = Game();
    if (game && game->GameMode == DrawingActivity::Mode::Listen)
        if (auto* tutorial = Tutorial())
            _tapToListenCoro = tutorial->NewCoroutine(&TapToListen::KeepReminding,
                                                      static_cast<TapToListen*>(this), _script, false);
    // Counts wrong answers in a row: wrong, right, wrong, wrong gives 1, 0, 1, 2 and ends the
    // watch. The whole watch sits in Await, so Begin's word is for the second miss.
    _fails = 0;
    while (_fails < 2 && Game()) {
        co_yield WaitUntil(State::AnswerChosen);
        if (!Game())
            co_return;
        _fails = Game()->PlayerIsCorrect ? 0 : _fails + 1;
        // Without this wait the same AnswerChosen would be found again at once, and one wrong
        // answer would count twice.
        co_yield WaitUntil(State::BotPaintingEnded);
    }
    StopReminding();
    if (!Game())
        co_return;
    co_yield 1000;
    SuspendActivity();
}

Routine MonkeyTracksDrawing::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield Say(_script, {7}, true, true);
    // Read by MonkeyOffersDrawingTutorial::TryAdd when the next DrawingTutorial is built.
    Flags::Set(InGameFlags::DrawingActivity_PlayerIsStillStruggling, 1);
}

Routine MonkeyTracksDrawing::End() {
    StopReminding();
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

} // namespace Tutorials
} // namespace Client::Activities::Drawing
