/*
 * Runs the monkey's lessons as queued sequences that poll the game's state, hold the game while
 * the monkey speaks and let it go on again. At the start of a run the tutorial queues the
 * introduction that fits the question and answer categories, else the offer to repeat it, else the
 * encouragement. Await waits for the moment to step in, Begin plays the lesson, and End resumes
 * the game and updates the flags kept from run to run. Those flags link the sequences: the
 * encouragement raises the struggling flag, and the offer of a later run needs it and lowers it.
 * The guided lessons also limit which spells can be grabbed, and ClearGuidance lifts those limits.
 */
#include "activities/monster/MonsterTutorial.h"

#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/common/ActivityFlags.h"
#include "activities/monster/LittleCreatures.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/MonsterEncounter.h"
#include "activities/monster/MonsterEnemy.h"
#include "activities/monster/PhonicsHeader.h"
#include "activities/monster/SignHeader.h"
#include "activities/monster/SpellHint.h"
#include "activities/monster/SwipeInput.h"

#include "app/services/Overlay.h"

#include "assets/Common.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Client::Activities::Monster {

using State = MonsterActivity::ActivityState;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;
using Flags = Common::ActivityFlags;

namespace {
// How long a routine rests on something just spotted, so that the child can look before the lesson
// moves on.
constexpr int32_t PointingMs = 2000;

// An introduction's flag counts as clear at 0; EndIntroduction writes 1 to it.
bool FlagClear(InGameFlags flag) { return Flags::Get(flag) == 0; }

/// Queues the introduction T when the run asks and answers its way and it is due.
template <class T>
bool AddIntroduction(MonsterTutorial& tutorial, MonsterActivity& activity,
                     bool (*matches)(LearningCategory, LearningCategory)) {
    // The data is tested first because the categories are read from it. The flag's answer passes
    // through the force setting, which can overrule it, so a finished introduction can still be
    // queued when tutorials are forced on.
    if (!activity.ActivityData ||
        !matches(activity.ActivityData->QuestionCategory(), activity.ActivityData->AnswerCategory()) ||
        !T::ApplyTutorialForceSetting(T::Eligible()))
        return false;
    tutorial.AddSequence(Engine::New<T>(tutorial, activity));
    return true;
}
} // namespace

// ---- The tutorial ----

MonsterTutorial::MonsterTutorial(MonsterActivity& activity)
    : UITutorialSpots(activity), _activity(&activity) {
    // The order matters. The four introductions match category pairs that do not overlap, so at
    // most one is queued. The offer and the encouragement refuse to join when a sequence is
    // already there, so they have to be tried after the introductions, the encouragement last.
    MonkeyIntroducesMonsterListenRepeatWord::TryAdd(*this, activity);
    MonkeyIntroducesMonsterUnderstandSpeakWord::TryAdd(*this, activity);
    MonkeyIntroducesMonsterListenUnderstandWord::TryAdd(*this, activity);
    MonkeyIntroducesMonsterSpellingPhonetic::TryAdd(*this, activity);
    MonkeyOffersMonsterTutorial::TryAdd(*this, activity);
    MonkeyEncouragesTrying::TryAdd(*this, activity);
    // The subscription is kept so that Cleanup can take the handler off the game again.
    _roundEnded = activity.RoundEnded.Add(this, [this] { OnRoundEnded(); });
}

// Gives the encouragement another chance after each round. If an introduction filled the queue at
// the start and has since been played, the encouragement refused then can be added now;
// NextSequence then moves the queue on.
void MonsterTutorial::OnRoundEnded() {
    auto* activity = _activity.Get();
    if (!activity || activity->IsDeleted() || IsDeleted())
        return;
    MonkeyEncouragesTrying::TryAdd(*this, *activity);
    NextSequence();
}

void MonsterTutorial::Cleanup() {
    if (auto* activity = _activity.Get())
        activity->RoundEnded.Remove(_roundEnded);
    UITutorialSpots::Cleanup();
}

// ---- The base of the lessons ----

MonsterBaseTutorial::MonsterBaseTutorial(MonsterTutorial& tutorial, MonsterActivity& activity)
    : MonkeyAsks(tutorial, activity, nullptr), _activity(&activity) {}

// The two categories decide the lesson: Speech to Speech is this one, Reading or Image to Speech
// the next, and Speech to Reading or Image the third. A pair such as Reading to Reading matches
// none of the four tests, so it gets neither introduction nor offer, though the encouragement can
// still come.
bool MonsterBaseTutorial::ListenRepeatWord(LearningCategory question, LearningCategory answer) {
    return question == LearningCategory::Speech && answer == LearningCategory::Speech;
}
bool MonsterBaseTutorial::UnderstandSpeakWord(LearningCategory question, LearningCategory answer) {
    return (question == LearningCategory::Reading || question == LearningCategory::Image) &&
           answer == LearningCategory::Speech;
}
bool MonsterBaseTutorial::ListenUnderstandWord(LearningCategory question, LearningCategory answer) {
    return question == LearningCategory::Speech &&
           (answer == LearningCategory::Reading || answer == LearningCategory::Image);
}
// The question does not matter here: an answer by sounds makes it a spelling run however the word
// is asked.
bool MonsterBaseTutorial::SpellingPhonetic(LearningCategory, LearningCategory answer) {
    return answer == LearningCategory::Phonic;
}
bool MonsterBaseTutorial::AnswerCategoryIsCompatibleWithSwipeInput(LearningCategory answer) {
    return answer != LearningCategory::Speech;
}

// The game is fetched anew on each pass because it can go away between two frames. The routine
// also ends when the game is gone, so a caller must test Game() before using it. The state is only
// looked at once a frame; one that the game enters and leaves between two looks is missed.
Routine MonsterBaseTutorial::WaitUntil(MonsterActivity::ActivityState state) {
    while (auto* game = Game()) {
        if (game->MonsterActivityState == state)
            co_return;
        co_yield nullptr;
    }
}

Routine MonsterBaseTutorial::WaitWhile(MonsterActivity::ActivityState state) {
    while (auto* game = Game()) {
        if (game->MonsterActivityState != state)
            co_return;
        co_yield nullptr;
    }
}

// Needs LoadScript to have finished, since the lines come from _script. The ids are noted in
// LinesSaid before they are moved into the base's Say, which leaves nothing to copy afterwards.
Routine MonsterBaseTutorial::Say(std::vector<int32_t> ids, bool fadeBackground, bool monkeyExits) {
    if (auto* tutorial = dynamic_cast<MonsterTutorial*>(Tutorial()))
        tutorial->LinesSaid.insert(tutorial->LinesSaid.end(), ids.begin(), ids.end());
    co_yield TutorialMonkeySequence::Say(_script, std::move(ids), fadeBackground, monkeyExits);
}

Routine MonsterBaseTutorial::LoadScript() {
    auto* game = Game();
    if (!game)
        co_return;
    auto [loading, script] =
        Tutorial::MonkeyScriptData::LoadJSON(Client::Assets::Common::Data::MonsterMonkeyScript, *game);
    // The script is stored before its loading is awaited, so a caller has to let this routine end
    // before it says a line. There is nothing to wait for when no loading step comes back.
    _script = script;
    if (loading)
        co_yield loading;
}

// Judges one answer per pass. A beaten monster ends the loop with entry 4. Anything else is judged
// by the stop: at 1 or 2 the loop waits for the next question, runs the step again and judges the
// new answer; at 3 it ends with entry 5.
Routine MonsterBaseTutorial::OutcomeLoop(std::function<Routine()> questionStep) {
    while (auto* game = Game()) {
        co_yield WaitUntil(State::AnswerAnswered);
        // The pointer from before the wait may be out of date, so the game is fetched again.
        game = Game();
        if (!game)
            co_return;
        auto encounter = game->ActiveEncounter.Lock();
        if (encounter && encounter->CombatResult == MonsterEncounter::CombatResultType::MonsterDefeat) {
            SuspendActivity();
            co_yield Say({4}, true, false);
            break;
        }
        if (game->CurrentMonsterStopPoint != 3) {
            // The state is still AnswerAnswered here. Without waiting for the new question, the
            // next pass would judge the same answer again.
            co_yield WaitUntil(State::QuestionAsked);
            co_yield questionStep();
            continue;
        }
        SuspendActivity();
        co_yield Say({5}, true, false);
        break;
    }
    // Both closing lines leave the game held, so it is released before the monkey walks off.
    ResumeActivity();
    co_yield MonkeyExits(true);
}

Routine MonsterBaseTutorial::AwaitMonster() {
    co_yield TutorialMonkeySequence::Await();
    co_yield WaitUntil(State::MonsterEntered);
    // The wait also ends when the game has gone, and then there is nothing to hold.
    if (!Game())
        co_return;
    // The hold lasts through Opening and is released by LetThePlayGoOn.
    SuspendActivity();
}

Routine MonsterBaseTutorial::Opening(int32_t entry) {
    co_yield TutorialMonkeySequence::Begin();
    // The script has to be there before the first line is said.
    co_yield LoadScript();
    co_yield Say({entry}, true, false);
    if (auto* spots = Spots(); spots && Game()) {
        // Old spots go first, so that only the monster and the first creatures are lit. Either is
        // left out if it is not in the scene yet.
        spots->RemoveAllSpots();
        auto encounter = Game()->ActiveEncounter.Lock();
        if (encounter && encounter->Monster && encounter->Monster->HasSceneNode())
            spots->AddSpot3D(encounter->Monster->SceneNode());
        if (Game()->CreaturesContainer)
            if (auto* first = Game()->CreaturesContainer->GetContainers(0))
                spots->AddSpot3D(*first);
    }
    co_yield PointingMs;
}

// The counterpart of the hold and the spots: without it the game would not move on to the state
// that a lesson waits for next.
void MonsterBaseTutorial::LetThePlayGoOn() {
    if (auto* spots = Spots())
        spots->RemoveAllSpots();
    Overlay::Get().SetMode(OverlayMode::Hidden);
    ResumeActivity();
}

Routine MonsterBaseTutorial::SayTheWord(int32_t entry) {
    co_yield WaitUntil(State::QuestionAsked);
    SuspendActivity();
    co_yield Say({entry}, true, false);
    ResumeActivity();
    co_yield WaitUntil(State::AnswerAnswered);
    // The state is already AnswerAnswered, so the loop's own first wait ends at once and the
    // answer is judged. At later stops the step merely waits for the spoken answer; the monkey
    // does not repeat its line.
    co_yield OutcomeLoop([this] { return WaitUntil(State::AnswerAnswered); });
}

Routine MonsterBaseTutorial::EndIntroduction(InGameFlags flag) {
    // With tutorials forced on the flag is left alone, so a forced showing does not use up the
    // child's real first introduction.
    if (!AlwaysShowTutorial())
        Flags::Set(flag, 1);
    ClearGuidance();
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// Undoes both kinds of limit: the list of allowed spells, where an empty list allows them all, and
// the Grabable switch that the spelling lesson turns off. Without a game, an encounter or a swipe
// input it changes nothing, so the spoken lessons can end through it too.
void MonsterBaseTutorial::ClearGuidance() {
    auto* game = Game();
    auto encounter = game ? game->ActiveEncounter.Lock() : nullptr;
    if (auto* input = encounter ? dynamic_cast<SwipeInput*>(encounter->Input.Get()) : nullptr) {
        input->SpecificGrabableAnswers.clear();
        input->Grabable = true;
    }
}

// ---- Listen and repeat ----

bool MonkeyIntroducesMonsterListenRepeatWord::Eligible() {
    return FlagClear(InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterListenRepeatWord);
}

bool MonkeyIntroducesMonsterListenRepeatWord::TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity) {
    return AddIntroduction<MonkeyIntroducesMonsterListenRepeatWord>(tutorial, activity, &ListenRepeatWord);
}

Routine MonkeyIntroducesMonsterListenRepeatWord::Begin() {
    co_yield Opening(1);
    // Said while the game is still held and the spots are still on; the play goes on only
    // afterwards.
    co_yield Say({2}, true, false);
    LetThePlayGoOn();
    co_yield SayTheWord(3);
}

Routine MonkeyIntroducesMonsterListenRepeatWord::End() {
    return EndIntroduction(
        InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterListenRepeatWord);
}

// ---- Understand and speak ----

bool MonkeyIntroducesMonsterUnderstandSpeakWord::Eligible() {
    return FlagClear(
        InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterUnderstandSpeakWord);
}

bool MonkeyIntroducesMonsterUnderstandSpeakWord::TryAdd(MonsterTutorial& tutorial,
                                                        MonsterActivity& activity) {
    return AddIntroduction<MonkeyIntroducesMonsterUnderstandSpeakWord>(tutorial, activity,
                                                                       &UnderstandSpeakWord);
}

Routine MonkeyIntroducesMonsterUnderstandSpeakWord::Begin() {
    co_yield Opening(6);
    LetThePlayGoOn();
    // The sign comes in only while the game runs, so the game is released after the opening and
    // held a second time once the sign is there.
    co_yield WaitUntil(State::SignEntered);
    SuspendActivity();
    if (auto* spots = Spots(); spots && Game()) {
        // LetThePlayGoOn has hidden the overlay, so it is enabled again before the sign is
        // spotted.
        spots->EnableOverlay();
        if (auto* sign = Game()->CurrentSignHeader.Get(); sign && sign->HasSceneNode())
            spots->AddSpot2D(sign->SceneNode());
    }
    co_yield Say({7}, true, false);
    co_yield PointingMs;
    // Releases the second hold; SayTheWord waits for the question, which a held game would not
    // reach.
    LetThePlayGoOn();
    co_yield SayTheWord(8);
}

Routine MonkeyIntroducesMonsterUnderstandSpeakWord::End() {
    return EndIntroduction(
        InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterUnderstandSpeakWord);
}

// ---- Listen and understand ----

bool MonkeyIntroducesMonsterListenUnderstandWord::Eligible() {
    return FlagClear(
        InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterListenUnderstandWord);
}

bool MonkeyIntroducesMonsterListenUnderstandWord::TryAdd(MonsterTutorial& tutorial,
                                                         MonsterActivity& activity) {
    return AddIntroduction<MonkeyIntroducesMonsterListenUnderstandWord>(tutorial, activity,
                                                                        &ListenUnderstandWord);
}

Routine MonkeyIntroducesMonsterListenUnderstandWord::Begin() {
    co_yield Opening(9);
    co_yield Say({10}, true, false);
    LetThePlayGoOn();
    co_yield WaitUntil(State::QuestionAsked);
    co_yield GuidedStep();
    // The same step serves each later stop, so after a wrong spell the child is shown the right
    // one again.
    co_yield OutcomeLoop([this] { return GuidedStep(); });
}

Routine MonkeyIntroducesMonsterListenUnderstandWord::GuidedStep() {
    // The input and its answers are looked up only after this short wait, not at the moment the
    // question state begins.
    co_yield 100;
    auto* game = Game();
    auto encounter = game ? game->ActiveEncounter.Lock() : nullptr;
    Engine::Ref<SwipeInput> input(encounter ? dynamic_cast<SwipeInput*>(encounter->Input.Get()) : nullptr);
    if (!input)
        co_return;
    Engine::Ref<SwipeAnswer> valid;
    // Takes the first answer that is right at position 0. If none is laid out there is nothing to
    // show, and the step ends without limiting the input.
    for (const auto& answer : input->SwipeAnswers)
        if (encounter->Question->IsCorrect(*answer, 0)) {
            valid = answer;
            break;
        }
    if (!valid)
        co_return;
    // Nothing can be grabbed while the monkey speaks: a spell that is never laid out is the only
    // one allowed.
    auto placeholder = Engine::New<SwipeAnswer>(*game);
    placeholder->DependsOn(input.Get());
    // The list holds weak references, so the local placeholder is what keeps this entry alive
    // while the monkey speaks.
    input->SpecificGrabableAnswers = {Engine::Weak<SwipeAnswer>(placeholder.Get())};
    if (auto* spots = Spots(); spots && valid->HasSceneNode())
        spots->AddSpot3D(valid->SceneNode());
    SuspendActivity();
    co_yield Say({11}, true, false);
    ResumeActivity();
    Engine::Ref<Tech::Flow::Timer> gesture;
    if (auto* hand = Tutorial() ? Tutorial()->Hand.Get() : nullptr;
        hand && valid->HasSceneNode() && encounter->Monster && encounter->Monster->HasSceneNode())
        gesture = hand->Gesture(GestureType::Swipe, valid->SceneNode(), &encounter->Monster->SceneNode(),
                                true, false);
    // Swaps the placeholder for the right spell: from here it can be grabbed, and no other.
    input->SpecificGrabableAnswers = {Engine::Weak<SwipeAnswer>(valid.Get())};
    if (auto* spots = Spots(); spots && encounter->Monster && encounter->Monster->HasSceneNode())
        spots->AddSpot3D(encounter->Monster->SceneNode());
    // The handler holds the gesture weakly, so it does not keep a finished one alive. Grabbing the
    // spell deletes the gesture, which takes the hand away and ends the loop below.
    Engine::Weak<Tech::Flow::Timer> weakGesture(gesture.Get());
    auto grabbed = input->OnInputGrabbed.Add([weakGesture] {
        if (auto g = weakGesture.Lock(); g && !g->IsDeleted())
            g->Delete();
    });
    // Without a hand, or without both ends of the fling in the scene, there is no gesture and the
    // loop is skipped. The other tests let it end when the run is quit while the hand is still
    // showing.
    while (gesture && !gesture->IsDeleted() && Game() && !input->IsDeleted())
        co_yield nullptr;
    input->OnInputGrabbed.Remove(grabbed);
    if (auto* spots = Spots())
        spots->RemoveAllSpots();
    co_yield WaitUntil(State::AnswerAnswered);
    // Lifted only once the spell has been answered, so a spell that is grabbed and let go does not
    // open the others.
    input->SpecificGrabableAnswers.clear();
}

Routine MonkeyIntroducesMonsterListenUnderstandWord::End() {
    return EndIntroduction(
        InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterListenUnderstandWord);
}

void MonkeyIntroducesMonsterListenUnderstandWord::Cleanup() {
    // A run quit in the middle of the guided fling lets every spell be grabbed again.
    ClearGuidance();
    // The run may be quit while the monkey speaks, when the game is held, so it is released here
    // as well as in End.
    ResumeActivity();
}

// ---- Spelling ----

bool MonkeyIntroducesMonsterSpellingPhonetic::Eligible() {
    return FlagClear(InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterSpellingPhonetic);
}

bool MonkeyIntroducesMonsterSpellingPhonetic::TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity) {
    return AddIntroduction<MonkeyIntroducesMonsterSpellingPhonetic>(tutorial, activity, &SpellingPhonetic);
}

Routine MonkeyIntroducesMonsterSpellingPhonetic::Begin() {
    co_yield Opening(12);
    co_yield Say({13}, true, false);
    LetThePlayGoOn();
    co_yield WaitUntil(State::QuestionAsked);
    co_yield GuidedStep();
    co_yield OutcomeLoop([this] { return GuidedStep(); });
}

Routine MonkeyIntroducesMonsterSpellingPhonetic::GuidedStep() {
    co_yield 100;
    auto* game = Game();
    auto encounter = game ? game->ActiveEncounter.Lock() : nullptr;
    Engine::Ref<SwipeInput> input(encounter ? dynamic_cast<SwipeInput*>(encounter->Input.Get()) : nullptr);
    if (!input)
        co_return;
    // The word's first sound; after a wrong one, the sound now due.
    Engine::Ref<SwipeAnswer> valid;
    // Position 0 is tried first, then the question's current progress. With Progress at 2 and no
    // laid-out answer right at position 0, the second pass looks for the answer right at position
    // 2. Before any progress both passes ask the same thing.
    for (int32_t progress : {0, encounter->Question->Progress}) {
        for (const auto& answer : input->SwipeAnswers)
            if (encounter->Question->IsCorrect(*answer, progress)) {
                valid = answer;
                break;
            }
        // The inner break leaves only the loop over the answers; this one keeps the second pass
        // from replacing a find.
        if (valid)
            break;
    }
    if (!valid)
        co_return;
    if (auto* spots = Spots(); spots && valid->HasSceneNode())
        spots->AddSpot3D(valid->SceneNode());
    SuspendActivity();
    // Here the whole input is switched off while the monkey speaks, where the listening lesson
    // uses a placeholder. If the run is quit during the line, ClearGuidance switches it on again.
    input->Grabable = false;
    co_yield Say({14}, true, false);
    input->Grabable = true;
    ResumeActivity();
    auto sign = Game() ? Game()->CurrentSignHeader : nullptr;
    Engine::Ref<Tech::Flow::Timer> gesture;
    auto* hand = Tutorial() ? Tutorial()->Hand.Get() : nullptr;
    // The fling ends at the sign and not at the monster, because a sound goes to its slot in the
    // word.
    if (hand && valid->HasSceneNode() && sign && sign->HasSceneNode())
        gesture = hand->Gesture(GestureType::Swipe, valid->SceneNode(), &sign->SceneNode(), true, true);
    input->SpecificGrabableAnswers = {Engine::Weak<SwipeAnswer>(valid.Get())};
    // The hand carries the sound's letters up to the sign.
    Engine::Ref<PhonicsItem> letters;
    if (hand && valid->Phoneme && Game()) {
        letters = PhonicsItem::Spawn(*Game(), GraphemeOf(valid->Phoneme->Phonic));
        if (auto* swipe = hand->SwipeObject(); swipe && letters->HasSceneNode()) {
            // As a child of the object the hand swipes, at its origin, the letters move along with
            // the hand's gesture.
            letters->SceneNode().SetParent(swipe, false);
            letters->SetLocalPosition(glm::vec3(0));
        }
        // The hand's usual picture is hidden so that the letters take its place; it is shown again
        // after the gesture, because the hand is shared with the other lessons.
        if (auto* image = hand->SwipeObjectImage())
            image->SetEnabled(false);
    }
    Engine::Weak<Tech::Flow::Timer> weakGesture(gesture.Get());
    auto grabbed = input->OnInputGrabbed.Add([weakGesture] {
        if (auto g = weakGesture.Lock(); g && !g->IsDeleted())
            g->Delete();
    });
    while (gesture && !gesture->IsDeleted() && Game() && !input->IsDeleted())
        co_yield nullptr;
    input->OnInputGrabbed.Remove(grabbed);
    // The letters hang below the hand's object and may already have been deleted along with it.
    if (letters && !letters->IsDeleted())
        letters->Delete();
    if (auto* image = hand ? hand->SwipeObjectImage() : nullptr)
        image->SetEnabled(true);
    if (auto* spots = Spots())
        spots->RemoveAllSpots();
    // Lifted before the wait, unlike in the listening lesson: once the first sound has been shown,
    // the child can fling the other sounds as well.
    input->SpecificGrabableAnswers.clear();
    co_yield WaitUntil(State::AnswerAnswered);
}

Routine MonkeyIntroducesMonsterSpellingPhonetic::End() {
    return EndIntroduction(
        InGameFlags::MonsterActivity_PlayerHasCompleted_MonkeyIntroducesMonsterSpellingPhonetic);
}

void MonkeyIntroducesMonsterSpellingPhonetic::Cleanup() {
    // A run quit in the middle of the guided fling lets every spell be grabbed again.
    ClearGuidance();
    ResumeActivity();
}

// ---- The offer ----

bool MonkeyOffersMonsterTutorial::TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity) {
    if (!activity.ActivityData)
        return false;
    const auto q = activity.ActivityData->QuestionCategory(), a = activity.ActivityData->AnswerCategory();
    // Offered only when the run has one of the four introductions to show, no introduction is
    // queued already, and an earlier encouragement has left the struggling flag raised.
    if (!(ListenRepeatWord(q, a) || UnderstandSpeakWord(q, a) || ListenUnderstandWord(q, a) ||
          SpellingPhonetic(q, a)) ||
        tutorial.SequenceAny() || Flags::Get(InGameFlags::MonsterActivity_PlayerIsStillStruggling) == 0)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyOffersMonsterTutorial>(tutorial, activity));
    return true;
}

// Chooses by the same four tests as the introductions' own TryAdd but does not ask Eligible, so a
// child who has finished an introduction can see it again.
Engine::Ref<MonsterBaseTutorial> MonkeyOffersMonsterTutorial::IntroductionFor(MonsterTutorial& tutorial,
                                                                              MonsterActivity& activity) {
    if (!activity.ActivityData)
        return {};
    const auto q = activity.ActivityData->QuestionCategory(), a = activity.ActivityData->AnswerCategory();
    if (ListenRepeatWord(q, a))
        return Engine::New<MonkeyIntroducesMonsterListenRepeatWord>(tutorial, activity);
    if (UnderstandSpeakWord(q, a))
        return Engine::New<MonkeyIntroducesMonsterUnderstandSpeakWord>(tutorial, activity);
    if (ListenUnderstandWord(q, a))
        return Engine::New<MonkeyIntroducesMonsterListenUnderstandWord>(tutorial, activity);
    if (SpellingPhonetic(q, a))
        return Engine::New<MonkeyIntroducesMonsterSpellingPhonetic>(tutorial, activity);
    return {};
}

Routine MonkeyOffersMonsterTutorial::Await() {
    co_yield TutorialMonkeySequence::Await();
    // Steps in as soon as the game has left NotStarted, earlier than the introductions, which wait
    // for the first monster.
    co_yield WaitWhile(State::NotStarted);
    if (!Game())
        co_return;
    SuspendActivity();
}

Routine MonkeyOffersMonsterTutorial::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    auto* tutorial = dynamic_cast<MonsterTutorial*>(Tutorial());
    auto* game = Game();
    if (!tutorial || !game)
        co_return;
    co_yield OfferIntroductionMadeBy<MonsterTutorial, MonsterActivity>(
        *tutorial, *game, [](MonsterTutorial& t, MonsterActivity& g) { return IntroductionFor(t, g); });
}

Routine MonkeyOffersMonsterTutorial::End() {
    // Lowered when the offer ends, without looking at how it was answered. The offer is not queued
    // again until MonkeyEncouragesTrying raises the flag once more.
    Flags::Set(InGameFlags::MonsterActivity_PlayerIsStillStruggling, 0);
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

// ---- The encouragement ----

bool MonkeyEncouragesTrying::TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity) {
    // Spoken runs get no encouragement. The running sequence is tested as well as the queue, so a
    // round that ends while this one is waiting or speaking does not add a second.
    if (!activity.ActivityData ||
        !AnswerCategoryIsCompatibleWithSwipeInput(activity.ActivityData->AnswerCategory()) ||
        tutorial.SequenceAny() || tutorial.RunningSequence<MonkeyEncouragesTrying>())
        return false;
    tutorial.AddSequence(Engine::New<MonkeyEncouragesTrying>(tutorial, activity));
    return true;
}

// With a limit of 3, the results dodge, dodge, beaten, dodge count 1, 2, 0, 1 and do not reach it;
// a third dodge in a row would.
bool MonkeyEncouragesTrying::CountFailure(int32_t& failures, bool dodged, int32_t limit) {
    failures = dodged ? failures + 1 : 0;
    return failures >= limit;
}

Routine MonkeyEncouragesTrying::Await() {
    co_yield TutorialMonkeySequence::Await();
    int32_t failures = 0;
    const int32_t limit = MonsterActivitySettings::NumberOfFailTimesBeforeMonkeyShowsUp;
    while (failures < limit && Game()) {
        // Waiting for the question before the answer makes each answer count once; otherwise the
        // state left by the last answer would be counted again at once.
        co_yield WaitUntil(State::QuestionAsked);
        co_yield WaitUntil(State::AnswerAnswered);
        auto* game = Game();
        auto encounter = game ? game->ActiveEncounter.Lock() : nullptr;
        // An answer whose encounter is already gone leaves the count as it is. If the game has
        // gone too, the loop's condition ends it.
        if (!encounter)
            continue;
        CountFailure(failures, encounter->CombatResult == MonsterEncounter::CombatResultType::MonsterDodge,
                     limit);
    }
    // A run that ended meanwhile has nothing to hold.
    if (!Game())
        co_return;
    SuspendActivity();
}

Routine MonkeyEncouragesTrying::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    co_yield LoadScript();
    // The same entry as for a monster that reached the creatures, but here the monkey leaves with
    // the line; OutcomeLoop sends it off in a step of its own.
    co_yield Say({5}, true, true);
    // Raised only after the line is said. The constructor of a later run's tutorial finds it
    // through MonkeyOffersMonsterTutorial::TryAdd.
    Flags::Set(InGameFlags::MonsterActivity_PlayerIsStillStruggling, 1);
}

Routine MonkeyEncouragesTrying::End() {
    ResumeActivity();
    co_yield TutorialMonkeySequence::End();
}

} // namespace Client::Activities::Monster
