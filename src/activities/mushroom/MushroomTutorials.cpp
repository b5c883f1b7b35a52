/*
 * Holds the scenes that teach the mushroom game: when each may be queued, what it waits for and
 * what the child sees and may do meanwhile. A static TryAdd makes the checks and queues a scene,
 * whose Await, Begin and End are coroutines that poll the round's state. The introduction also
 * drives the two exercises, walking and collecting, by yielding on their routines itself. The
 * scenes share the child's movement lock, the bots' ignore switch, the activity's suspension and
 * the saved in-game flags, so whatever a scene turns on has to be turned off again on its way out.
 */
#include "activities/mushroom/MushroomTutorials.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/UITutorialSpots.h"
#include "activities/common/ActivityFlags.h"
#include "activities/mushroom/GardenBed.h"
#include "activities/mushroom/MushroomActivitySettings.h"
#include "activities/mushroom/MushroomCollectors.h"
#include "activities/mushroom/MushroomSigns.h"
#include "activities/mushroom/PresentOptions.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "app/services/GameManager.h"
#include "assets/Common.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Client::Activities::MushroomCollector::Tutorials {

using Areas::AreaNames;
using RoundState = MushroomActivity::ActivityState;
using Orvane::Wrenfold::Shared::LearningCategory;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;

namespace {

bool IsListening(const MushroomActivity& activity) {
    return activity.ActivityData &&
           activity.ActivityData->Category() == LearningCategory::ListenUnderstandWord;
}

// Null while there is no child, so callers test the result each time.
Physicals::ActorController* PlayerController() {
    auto* player = Client::Activities::ActivityHost::Get().Child();
    return player ? player->GetActorController() : nullptr;
}

Engine::SceneObject* SquirrelPropBone(const MushroomActivity* race) {
    auto* presenter = race ? race->Presenter().Get() : nullptr;
    return presenter ? presenter->SquirrelPropBone() : nullptr;
}

// Null when there is no race, no presenter or no valid index. With four beds, indexes 0 to 3 give
// a bed, while -1 and 4 give null.
GardenBed* CorrectBed(const MushroomActivity* race) {
    auto* presenter = race ? race->Presenter().Get() : nullptr;
    if (!presenter)
        return nullptr;
    // A presenter was found, so race cannot be null from here on.
    const auto& beds = race->GardenBeds;
    if (presenter->CorrectGardenBedIndex < 0 ||
        presenter->CorrectGardenBedIndex >= static_cast<int32_t>(beds.size()))
        return nullptr;
    return beds[presenter->CorrectGardenBedIndex].Get();
}

/// A transient that goes the next time the event is raised.
template <class... A>
Engine::Ref<Tech::Flow::Transient> NextRaise(Tech::Flow::Transient& owner, Engine::Event<A...>& event,
                                             const char* name) {
    // Only raises after this call count, so the signal has to be made before the awaited event can
    // happen. The caller yields on it and goes on once it is deleted.
    auto signal = owner.NewTransient(name);
    // The handler holds the signal weakly, so the event does not keep it alive after the waiting
    // scene has let go of it.
    event.Add(signal.Get(), [weak = Engine::Weak<Tech::Flow::Transient>(signal.Get())](A...) {
        if (auto s = weak.Lock(); s && !s->IsDeleted())
            s->Delete();
    });
    return signal;
}

// Accepts null, which is what the scenes have when there was no hand to point with, and a gesture
// that has already ended.
void DeleteGesture(const Engine::Ref<Tech::Flow::Timer>& gesture) {
    if (gesture && !gesture->IsDeleted())
        gesture->Delete();
}

} // namespace

// The shared base.

MushroomBaseTutorial::MushroomBaseTutorial(UITutorial& tutorial, MushroomActivity& activity)
    : TutorialMonkeySequence(tutorial, activity), _activity(&activity) {}

// Returns at once if the state is already reached, and also when the activity has gone. A caller
// therefore cannot take the state for granted afterwards and has to fetch the activity again.
Routine MushroomBaseTutorial::WaitUntil(Engine::Weak<MushroomActivity> activity, RoundState state) {
    for (;;) {
        auto a = activity.Lock();
        if (!a || a->IsDeleted() || a->MushroomActivityState == state)
            co_return;
        // The strong reference is dropped before yielding; kept in the suspended coroutine, it
        // would hold the activity alive for as long as the wait lasts.
        a = {};
        co_yield nullptr;
    }
}

// The reverse of WaitUntil: any state other than the given one ends the wait, as does the loss of
// the activity.
Routine MushroomBaseTutorial::WaitWhile(Engine::Weak<MushroomActivity> activity, RoundState state) {
    for (;;) {
        auto a = activity.Lock();
        if (!a || a->IsDeleted() || a->MushroomActivityState != state)
            co_return;
        // Let go for the same reason as in WaitUntil.
        a = {};
        co_yield nullptr;
    }
}

// This is a plain switch, not a count: one release undoes any number of holds. A scene that runs
// an exercise must therefore hold the child again after the exercise's End.
void MushroomBaseTutorial::HoldPlayer(bool hold) {
    if (auto* controller = PlayerController())
        controller->DenialOfMoving = hold;
}

// Applies only to the bots present at the time of the call. Each call with true needs a later one
// with false, or the bots go on ignoring the mushrooms.
void MushroomBaseTutorial::BotsIgnoreMushrooms(MushroomActivity* activity, bool ignore) {
    if (!activity || !activity->Collectors)
        return;
    for (auto& bot : activity->Collectors->Collectors)
        if (bot)
            bot->IgnoreMushroom = ignore;
}

void MushroomBaseTutorial::BlockCommonUI() {
    auto* activity = Activity();
    auto* run = activity ? activity->ActivitySequence.Get() : nullptr;
    if (run && MonkeyTutorial)
        run->CommonUIBlockers.emplace_back(MonkeyTutorial.Get());
}

// Stores the script and returns its loading. Callers yield on the loading before they let the
// monkey speak from the script.
Engine::Ref<Tech::Flow::Transient> MushroomBaseTutorial::LoadScript() {
    auto [loading, script] = Tutorial::MonkeyScriptData::LoadJSON(
        Engine::EnumKey(Client::Assets::Common::Data::MushroomMonkeyScript), *SequenceScope());
    _script = script;
    return loading;
}

// The walk to the right bed.

WalkingToMushrooms::WalkingToMushrooms(UITutorial& tutorial, MushroomActivity& activity)
    : TutorialSequence(tutorial, activity), _activity(&activity) {}

// Ends with the child held still, so it cannot walk off before Begin points out the bed.
Routine WalkingToMushrooms::Await() {
    co_yield MushroomBaseTutorial::WaitUntil(_activity, RoundState::QuestionDisplayed);
    MushroomBaseTutorial::HoldPlayer(true);
}

Routine WalkingToMushrooms::Begin() {
    co_yield 1500;
    SuspendActivity();
    auto* bed = CorrectBed(_activity.Get());
    auto* spots = Spots();
    auto activity = _activity.Lock();
    // With no bed to point at, the exercise is skipped, but the suspension made just above has to
    // be lifted first.
    if (!bed || !activity) {
        ResumeActivity();
        co_return;
    }
    // The position is copied because the loop below yields many times and should not depend on the
    // bed pointer.
    const glm::vec3 at = bed->Position();
    Engine::Ref<Tech::Flow::Timer> gesture;
    if (spots) {
        spots->RemoveAllSpots();
        if (auto* prop = SquirrelPropBone(activity.Get()))
            spots->AddSpot3D(*prop);
        if (bed->GetSignpost())
            if (auto anchor = bed->GetSignpost()->TutorialSceneNode.Lock())
                spots->AddSpot3D(*anchor);
        spots->AddSpot(at);
        if (spots->Hand && spots->Hand->IsInstatiated())
            gesture = spots->Hand->Gesture(GestureType::Tapping, at);
    }
    // Released before the loop, which looks the activity up anew on every pass.
    activity = {};
    // Only a tap on the bed itself sends the child.
    for (;;) {
        bool onTheBed = false;
        if (const auto* race = _activity.Get(); race && race->Pointer().Pressed) {
            // Both points are brought to canvas coordinates, so TapRadius is a distance on the
            // canvas and not in the world. A tap exactly TapRadius away does not count.
            const glm::vec2 tapped = Tech::Vexel::GameCanvas::ScreenToCanvas(race->Pointer().Position);
            onTheBed = glm::distance(tapped, Tech::Vexel::GameCanvas::WorldToCanvas(at)) < TapRadius;
        }
        if (onTheBed)
            break;
        co_yield nullptr;
    }
    Engine::Ref<Physicals::Journey> walk;
    if (auto* player = Client::Activities::ActivityHost::Get().Child())
        if (auto* controller = player->GetActorController()) {
            // The lock is lifted just for the call that starts the walk and set again straight
            // after, so the child stays locked while the walk runs.
            controller->DenialOfMoving = false;
            Physicals::Journey::Options options;
            options.AllowPartialPath = true;
            walk = controller->WalkToWorldPoint(at, std::move(options));
            controller->DenialOfMoving = true;
        }
    DeleteGesture(gesture);
    // There is no walk if the child or its controller was missing; the scene then goes on without
    // waiting.
    if (walk)
        co_yield Engine::Ref<Tech::Flow::Transient>(walk);
    if (auto* s = Spots())
        s->RemoveAllSpots();
    // Must come before the wait below, since it is the activity itself that moves on to revealing
    // the beds.
    ResumeActivity();
    co_yield MushroomBaseTutorial::WaitUntil(_activity, RoundState::GardenBedsRevealed);
}

// Releases the hold taken in Await and renewed in Begin.
Routine WalkingToMushrooms::End() {
    MushroomBaseTutorial::HoldPlayer(false);
    co_return;
}

// Picking the first few.

CollectingMushrooms::CollectingMushrooms(UITutorial& tutorial, MushroomActivity& activity, int32_t collectNum)
    : TutorialSequence(tutorial, activity), _activity(&activity), _collectNum(collectNum) {}

// Needs both the revealed state and at least one mushroom in the list, as the state alone does not
// mean there is something to collect.
Routine CollectingMushrooms::Await() {
    for (;;) {
        auto activity = _activity.Lock();
        if (!activity || activity->IsDeleted())
            co_return;
        if (activity->MushroomActivityState == RoundState::GardenBedsRevealed && !activity->Mushrooms.empty())
            break;
        activity = {};
        co_yield nullptr;
    }
    MushroomBaseTutorial::HoldPlayer(true);
}

Routine CollectingMushrooms::Begin() {
    auto* tutorial = Tutorial();
    if (!tutorial)
        co_return;
    auto* race = _activity.Get();
    if (!race)
        co_return;
    // Keeps the bots from taking the mushrooms the child is being shown; switched back at the end
    // of this routine.
    MushroomBaseTutorial::BotsIgnoreMushrooms(race, true);
    co_yield NextRaise(*tutorial, race->SpawnMushroomsFinished, "MushroomsSprouted");
    auto* spots = Spots();
    if (spots) {
        spots->RemoveAllSpots();
        if (auto* player = Client::Activities::ActivityHost::Get().Child(); player && player->HasSceneNode())
            spots->AddSpot3D(player->SceneNode());
        if (auto* bed = CorrectBed(race); bed && bed->GetSignpost() && bed->GetSignpost()->HasSceneNode())
            spots->AddSpot3D(bed->GetSignpost()->SceneNode());
    }
    // The child has been held since Await and is let go only once the spots are in place.
    MushroomBaseTutorial::HoldPlayer(false);
    Engine::Weak<Mushroom> last;
    // The race is fetched again for each pass because the body yields. The loop ends after
    // _collectNum picks, or sooner if the race or its mushrooms run out.
    for (int32_t i = 0; i < _collectNum && (race = _activity.Get()) && !race->Mushrooms.empty(); ++i) {
        auto* player = Client::Activities::ActivityHost::Get().Child();
        if (!player || !player->HasSceneNode())
            break;
        Engine::Ref<Mushroom> nearest;
        float best = 0;
        for (auto& mushroom : race->Mushrooms) {
            // The mushroom pointed at last is passed over even if it is still in the list, so the
            // hand does not point at it twice running.
            if (!mushroom || !mushroom->HasSceneNode() || mushroom.Get() == last.Get())
                continue;
            const float d = glm::distance(mushroom->Position(), player->Position());
            // The first candidate is taken whatever its distance, so the starting value of best
            // does not matter. Distances 5, 3 and 4 make best 5, then 3, and the 4 is ignored; on
            // a tie the earlier one stays.
            if (!nearest || d < best) {
                nearest = mushroom;
                best = d;
            }
        }
        // Only the one shown last is left: there is nothing new to point at.
        if (!nearest)
            break;
        last = Engine::Weak<Mushroom>(nearest.Get());
        Engine::Ref<Tech::Flow::Timer> gesture;
        if (auto* s = Spots(); s && s->Hand && s->Hand->IsInstatiated())
            gesture = s->Hand->Gesture(GestureType::Tapping, nearest->SceneNode(), nullptr, true, false);
        // Only the weak reference in last remains over the wait, so this routine does not keep a
        // picked mushroom alive.
        nearest = {};
        // Any raise of the event completes the step, whichever mushroom caused it; the hand then
        // moves to the one nearest the child's new place.
        co_yield NextRaise(*tutorial, race->MushroomsDeleted, "MushroomPicked");
        DeleteGesture(gesture);
    }
    if (auto* s = Spots())
        s->RemoveAllSpots();
    MushroomBaseTutorial::BotsIgnoreMushrooms(_activity.Get(), false);
}

// Begin has several early returns, so the hold from Await is released here as well.
Routine CollectingMushrooms::End() {
    MushroomBaseTutorial::HoldPlayer(false);
    co_return;
}

// The introduction.

MonkeyIntroducesMushroomListenUnderstandWord::MonkeyIntroducesMushroomListenUnderstandWord(
    UITutorial& tutorial, MushroomActivity& activity)
    : MushroomBaseTutorial(tutorial, activity),
      _walkingToMushrooms(Engine::New<WalkingToMushrooms>(tutorial, activity)),
      _collectingMushrooms(Engine::New<CollectingMushrooms>(tutorial, activity, CollectNum)) {}

bool MonkeyIntroducesMushroomListenUnderstandWord::IsEligible() {
    return Common::ActivityFlags::Get(
               InGameFlags::
                   MushroomActivity_PlayerHasCompleted_MonkeyIntroducesMushroomListenUnderstandWord) == 0;
}

bool MonkeyIntroducesMushroomListenUnderstandWord::TryAdd(UITutorial& tutorial, MushroomActivity& activity) {
    // The checks run from left to right, so the force setting is consulted only for a listening
    // activity in the right area. ForceEligible also stays set if either of those checks fails.
    if (!IsListening(activity) || activity.SelectedArea() != AreaNames::Mushroom_World ||
        !ApplyTutorialForceSetting(ForceEligible || IsEligible()))
        return false;
    // The force is good for one queued introduction; left set, it would bring the scene back in
    // every later run.
    ForceEligible = false;
    // The child is held as soon as the scene is queued, not only when it begins, and End lets go.
    HoldPlayer(true);
    tutorial.AddSequence(Engine::New<MonkeyIntroducesMushroomListenUnderstandWord>(tutorial, activity));
    return true;
}

Routine MonkeyIntroducesMushroomListenUnderstandWord::Await() {
    BlockCommonUI();
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitUntil(RoundState::QuestionDisplayed);
    // Stays set for the whole scene, both rounds included, until End clears it.
    if (auto* race = Activity())
        race->AbortSpecialMushroom = true;
}

Routine MonkeyIntroducesMushroomListenUnderstandWord::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    HoldPlayer(true);
    co_yield LoadScript();
    SuspendActivity();
    co_yield PlayMonkeyTutorials(_script, {1}, true, false);
    if (auto* prop = SquirrelPropBone(Activity()); prop && Spots())
        Spots()->AddSpot3D(*prop);
    co_yield 1000;
    co_yield MonkeySpeaks(_script, {2});
    // The activity is suspended while the monkey talks and resumed before each wait for a round
    // state, because the round has to run to reach that state.
    ResumeActivity();
    co_yield WaitUntil(RoundState::AnswerChoicesAppeared);
    SuspendActivity();
    co_yield 1000;
    co_yield MonkeySpeaks(_script, {3});
    ResumeActivity();
    // Await is left out this time: it waits for the question to be displayed, and this round is
    // already past that.
    co_yield _walkingToMushrooms->Begin();
    co_yield _walkingToMushrooms->End();
    // The exercise's End has just released the child, so the hold is taken again for the monkey's
    // next line.
    HoldPlayer(true);
    co_yield 500;
    SuspendActivity();
    co_yield MonkeySpeaks(_script, {4});
    ResumeActivity();
    co_yield _collectingMushrooms->Await();
    co_yield _collectingMushrooms->Begin();
    co_yield _collectingMushrooms->End();
    co_yield WaitUntil(RoundState::RoundEnded);
    HoldPlayer(true);
    SuspendActivity();
    co_yield MonkeySpeaks(_script, {5});
    co_yield MonkeyExits(true);
    ResumeActivity();
    // The second round shows the way again, without the monkey.
    co_yield _walkingToMushrooms->Await();
    co_yield _walkingToMushrooms->Begin();
    co_yield _walkingToMushrooms->End();
    co_yield _collectingMushrooms->Await();
    co_yield _collectingMushrooms->Begin();
    co_yield _collectingMushrooms->End();
}

Routine MonkeyIntroducesMushroomListenUnderstandWord::End() {
    // When the tutorial is set to always show, the completed flag is left alone, so watching it
    // does not use it up.
    if (!AlwaysShowTutorial())
        Common::ActivityFlags::Set(
            InGameFlags::MushroomActivity_PlayerHasCompleted_MonkeyIntroducesMushroomListenUnderstandWord, 1);
    if (auto* race = Activity())
        race->AbortSpecialMushroom = false;
    HoldPlayer(false);
    co_yield TutorialMonkeySequence::End();
}

// The offer to show the game again.

bool MonkeyOffersMushroomTutorial::TryAdd(UITutorial& tutorial, MushroomActivity& activity) {
    if (GameManager::Mode == GameMode::LearningJourney || !IsListening(activity))
        return false;
    // With an empty queue the offer is made whatever the flag says. If something is queued, such
    // as the introduction, it is added only when the struggling flag is not 0.
    if (tutorial.SequenceAny() &&
        Common::ActivityFlags::Get(InGameFlags::MushroomActivity_PlayerIsStillStruggling) == 0)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyOffersMushroomTutorial>(tutorial, activity));
    return true;
}

Routine MonkeyOffersMushroomTutorial::Await() {
    BlockCommonUI();
    co_yield TutorialMonkeySequence::Await();
    // Any state after NotStarted will do, so the offer comes as soon as the run is under way. The
    // suspension that follows lasts until End.
    co_yield WaitWhile(RoundState::NotStarted);
    SuspendActivity();
}

Routine MonkeyOffersMushroomTutorial::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield MonkeyOffersTutorial([this] { Accepted(); }, nullptr);
}

void MonkeyOffersMushroomTutorial::Accepted() {
    auto* activity = Activity();
    auto* tutorial = Tutorial();
    if (!activity || !tutorial)
        return;
    // Outside Mushroom_World the introduction cannot be played here, so the whole run is restarted
    // in that area instead.
    if (activity->SelectedArea() != AreaNames::Mushroom_World) {
        // The run that restarts outlives this tutorial; the activity manager holds it.
        if (auto* run = activity->ActivitySequence.Get())
            run->NewCoroutine([] { return RestartMushroomActivityInDefaultArea(); });
        return;
    }
    if (!IsListening(*activity))
        return;
    // Made directly and not through TryAdd, which would refuse a child who has already completed
    // the introduction.
    auto introduction = Engine::New<MonkeyIntroducesMushroomListenUnderstandWord>(*tutorial, *activity);
    introduction->BlockCommonUI();
    tutorial->AddSequence(introduction);
}

Routine MonkeyOffersMushroomTutorial::End() {
    // Cleared whatever the child answered, so one spell of struggling leads to one offer.
    Common::ActivityFlags::Set(InGameFlags::MushroomActivity_PlayerIsStillStruggling, 0);
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// Static and without captures, because it runs on the activity's run and may go on after the scene
// that started it has ended.
Routine MonkeyOffersMushroomTutorial::RestartMushroomActivityInDefaultArea() {
    Common::ActivityFlags::Set(InGameFlags::MushroomActivity_PlayerIsStillStruggling, 0);
    // Lets the introduction be queued in the restarted run although its completed flag may be set.
    // TryAdd also demands Mushroom_World, which is why the area is set before the restart.
    MonkeyIntroducesMushroomListenUnderstandWord::ForceEligible = true;
    if (!ActivityManager::IsInitialised())
        co_return;
    auto run = ActivityManager::Instance().Current.Lock();
    if (!run || run->IsDeleted())
        co_return;
    if (run->VariationExecutor)
        co_yield run->VariationExecutor->SetCustomArea(AreaNames::Mushroom_World);
    // Checked a second time because the run may have been deleted while the area was being set.
    if (!run->IsDeleted())
        run->Restart();
}

// Listen carefully.

bool MonkeySaysListenCarefully::TryAdd(UITutorial& tutorial, MushroomActivity& activity) {
    // Wants an empty queue and no copy of itself running, so it never stacks up behind other
    // scenes.
    if (tutorial.SequenceAny() || tutorial.RunningSequence<MonkeySaysListenCarefully>())
        return false;
    tutorial.AddSequence(Engine::New<MonkeySaysListenCarefully>(tutorial, activity));
    return true;
}

Routine MonkeySaysListenCarefully::Await() {
    co_yield TutorialMonkeySequence::Await();
    // Counts misses in a row, and only within this coroutine: a scene that is killed and queued
    // again starts from 0.
    int32_t misses = 0;
    const int32_t limit = MushroomActivitySettings::NumberOfFailTimesBeforeMonkeyShowsUp;
    while (misses < limit) {
        co_yield WaitUntil(RoundState::GardenBedsRevealed);
        auto* race = Activity();
        if (!race)
            co_return;
        // A right answer puts the count back to 0. With a limit of 3, the results miss, miss,
        // right, miss give 1, 2, 0, 1, and two more misses are needed. A missing presenter counts
        // as a miss.
        misses = race->Presenter() && race->Presenter()->Correct ? 0 : misses + 1;
        if (misses >= limit)
            break;
        // Without this wait the next pass would find the beds still revealed and count the same
        // answer again.
        co_yield WaitUntil(RoundState::RoundEnded);
    }
    // Up to this point MushroomTutorial may kill the scene to make way for a power-up after a
    // right answer; from here on it is left to finish.
    HasBegun = true;
    co_yield 500;
    SuspendActivity();
}

Routine MonkeySaysListenCarefully::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield LoadScript();
    // Remembers the trouble for later: the flag lets the offer to show the game again be queued
    // even behind another scene.
    Common::ActivityFlags::Set(InGameFlags::MushroomActivity_PlayerIsStillStruggling, 1);
    auto* activity = Activity();
    const int32_t line = activity && IsListening(*activity) ? 6 : 12;
    co_yield PlayMonkeyTutorials(_script, {line}, true, true);
}

// Lifts the suspension made at the end of Await.
Routine MonkeySaysListenCarefully::End() {
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// A power-up's introduction.

MonkeyIntroducesSpecialMushroom::MonkeyIntroducesSpecialMushroom(UITutorial& tutorial,
                                                                 MushroomActivity& activity,
                                                                 MushroomKind kind)
    : MushroomBaseTutorial(tutorial, activity), _specialMushroomType(kind) {}

// Each power-up has a flag of its own, so each is introduced separately. Generic has none and
// throws, which is why TryAdd turns it away before asking.
Tech::Fernwick::InGameFlags MonkeyIntroducesSpecialMushroom::GetKey(MushroomKind kind) {
    switch (kind) {
    case MushroomKind::Bomb: return InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_BombMushroom;
    case MushroomKind::Ice: return InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_IceMushroom;
    case MushroomKind::Magnet:
        return InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_MagnetMushroom;
    case MushroomKind::Boost: return InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_BoostMushroom;
    default: break;
    }
    throw Engine::InvalidOperationError("GetKey - InGameFlag for " + Engine::EnumName(kind) +
                                        " is undefiend!");
}

// Knows the same four kinds as GetKey. A new power-up needs a case in both, or its introduction
// throws.
int32_t MonkeyIntroducesSpecialMushroom::GetScriptIdFor(MushroomKind kind) {
    switch (kind) {
    case MushroomKind::Bomb: return 10;
    case MushroomKind::Ice: return 9;
    case MushroomKind::Magnet: return 8;
    case MushroomKind::Boost: return 7;
    default: break;
    }
    throw Engine::InvalidOperationError("Script ID for " + Engine::EnumName(kind) + " is undefiend!");
}

bool MonkeyIntroducesSpecialMushroom::TryAdd(UITutorial& tutorial, MushroomActivity& activity,
                                             MushroomKind kind) {
    if (activity.SelectedArea() != AreaNames::Mushroom_World || kind == MushroomKind::Generic)
        return false;
    // At most one of these scenes is queued or running, whatever its kind. A power-up refused here
    // keeps its flag unset and can be introduced the next time it comes up.
    if (tutorial.ContainsSequence(typeid(MonkeyIntroducesSpecialMushroom)) ||
        tutorial.RunningSequence<MonkeyIntroducesSpecialMushroom>())
        return false;
    bool grown = false;
    for (auto& mushroom : activity.Mushrooms)
        grown = grown || (mushroom && mushroom->Kind() == kind);
    // The flag is looked up only for a kind that is among the mushrooms now.
    if (!grown || Common::ActivityFlags::Get(GetKey(kind)) == 1)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyIntroducesSpecialMushroom>(tutorial, activity, kind));
    return true;
}

Routine MonkeyIntroducesSpecialMushroom::Await() {
    co_yield TutorialMonkeySequence::Await();
    // Searches the list afresh, since the mushroom seen by TryAdd may be gone by the time the
    // scene gets its turn. The first of the right kind is taken, and until there is one the scene
    // keeps waiting.
    while (!_specialMushroom) {
        if (!Activity())
            co_return;
        for (auto& mushroom : Activity()->Mushrooms)
            if (mushroom && mushroom->Kind() == _specialMushroomType) {
                _specialMushroom = mushroom;
                break;
            }
        if (!_specialMushroom)
            co_yield nullptr;
    }
}

Routine MonkeyIntroducesSpecialMushroom::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    // Keeps the bots away from the power-up, so that it is left for the child to pick.
    BotsIgnoreMushrooms(Activity(), true);
    HoldPlayer(true);
    co_yield LoadScript();
    co_yield 1000;
    if (auto* spots = Spots()) {
        spots->RemoveAllSpots();
        if (auto* player = Client::Activities::ActivityHost::Get().Child(); player && player->HasSceneNode())
            spots->AddSpot3D(player->SceneNode());
        if (_specialMushroom && _specialMushroom->HasSceneNode())
            spots->AddSpot3D(_specialMushroom->SceneNode());
    }
    SuspendActivity();
    co_yield MonkeyEnters(true);
    co_yield MonkeySpeaks(_script, {GetScriptIdFor(_specialMushroomType)});
    // The activity has to run again and the child be free to move before the power-up can be
    // picked, which is what the loop below waits for.
    ResumeActivity();
    Engine::Ref<Tech::Flow::Timer> gesture;
    if (auto* spots = Spots(); spots && spots->Hand && spots->Hand->IsInstatiated() && _specialMushroom &&
                               _specialMushroom->HasSceneNode())
        gesture =
            spots->Hand->Gesture(GestureType::Tapping, _specialMushroom->SceneNode(), nullptr, true, false);
    HoldPlayer(false);
    // Until the power-up has been picked and its pick-up has finished.
    while (_specialMushroom && !_specialMushroom->IsDeleted() && Activity())
        co_yield nullptr;
    if (auto* spots = Spots())
        spots->RemoveAllSpots();
    // Deleted only now, so the hand keeps pointing until the power-up has gone.
    DeleteGesture(gesture);
    // Undoes the switch made at the start, before the monkey leaves.
    BotsIgnoreMushrooms(Activity(), false);
    co_yield MonkeyExits(true);
}

Routine MonkeyIntroducesSpecialMushroom::End() {
    // The value 1 is the one TryAdd tests for, so this kind is not introduced again.
    Common::ActivityFlags::Set(GetKey(_specialMushroomType), 1);
    co_yield TutorialMonkeySequence::End();
}

} // namespace Client::Activities::MushroomCollector::Tutorials
