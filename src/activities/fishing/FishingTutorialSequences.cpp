/*
 * Runs the monkey's help during a fishing game: an introduction, an offer to repeat it, and
 * encouragement after wrong fish. Each sequence waits for its moment in Await, talks in Begin and
 * puts the game back in End, polling the game's state between yields. The base class holds the
 * fish, pelicans and bait control during speech and remembers whether control was on. The
 * introduction drives the hand's lesson itself, and that lesson restricts the bait through its
 * tutorial data. A saved struggling flag links the sequences: encouragement sets it, and the offer
 * reads and clears it.
 */
#include "activities/fishing/FishingTutorialSequences.h"

#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/common/ActivityFlags.h"
#include "activities/fishing/Bait.h"
#include "activities/fishing/Bubble.h"
#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/FishingControl.h"
#include "activities/fishing/FishingTutorial.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"
#include "activities/tutorial/MonkeyScriptData.h"

#include "assets/Common.h"

#include "app/services/Overlay.h"

#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <cmath>
#include <string>

namespace Client::Activities::Fishing {

using GameState = FishingActivity::ActivityState;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;
using Flags = Common::ActivityFlags;

namespace {
/// The common overlay's mode during a game.
/// How far from the middle of the hole a fish may be for the hand to show it.
constexpr float PickingReach = 2.5f;
/// Seconds the hand's lesson waits for its moment before the round goes on without it.
constexpr float PickingPatience = 20.0f;

// False as well while the game has no activity data.
bool IsListening(const FishingActivity& activity) {
    return activity.ActivityData && activity.ActivityData->Category() ==
                                        Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord;
}
} // namespace

FishingBaseTutorial::FishingBaseTutorial(FishingTutorial& tutorial, FishingActivity& activity)
    : TutorialMonkeySequence(tutorial, activity), _activity(&activity) {}

// Polls, so a state that is entered and left between two checks goes unnoticed. It also returns
// when the game has gone, so callers must fetch Game() again before using it.
Routine FishingBaseTutorial::WaitUntil(GameState state) {
    while (auto* game = Game()) {
        if (game->FishingActivityState == state)
            co_return;
        co_yield nullptr;
    }
}

// The counterpart of WaitUntil: returns at the first check that finds another state, or no game.
Routine FishingBaseTutorial::WaitWhile(GameState state) {
    while (auto* game = Game()) {
        if (game->FishingActivityState != state)
            co_return;
        co_yield nullptr;
    }
}

void FishingBaseTutorial::SuspendActivitySequence() {
    // The game holds still while the monkey talks: the fish stop, the pelicans keep quiet and
    // the float cannot be sent. The whole run is not suspended, since that would also stop what
    // the monkey's voice and prompt are waiting for.
    auto* game = Game();
    // A second hold without a resume must stop here: control is already off by then, so reading it
    // again would store false and the resume would not give it back.
    if (!game || _holding)
        return;
    _holding = true;
    for (const auto& fish : game->GetFishManager()->GetAllFish())
        fish->PauseMotion();
    for (const auto& pelican : game->GetPelicanManager()->Pelicans())
        if (pelican)
            pelican->SuspendAnnouncing();
    // Has to be read before the next line switches control off.
    _hadControl = game->GetFishingControl()->HaveControl();
    SetBaitControl(false);
}

// Does nothing without a matching hold, so an End can call it whether or not its Await got as far
// as holding the game.
void FishingBaseTutorial::ResumeActivitySequence() {
    auto* game = Game();
    if (!game || !_holding)
        return;
    _holding = false;
    for (const auto& fish : game->GetFishManager()->GetAllFish())
        fish->ResumeMotion();
    if (auto pelican = game->GetPelicanManager()->CurrentPelican())
        pelican->ContinueAnnouncing();
    // Control returns only if it was on when the hold began. A caller that switched it off
    // beforehand keeps it off through the resume and must switch it on itself.
    if (_hadControl)
        SetBaitControl(true);
}

void FishingBaseTutorial::SetBaitControl(bool haveControl) {
    if (auto* game = Game(); game && game->GetFishingControl())
        game->GetFishingControl()->SetHaveControl(haveControl);
}

// Speaks lines of _script by id, so LoadScript must have run first in the same sequence.
Routine FishingBaseTutorial::Say(std::vector<int32_t> ids, bool fadeBackground, bool monkeyExits) {
    co_yield TutorialMonkeySequence::Say(_script, std::move(ids), fadeBackground, monkeyExits);
}

// The script is stored before its loading has finished; yielding on the loading makes the caller
// wait until the lines can be used. With nothing to wait for, it goes straight on.
Routine FishingBaseTutorial::LoadScript() {
    auto* game = Game();
    if (!game)
        co_return;
    auto [loading, script] =
        Tutorial::MonkeyScriptData::LoadJSON(Client::Assets::Common::Data::FishingMonkeyScript, *game);
    _script = script;
    if (loading)
        co_yield loading;
}

// ---- The introduction ----

MonkeyIntroducesFishingListenUnderstandWord::MonkeyIntroducesFishingListenUnderstandWord(
    FishingTutorial& tutorial, FishingActivity& activity)
    : FishingBaseTutorial(tutorial, activity),
      PickingAFish1(Engine::New<PickingAFish>(tutorial, activity, 1)) {}

// The flag stays 0 until the introduction's End has set it.
bool MonkeyIntroducesFishingListenUnderstandWord::IsEligible() {
    return Flags::Get(
               InGameFlags::FishingActivity_PlayerHasCompleted_MonkeyIntroducesFishingListenUnderstandWord) ==
           0;
}

// The category is checked outside the force setting, so forcing tutorials cannot bring the
// introduction into a game of another kind.
bool MonkeyIntroducesFishingListenUnderstandWord::TryAdd(FishingTutorial& tutorial,
                                                         FishingActivity& activity) {
    if (!IsListening(activity) || !ApplyTutorialForceSetting(IsEligible()))
        return false;
    tutorial.AddSequence(Engine::New<MonkeyIntroducesFishingListenUnderstandWord>(tutorial, activity));
    return true;
}

// Holds the game as soon as the rod is placed, before the monkey's first line in Begin.
Routine MonkeyIntroducesFishingListenUnderstandWord::Await() {
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitUntil(GameState::FishingRodPlaced);
    SuspendActivitySequence();
}

Routine MonkeyIntroducesFishingListenUnderstandWord::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield LoadScript();
    co_yield Say({1}, true, false);
    if (auto* game = Game(); game && Spots())
        if (auto pelican = game->GetPelicanManager()->CurrentPelican(); pelican && pelican->HasSceneNode())
            Spots()->AddSpot3D(pelican->SceneNode());
    co_yield GeneralDelay;
    co_yield Say({2}, true, false);
    ResumeActivitySequence();
    co_yield WaitUntil(GameState::DoFishing);
    SetBaitControl(false);
    SuspendActivitySequence();
    co_yield GeneralDelay;
    co_yield Say({3}, true, false);
    ResumeActivitySequence();
    // The lesson is not in the tutorial's queue, so its three steps are run here, in order. End
    // must follow even when no fish was found, since it removes the bait's restriction.
    co_yield PickingAFish1->Await();
    SetBaitControl(true);
    co_yield PickingAFish1->Begin();
    co_yield PickingAFish1->End();
    co_yield WaitUntil(GameState::PelicanFed);
    // Off before the hold again, so End has to switch control on explicitly.
    SetBaitControl(false);
    co_yield GeneralDelay;
    SuspendActivitySequence();
    co_yield Say({4}, true, true);
}

// The completed flag is left alone while tutorials are set to show each time. Control is given
// back by its own call, since the last hold began with it off and the resume would not restore it.
Routine MonkeyIntroducesFishingListenUnderstandWord::End() {
    if (!AlwaysShowTutorial())
        Flags::Set(
            InGameFlags::FishingActivity_PlayerHasCompleted_MonkeyIntroducesFishingListenUnderstandWord, 1);
    Overlay::Get().SetMode(OverlayMode::InGame);
    SetBaitControl(true);
    ResumeActivitySequence();
    co_yield TutorialMonkeySequence::End();
}

// ---- Picking a fish ----

PickingAFish::PickingAFish(FishingTutorial& tutorial, FishingActivity& activity, int32_t round)
    : TutorialSequence(tutorial, activity), _activity(&activity), _round(round) {}

// Picks the right fish nearest to x = 0 that has a bubble with a point for the hand. With right
// fish at x = -2.0, 0.8 and 3.1, the last is out of reach and the one at 0.8 wins. On a tie the
// first one found stays; null means none fits now.
FishLearningObject* PickingAFish::ChooseFish(FishingActivity& activity, const Pelican& pelican) {
    FishLearningObject* best = nullptr;
    for (const auto& fish : activity.GetFishManager()->GetAllFish()) {
        auto* learning = dynamic_cast<FishLearningObject*>(fish.Get());
        if (!learning || learning->IsDeleted() || !learning->HasSceneNode() ||
            !pelican.IsCorrect(*learning) || !learning->GetBubble() || !learning->GetBubble()->PointAt())
            continue;
        const float x = learning->Position().x;
        if (x < -PickingReach || x > PickingReach)
            continue;
        if (!best || std::abs(x) < std::abs(best->Position().x))
            best = learning;
    }
    return best;
}

// Waits for the lesson's round, a current pelican, a camera at rest and a fish to show. It can
// also return without a fish; Begin then does nothing, and End still clears the bait's data.
Routine PickingAFish::Await() {
    auto* game = _activity.Get();
    if (!game)
        co_return;
    auto& bait = *game->GetFishingControl()->GetBait();
    bait.Tutorial = Bait::TutorialData{};
    float waited = 0;
    for (;;) {
        // Fetched again on each pass, because the game may go away while this routine is
        // suspended.
        game = _activity.Get();
        if (!game)
            co_return;
        auto pelican = game->GetPelicanManager()->CurrentPelican();
        _currentPelican = pelican.Get();
        const auto* camera = Tech::Vexel::GameCanvas::MainCamera();
        // GameRound counts from zero and _round from one: for _round 1 the lesson fits GameRound
        // 0, and from GameRound 1 on it is too late.
        const auto& home = game->AreaDetail().ActivityCamera;
        // Taps while the monkey talks can feed the pelican before the lesson is ready; its round
        // never comes again, and waiting for it would keep the picture dark and the game held.
        if (game->GameRound + 1 > _round)
            co_return;
        // Within 0.01 units of its home spot the camera counts as having arrived.
        const bool settled =
            camera && home &&
            glm::distance(camera->Owner().GetTransform().Position(), home->Position()) < 0.01f;
        if (game->GameRound + 1 == _round && pelican && settled)
            if (auto* fish = ChooseFish(*game, *pelican)) {
                FishLearning = fish;
                break;
            }
        // Every fish is held back while the lesson waits, so a moment that does not come (no
        // right fish within reach, the camera kept away from home) must not keep the child from
        // fishing: the hand is left out and any fish can be caught again.
        waited += Engine::Time::DeltaTime();
        if (waited > PickingPatience) {
            Tech::General::Log::Warning(
                "Fishing: the hand's lesson found no fish to show in round " + std::to_string(_round) +
                (settled ? "" : " (the camera was not at home)") + "; the round goes on without it");
            bait.Tutorial.reset();
            co_return;
        }
        co_yield nullptr;
    }
    // The chosen fish swims on during this delay and is stopped only afterwards, so it may have
    // moved a little from where it was picked.
    co_yield GeneralDelay;
    SetFishSuspend(true);
    _fishHeld = true;
}

// The fish is held weakly between Await and here; if it has gone, the lesson is skipped.
Routine PickingAFish::Begin() {
    if (auto fish = FishLearning.Lock())
        co_yield TappingOn(fish);
}

// Lights up the bubble and the pelican, lets the hand tap at the fish and allows only that fish to
// be baited until it is tapped. The fish comes by value, so the reference lasts through the
// waiting.
Routine PickingAFish::TappingOn(Engine::Ref<FishLearningObject> fish) {
    auto* game = _activity.Get();
    auto* bubble = fish->GetBubble();
    if (!game || !bubble || !Tutorial())
        co_return;
    if (auto* spots = Spots()) {
        spots->AddSpot3D(bubble->SceneNode());
        if (auto pelican = _currentPelican.Lock(); pelican && pelican->HasSceneNode())
            spots->AddSpot3D(pelican->SceneNode());
    }
    // The game's score panel came onto the canvas after the tutorial: the hand pointing at a fish
    // of the lowest lane would be hidden behind it.
    Tutorial()->MakeMeOnTopOfEverything();
    Engine::Ref<Tech::Flow::Timer> gesture;
    if (auto* point = bubble->PointAt(); point && Tutorial()->Hand)
        gesture = Tutorial()->Hand->Gesture(GestureType::Tapping, *point, nullptr, true, false);
    auto& bait = *game->GetFishingControl()->GetBait();
    // Kept so that it can be put back after the tap. Without earlier data it counts as true, so
    // the bait then refuses fish until End drops the data.
    const bool noFishes = bait.Tutorial ? bait.Tutorial->BaitNoFishes : true;
    if (!bait.Tutorial)
        bait.Tutorial = Bait::TutorialData{};
    bait.Tutorial->BaitNoFishes = false;
    bait.Tutorial->BaitThisFishOnly = fish.Get();
    // The handler holds both weakly, so being registered with the bait does not prolong the life
    // of the gesture or the fish.
    Engine::Weak<Tech::Flow::Timer> weakGesture(gesture.Get());
    Engine::Weak<FishLearningObject> weakFish(fish.Get());
    // Deleting the gesture is what ends the loop below; a tap on another fish leaves it running.
    // Without a gesture the loop does not wait at all.
    auto tapped = bait.OnFishTapped.Add([weakGesture, weakFish](FishBase& tappedFish) {
        if (&tappedFish == weakFish.Get())
            if (auto g = weakGesture.Lock(); g && !g->IsDeleted())
                g->Delete();
    });
    // The tap on the fish ends the gesture; a game that goes away ends it too.
    while (gesture && !gesture->IsDeleted() && _activity.Get() && !fish->IsDeleted())
        co_yield nullptr;
    // The game may have ended during the wait, so it is looked up afresh; the earlier game and
    // bait must not be used past this point.
    if (auto* live = _activity.Get()) {
        auto& liveBait = *live->GetFishingControl()->GetBait();
        liveBait.OnFishTapped.Remove(tapped);
        if (liveBait.Tutorial) {
            liveBait.Tutorial->BaitThisFishOnly = {};
            liveBait.Tutorial->BaitNoFishes = noFishes;
        }
    }
    if (auto* spots = Spots())
        spots->RemoveAllSpots();
}

// Resumes the fish only if Await got as far as stopping them. The bait's data goes in either case,
// because Await sets it before it knows whether there will be a lesson.
Routine PickingAFish::End() {
    if (_fishHeld)
        SetFishSuspend(false);
    _fishHeld = false;
    if (auto* game = _activity.Get())
        game->GetFishingControl()->GetBait()->Tutorial.reset();
    co_return;
}

// Stops the fish alone. Bait control and the pelicans are left as they are, since the child has to
// be able to tap during the lesson.
void PickingAFish::SetFishSuspend(bool suspend) {
    auto* game = _activity.Get();
    if (!game)
        return;
    for (const auto& fish : game->GetFishManager()->GetAllFish())
        if (suspend)
            fish->PauseMotion();
        else
            fish->ResumeMotion();
}

// ---- The offer ----

bool MonkeyOffersFishingTutorial::TryAdd(FishingTutorial& tutorial, FishingActivity& activity) {
    // Needs a free queue, so a first-time player who has just been given the introduction is not
    // offered it as well.
    if (!IsListening(activity) || !tutorial.SequenceIsFree() ||
        Flags::Get(InGameFlags::FishingActivity_PlayerIsStillStruggling) == 0)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyOffersFishingTutorial>(tutorial, activity));
    return true;
}

// Any state after NotStarted will do; unlike the introduction, the offer does not wait for the
// rod.
Routine MonkeyOffersFishingTutorial::Await() {
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitWhile(GameState::NotStarted);
    SuspendActivitySequence();
}

Routine MonkeyOffersFishingTutorial::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    auto* tutorial = dynamic_cast<FishingTutorial*>(Tutorial());
    auto* game = Game();
    if (!tutorial || !game)
        co_return;
    // Both sequences are passed as factories, so neither is built before its factory is called.
    // The first returns nothing outside a listening game, the second makes the encouragement.
    co_yield OfferIntroductionMadeBy<FishingTutorial, FishingActivity>(
        *tutorial, *game,
        [](FishingTutorial& t, FishingActivity& g) -> Engine::Ref<TutorialSequence> {
            if (!IsListening(g))
                return {};
            return Engine::New<MonkeyIntroducesFishingListenUnderstandWord>(t, g);
        },
        [](FishingTutorial& t, FishingActivity& g) -> Engine::Ref<TutorialSequence> {
            return Engine::New<MonkeyEncouragesFishing>(t, g);
        });
}

// The flag is cleared whatever the child chose, so the offer returns only after an encouragement
// has set it again.
Routine MonkeyOffersFishingTutorial::End() {
    Flags::Set(InGameFlags::FishingActivity_PlayerIsStillStruggling, 0);
    ResumeActivitySequence();
    co_yield TutorialMonkeySequence::End();
}

// ---- The encouragement ----

bool MonkeyEncouragesFishing::TryAdd(FishingTutorial& tutorial, FishingActivity& activity) {
    // Keeps a single encouragement at a time. The result also tells OnSequenceEmpty whether there
    // is something new to move on to.
    if (tutorial.SequenceAny() || tutorial.RunningSequence<MonkeyEncouragesFishing>())
        return false;
    tutorial.AddSequence(Engine::New<MonkeyEncouragesFishing>(tutorial, activity));
    return true;
}

// Counts wrong fish in a row and holds the game once the limit is reached. With a limit of two,
// wrong, right, wrong leaves the count at 1, and one more wrong fish brings the monkey.
Routine MonkeyEncouragesFishing::Await() {
    co_yield TutorialMonkeySequence::Await();
    _failed = 0;
    Engine::Weak<MonkeyEncouragesFishing> self(this);
    auto* fishing = Game();
    if (!fishing)
        co_return;
    // Captures a weak handle, so a tap reported after this sequence has gone is ignored.
    auto counting = fishing->FishOnTapped.Add([self](bool right) {
        if (auto* me = self.Get())
            me->_failed = right ? 0 : me->_failed + 1;
    });
    while (_failed < FishingActivitySettings::NumberOfFailTimesBeforeMonkeyShowsUp && Game())
        co_yield nullptr;
    auto* game = Game();
    if (!game)
        co_return;
    // Taps from here on no longer count, including those made during the delay before the monkey
    // comes.
    game->FishOnTapped.Remove(counting);
    co_yield game->NewTimer(DelayBeforeHelpMs);
    SuspendActivitySequence();
    SetBaitControl(false);
}

Routine MonkeyEncouragesFishing::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield LoadScript();
    // Saved so that a later listening game offers the introduction again.
    Flags::Set(InGameFlags::FishingActivity_PlayerIsStillStruggling, 1);
    co_yield Say({5}, true, true);
}

// GameRound counts from zero: with a total of 5 pelicans, the last round is GameRound 4. Before
// that, or until that pelican is fed, control is given back here.
Routine MonkeyEncouragesFishing::End() {
    // The last round's end takes the control away for good.
    if (auto* game = Game();
        game && !(game->GameRound >= FishingActivitySettings::TotalPelicanForMatchingGame - 1 &&
                  game->FishingActivityState == GameState::PelicanFed))
        SetBaitControl(true);
    ResumeActivitySequence();
    co_yield TutorialMonkeySequence::End();
}

} // namespace Client::Activities::Fishing
