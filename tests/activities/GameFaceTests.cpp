// A game described once and made by GameConfiguration, the answers a main loop records and the
// pointer it hears.
#include "learning/LearningFixtures.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"

#include "learning/LearningElementCollection.h"

#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Screen.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

using namespace LearningTests;
using namespace Client::Activities;
using Client::Entities::ActivityLauncher::ActivityBlueprint;
using Orvane::Curriculum::Data::VexelActivityType;

namespace {

// The constructor's parameter tells what the data is made from: the configuration hands it the
// word elements, so the fixture's two words give a Count of 2.
class TallyData : public ActivityData {
public:
    explicit TallyData(
        const std::vector<GameWorld::Learning::Core::Elements::ILearningElementOf<CurriculumWord>>& words)
        : Count(words.size()) {}
    size_t Count;
};

class OtherData : public ActivityData {};

// Keeps the executor its blueprint carried, so a test can see whether the configuration put in the
// game's own, kept a brought one or left it null.
class TallyLoop : public TypedActivityMainLoop<TallyData> {
public:
    explicit TallyLoop(const ActivityBlueprint& blueprint)
        : TypedActivityMainLoop(blueprint), Executor(blueprint.ActivityVariationExecutor) {}
    Ref<ActivityVariationExecutor> Executor;
};

// Can only be built for a TallyLoop, and remembers which one, so a test can tell whether it was
// made for the right loop. The pointer is not owning.
class TallyWow : public ActivityWowMoment {
public:
    explicit TallyWow(TallyLoop& loop) : ActivityWowMoment(loop), Loop(&loop) {}
    TallyLoop* Loop;

protected:
    // The co_return makes this a coroutine that ends at once; an empty body would return no
    // Routine at all.
    Tech::Flow::Routine RunWowSequenceInternal() override { co_return; }
};

class TallyTutorial : public UITutorial {
public:
    explicit TallyTutorial(TallyLoop& loop) : UITutorial(loop), Loop(&loop) {}
    TallyLoop* Loop;
};

class TallyPlaces : public ActivityVariationExecutor {
public:
    CustomAreaCollection GetAreaCollection() const override { return {}; }
};

class BroughtPlaces : public TallyPlaces {};

// A description with no objects of its own: GameConfiguration reads its constants and type names.
// WowMoment, Tutorial and VariationExecutor may be left out, as BareGame does. The minimum of 4 is
// reported in the requirements, while CreateActivityData still accepts the fixture's two words.
struct TallyGame {
    static constexpr auto Type = VexelActivityType::MatchUp;
    static constexpr int32_t MinimumLearningElements = 4;
    using MainLoop = TallyLoop;
    using Data = TallyData;
    using WowMoment = TallyWow;
    using Tutorial = TallyTutorial;
    using VariationExecutor = TallyPlaces;
};

/// Only what a game must name.
struct BareGame {
    static constexpr auto Type = VexelActivityType::ShapeMatch;
    static constexpr int32_t MinimumLearningElements = 5;
    using MainLoop = TallyLoop;
    using Data = TallyData;
};

// Builds a configuration, its data and a sequence that is never started; the tests make their main
// loops on it directly. The registrar reaches a loop only through the blueprint a test passes, and
// whatever it registers is noted in Registered as an element id and whether the answer was right.
class GameFace : public testing::Test {
protected:
    void SetUp() override {
        Tech::Vexel::ScreenManager::Initialize();
        ActivityManager::Initialize();
        WordList = {New<LearningElement<CurriculumWord>>(Word("w0"), Read, 0),
                    New<LearningElement<CurriculumWord>>(Word("w1"), Read, 0)};
        Registrar = New<LearningElementResultRegistrar>(New<Results::DummyAdaptiveLearningDataStore>(), false,
                                                        New<LearningElementCollection>(WordList));
        Registrar->OnResultRegistered.Add([this](const RegisteredResult& result) {
            Registered.push_back({result.LearningElement->ElementID().ToString(), result.Success});
        });
        // The order matters: the configuration makes the data, and the sequence takes both.
        Configuration = New<GameConfiguration<TallyGame>>();
        Data = Configuration->CreateActivityData(WordList);
        Sequence = New<ActivitySequence>(Configuration, Data);
    }
    void TearDown() override {
        // Delete is accepted here because the sequence was never started; a started one refuses
        // it.
        if (!Sequence->IsDeleted())
            Sequence->Delete();
        Engine::Object::FreePending();
    }

    std::vector<LearningElementRef> WordList;
    Ref<LearningElementResultRegistrar> Registrar;
    Ref<GameConfiguration<TallyGame>> Configuration;
    Ref<ActivityData> Data;
    Ref<ActivitySequence> Sequence;
    std::vector<std::pair<std::string, bool>> Registered;
};

} // namespace

TEST_F(GameFace, TheEntryMakesTheGameItDescribesAndItsCompanionsForTheLoopItMade) {
    EXPECT_EQ(Configuration->Type(), VexelActivityType::MatchUp);
    EXPECT_EQ(Configuration->ActivityDataType(), std::type_index(typeid(TallyData)));
    EXPECT_FALSE(Configuration->RequiresMicrophone());
    EXPECT_EQ(Configuration->GetRequirements()->ToString(),
              "RequirementCollection(Filters: RequireExclusion, "
              "RequireLearningCategory(ReadUnderstandWord, ListenUnderstandWord))");
    EXPECT_EQ(Configuration->GetRequirements()->MinimumLearningElements, 4);
    ASSERT_TRUE(Engine::Cast<TallyData>(Data));
    EXPECT_EQ(Engine::Cast<TallyData>(Data)->Count, 2u);

    // Without a launcher's executor the game's own chooses the place; a brought one is kept.
    auto loop = Configuration->CreateActivity(ActivityBlueprint(Data, Sequence.Get(), nullptr, Registrar));
    auto* tally = dynamic_cast<TallyLoop*>(loop.Get());
    ASSERT_TRUE(tally);
    EXPECT_TRUE(dynamic_cast<TallyPlaces*>(tally->Executor.Get()));
    EXPECT_EQ(tally->ActivityData, Data);
    Ref<ActivityVariationExecutor> brought = New<BroughtPlaces>();
    auto second = Configuration->CreateActivity(ActivityBlueprint(Data, Sequence.Get(), brought, Registrar));
    EXPECT_EQ(dynamic_cast<TallyLoop&>(*second).Executor, brought);

    // The wow moment is asked for the first loop after a second has been made, and the tutorial
    // for the second, so a configuration that simply used its latest loop would fail here.
    auto wow = Configuration->CreateActivityWowMoment(*loop);
    ASSERT_TRUE(dynamic_cast<TallyWow*>(wow.Get()));
    EXPECT_EQ(dynamic_cast<TallyWow&>(*wow).Loop, tally);
    auto tutorial = Configuration->CreateActivityTutorial(*second);
    ASSERT_TRUE(dynamic_cast<TallyTutorial*>(tutorial.Get()));
    EXPECT_EQ(dynamic_cast<TallyTutorial&>(*tutorial).Loop, second.Get());

    // A loop the entry did not make gets the plain companions, as does a game that names none.
    auto stray = New<TallyLoop>(ActivityBlueprint(Data, Sequence.Get(), nullptr, nullptr));
    // The stray has the same type as the loops above, so the type does not decide: the
    // configuration has to know which loops it made itself.
    EXPECT_TRUE(dynamic_cast<DummyWowMoment*>(Configuration->CreateActivityWowMoment(*stray).Get()));
    EXPECT_TRUE(dynamic_cast<DummyTutorial*>(Configuration->CreateActivityTutorial(*stray).Get()));
    GameConfiguration<BareGame> bare;
    EXPECT_EQ(bare.GetRequirements()->MinimumLearningElements, 5);
    EXPECT_FALSE(bare.CreateActivityVariationExecutor());
    auto bareLoop = bare.CreateActivity(ActivityBlueprint(Data, Sequence.Get(), nullptr, nullptr));
    EXPECT_FALSE(dynamic_cast<TallyLoop&>(*bareLoop).Executor);
    EXPECT_TRUE(dynamic_cast<DummyWowMoment*>(bare.CreateActivityWowMoment(*bareLoop).Get()));
    EXPECT_TRUE(dynamic_cast<DummyTutorial*>(bare.CreateActivityTutorial(*bareLoop).Get()));
    // The braced list needs one pointer type throughout, and stray is a reference to the derived
    // TallyLoop, hence the cast.
    for (ActivityMainLoop* each :
         {loop.Get(), second.Get(), static_cast<ActivityMainLoop*>(stray.Get()), bareLoop.Get()})
        each->Delete();
}

TEST_F(GameFace, DataOfAnotherKindIsRefusedNamingTheKindTheLoopWants) {
    // Caught by hand and not with EXPECT_THROW, because the message is read too: it must name both
    // the kind wanted and the kind given.
    try {
        New<TallyLoop>(ActivityBlueprint(New<OtherData>(), Sequence.Get(), nullptr, nullptr));
        FAIL();
    } catch (const Engine::InvalidArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("TallyData"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("OtherData"), std::string::npos) << error.what();
    }
}

namespace {
/// A game that registers wrong answers and right ones at the first try, and one whose end is
/// made of other numbers than its answers: its coins are its questions less its wrong answers,
/// out of one more, and a run with a wrong answer is not completed.
struct StrictGame : BareGame {
    static constexpr auto Registration = AnswerRegistration::WrongAndFirstRight;
};
struct CoinGame : BareGame {
    // With three questions and one wrong answer this gives 2 right out of 4, not completed. Wrong
    // counts answers, not questions, so a question missed twice takes two off. The total is always
    // above the first number, so such a run never earns the mystery box.
    static ActivityEnd End(const TallyLoop& loop) {
        const auto counts = loop.AnswerCounts();
        return {counts.Wrong == 0,
                ActivityResult{counts.Questions - counts.Wrong, false, counts.Questions + 1}};
    }
};
struct UnmarkedGame : BareGame {
    // Completing such a run ends it but leaves Completed false and Result unset.
    static constexpr auto Ending = RunEnding::Unmarked;
};
} // namespace

TEST_F(GameFace, TheLoopOwnsTheQuestionSoTheFirstTryIsDerivedAndEachRuleRegistersItsOwn) {
    // One question answered wrong, wrong, right; a second right at once; a third about no
    // element. What reaches the learning model, by each rule:
    struct Case {
        AnswerRegistration Rule;
        std::vector<std::pair<std::string, bool>> Registered;
    };
    // The answers are the same for each rule. For w0, answered wrong, wrong, right,
    // WrongAndFirstRight drops the late right answer, EveryAnswer keeps all three and
    // FirstAnswerOnly keeps just the first wrong one. The third question has no element and so
    // appears in no list.
    const std::vector<Case> cases = {
        {AnswerRegistration::None, {}},
        {AnswerRegistration::WrongAndFirstRight, {{"w0", false}, {"w0", false}, {"w1", true}}},
        {AnswerRegistration::EveryAnswer, {{"w0", false}, {"w0", false}, {"w0", true}, {"w1", true}}},
        {AnswerRegistration::FirstAnswerOnly, {{"w0", false}, {"w1", true}}},
    };
    for (const auto& c : cases) {
        // The fixture's list gathers across loops, so each rule has to start from an empty one.
        Registered.clear();
        auto loop = New<TallyLoop>(ActivityBlueprint(Data, Sequence.Get(), nullptr, Registrar));
        loop->SetRules({c.Rule, {}});
        std::vector<ActivityAnswer> heard;
        std::vector<int32_t> rightSoFar;
        // The counts handed over already include the answer just recorded, which is why rightSoFar
        // reads 0, 0, 1, 2, 3 and does not lag by one.
        loop->Run().AnswerRecorded.Add([&](const ActivityAnswer& answer, const ActivityAnswerCounts& counts) {
            heard.push_back(answer);
            rightSoFar.push_back(counts.Of(AnswerTally::Right));
        });
        loop->BeginQuestion(WordList[0]);
        EXPECT_TRUE(loop->QuestionOpen());
        loop->RecordAnswer(false);
        // The first answer closes the question even when it is wrong. Later answers are still
        // taken for the same question, but no longer as first tries.
        EXPECT_FALSE(loop->QuestionOpen());
        loop->RecordAnswer(false);
        loop->RecordAnswer(true);
        loop->BeginQuestion(WordList[1]);
        // The second argument is the player; left out, it is 0.
        loop->RecordAnswer(true, 1);
        // A question about no element is counted like the others, but its answer is registered
        // under no rule, not even EveryAnswer.
        loop->BeginQuestion();
        EXPECT_FALSE(loop->RecordAnswer(true).Registered);
        EXPECT_EQ(Registered, c.Registered) << static_cast<int>(c.Rule);

        // An ASSERT, because the checks below index into the list.
        ASSERT_EQ(heard.size(), 5u);
        EXPECT_EQ(heard.size(), loop->Answers().size());
        std::vector<bool> firstTries;
        for (const auto& answer : heard)
            firstTries.push_back(answer.FirstTry);
        EXPECT_EQ(firstTries, (std::vector<bool>{true, false, false, true, true}));
        EXPECT_EQ(rightSoFar, (std::vector<int32_t>{0, 0, 1, 2, 3}));
        // Questions are numbered from 0: the third answer still belongs to the first question and
        // the fifth to the third.
        EXPECT_EQ(heard[2].Question, 0);
        EXPECT_EQ(heard[4].Question, 2);
        // The second player's answer counts as any other, and says who gave it.
        EXPECT_EQ(heard[3].Player, 1);
        EXPECT_EQ(heard[4].Player, 0);
        const auto counts = loop->AnswerCounts();
        EXPECT_EQ(counts.Questions, 3);
        // The first question was right only at the third try, so it counts in Right but not here.
        // Right and Wrong together make up the five answers.
        EXPECT_EQ(counts.RightFirstTime, 2);
        EXPECT_EQ(counts.Right, 3);
        EXPECT_EQ(counts.Wrong, 2);
        // Only answers that reached the registrar count here: under WrongAndFirstRight that is one
        // right and two wrong, 3 in all.
        EXPECT_EQ(counts.RegisteredRight + counts.RegisteredWrong, static_cast<int32_t>(c.Registered.size()));

        EXPECT_FALSE(loop->Completed);
        int ended = 0;
        loop->Run().Ended.Add([&](const ActivityEnd&) { ++ended; });
        loop->Complete();
        // A second Complete with nothing recorded in between must not raise Ended again.
        loop->Complete();
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(loop->Completed);
        ASSERT_TRUE(loop->Result);
        // The result is taken from the questions right at the first try, 2 of 3, and not from the
        // three right answers.
        EXPECT_EQ(loop->Result->CorrectAnswers, 2);
        EXPECT_EQ(loop->Result->TotalQuestions, 3);
        EXPECT_FALSE(loop->Result->ShouldGiveMysteryBox());
        loop->Delete();
    }
}

TEST_F(GameFace, AnAnswerBeforeAnyQuestionIsRefusedAndAQuestionPutAgainUnansweredStaysOne) {
    auto loop = New<TallyLoop>(ActivityBlueprint(Data, Sequence.Get(), nullptr, Registrar));
    // The refused answer must leave no trace either, so the records are checked after the throw.
    EXPECT_THROW(loop->RecordAnswer(true), Engine::InvalidOperationError);
    EXPECT_TRUE(loop->Answers().empty());
    loop->BeginQuestion(WordList[0]);
    // As the first question has no answer yet, this one takes its place: the answer goes to w1 and
    // one question is counted, not two.
    loop->BeginQuestion(WordList[1]);
    EXPECT_TRUE(loop->RecordAnswer(true).FirstTry);
    EXPECT_EQ(loop->Answers().front().Element, WordList[1]);
    EXPECT_EQ(loop->AnswerCounts().Questions, 1);
    loop->Delete();
}

TEST_F(GameFace, TheDescriptionsRulesReachTheLoopItsEntryMakesAndDeriveTheEnd) {
    // Puts one question and gives its answers in order, so {false, true} is one question answered
    // wrong and then right.
    auto answer = [](ActivityMainLoop& loop, const LearningElementRef& element, std::vector<bool> tries) {
        loop.BeginQuestion(element);
        for (bool correct : tries)
            loop.RecordAnswer(correct);
    };
    // Registration by the description: the right answer after a wrong one is not registered.
    auto strict = GameConfiguration<StrictGame>().CreateActivity(
        ActivityBlueprint(Data, Sequence.Get(), nullptr, Registrar));
    answer(*strict, WordList[0], {false, true});
    EXPECT_EQ(Registered, (std::vector<std::pair<std::string, bool>>{{"w0", false}}));
    // The argument says that someone cheated and ends up in the result's DidSomeCheat.
    strict->Complete(true);
    ASSERT_TRUE(strict->Result);
    EXPECT_TRUE(strict->Result->DidSomeCheat);
    EXPECT_FALSE(strict->Result->ShouldGiveMysteryBox());

    // A game that declares none registers nothing, however many answers it records.
    Registered.clear();
    auto bare = GameConfiguration<BareGame>().CreateActivity(
        ActivityBlueprint(Data, Sequence.Get(), nullptr, Registrar));
    answer(*bare, WordList[0], {false, true});
    EXPECT_TRUE(Registered.empty());
    bare->Complete();
    EXPECT_TRUE(bare->Completed);
    // Two answers were recorded but only one question was put, and the total counts questions.
    EXPECT_EQ(bare->Result->TotalQuestions, 1);

    // An end of its own numbers, derived from the records.
    auto coins = GameConfiguration<CoinGame>().CreateActivity(
        ActivityBlueprint(Data, Sequence.Get(), nullptr, Registrar));
    answer(*coins, WordList[0], {true});
    answer(*coins, WordList[1], {true});
    // Two questions and no wrong answer: 2 - 0 = 2 right, out of 2 + 1 = 3.
    coins->Complete();
    EXPECT_TRUE(coins->Completed);
    ASSERT_TRUE(coins->Result);
    EXPECT_EQ(coins->Result->CorrectAnswers, 2);
    EXPECT_EQ(coins->Result->TotalQuestions, 3);
    // Answers given after an end still count, and the next Complete derives the end again: one
    // wrong answer now makes the run not completed.
    answer(*coins, {}, {false});
    coins->Complete();
    EXPECT_FALSE(coins->Completed);

    // A run whose end sets nothing leaves both unset; a run never ended too.
    auto unmarked = GameConfiguration<UnmarkedGame>().CreateActivity(
        ActivityBlueprint(Data, Sequence.Get(), nullptr, nullptr));
    answer(*unmarked, WordList[0], {true});
    unmarked->Complete();
    EXPECT_TRUE(unmarked->HasEnded());
    EXPECT_FALSE(unmarked->Completed);
    EXPECT_FALSE(unmarked->Result);
    for (auto* each : {strict.Get(), bare.Get(), coins.Get(), unmarked.Get()})
        each->Delete();
}

// The memory is kept by type and starts from the type's defaults, so after ForgetAll Difficulty
// reads 1 again and not 3. The struct is local to this test, so no other code shares its entry.
TEST(ActivityMemoryStore, AGamesMemoryOutlivesItsRunsUntilForgotten) {
    struct Remembered {
        int Difficulty = 1;
    };
    ActivityMemory::Of<Remembered>().Difficulty = 3;
    EXPECT_EQ(ActivityMemory::Of<Remembered>().Difficulty, 3);
    ActivityMemory::ForgetAll();
    EXPECT_EQ(ActivityMemory::Of<Remembered>().Difficulty, 1);
}

namespace {
/// Counts its picks and answers each with the one physical it was given.
class PickingLoop : public TallyLoop {
public:
    using TallyLoop::TallyLoop;
    Ref<Tech::Vexel::Physical> Target;
    // Pick is const, so what it notes about its calls has to be mutable.
    mutable int Picks = 0;
    mutable glm::vec2 PickedAt{0.0f};

protected:
    Ref<Tech::Vexel::Physical> Pick(glm::vec2 screenPosition) const override {
        ++Picks;
        PickedAt = screenPosition;
        return Target;
    }
};

// Opens the next frame for input and then for time. Input has to be queued before this call to be
// heard in that frame.
void NextFrame() {
    Engine::Input::BeginFrame();
    Engine::Time::BeginFrame(1.0 / 60.0);
}
} // namespace

TEST_F(GameFace, ThePointerIsReadOnceAFrameAndAPressIsPickedOnceWhoeverAsks) {
    auto loop = New<PickingLoop>(ActivityBlueprint(Data, Sequence.Get(), nullptr, nullptr));
    loop->Target = New<Tech::Vexel::PhysicalGeneric>(*loop, Tech::Vexel::Assets::AssetKey("anything"));
    // Input state is static, so it is cleared here and again at the end; a button left down would
    // reach the next test.
    Engine::Input::Reset();
    Engine::Input::QueueMouseButton(0, true, {40, 50});
    NextFrame();
    // The beats and the routines of one frame all hear the same press, picked once.
    for (int reader = 0; reader < 3; ++reader) {
        const auto& pointer = loop->Pointer();
        EXPECT_TRUE(pointer.Pressed);
        EXPECT_TRUE(pointer.Held);
        EXPECT_EQ(pointer.Position, glm::vec2(40, 50));
        EXPECT_EQ(pointer.Picked.Get(), loop->Target.Get());
    }
    // Three reads in one frame made a single pick: the pointer is worked out at the first read and
    // kept for the rest of the frame.
    EXPECT_EQ(loop->Picks, 1);
    EXPECT_EQ(loop->PickedAt, glm::vec2(40, 50));

    // Held on, nothing is pressed or picked again; the release is heard in its own frame.
    NextFrame();
    // Pressed and Picked belong to the frame of the press alone, while Held lasts until the
    // release.
    EXPECT_FALSE(loop->Pointer().Pressed);
    EXPECT_TRUE(loop->Pointer().Held);
    EXPECT_FALSE(loop->Pointer().Picked.Get());
    Engine::Input::QueueMouseButton(0, false, {40, 50});
    NextFrame();
    EXPECT_TRUE(loop->Pointer().Released);
    EXPECT_EQ(loop->Picks, 1);
    Engine::Input::Reset();
    loop->Delete();
}

namespace {
/// Writes down what it hears as a pointer target.
class Heard : public Tech::Vexel::PhysicalGeneric {
public:
    // The log belongs to the test and is held by pointer, so several objects can write into one
    // list and their order can be compared.
    Heard(Tech::Vexel::Scope& scope, std::string name, std::vector<std::string>& log)
        : PhysicalGeneric(scope, Tech::Vexel::Assets::AssetKey("anything")), _name(std::move(name)),
          _log(&log) {}
    void PointerPressed(const Tech::Vexel::PointerFrame&) override { _log->push_back(_name + " pressed"); }
    void PointerDragged(const Tech::Vexel::PointerFrame& pointer) override {
        // The cut to a whole number keeps decimals out of the expected text.
        _log->push_back(_name + " dragged to " + std::to_string(static_cast<int>(pointer.Position.x)));
    }
    void PointerReleased(const Tech::Vexel::PointerFrame&, bool over) override {
        _log->push_back(_name + (over ? " released over" : " released off"));
    }
    void PointerHovered(bool over) override { _log->push_back(_name + (over ? " entered" : " left")); }

private:
    std::string _name;
    std::vector<std::string>* _log;
};

/// A flat object left of x = 100 and a world object right of it; takes the pointer as told.
class OrderedLoop : public TallyLoop {
public:
    using TallyLoop::TallyLoop;
    Ref<Tech::Vexel::Physical> Flat, World;
    bool Takes = true;

protected:
    Ref<Tech::Vexel::Physical> PickFlat(glm::vec2 at) const override { return at.x < 100 ? Flat : nullptr; }
    // Returns the world object for every position, left of 100 as well. At x = 50 both picks find
    // something, so the flat object's being hit there shows that PickFlat goes first.
    Ref<Tech::Vexel::Physical> Pick(glm::vec2) const override { return World; }
    bool TakesPointer() const override { return Takes; }
};

// Without a value for down the pointer only moves; true presses the button and false releases it,
// each at the given place.
void PointerFrame(std::optional<bool> down, glm::vec2 at) {
    if (down)
        Engine::Input::QueueMouseButton(0, *down, at);
    else
        Engine::Input::QueueMouseMove(at);
    NextFrame();
}
} // namespace

TEST_F(GameFace, APressCapturesWhatTheOrderedPickFoundUntilItsReleaseWherever) {
    auto loop = New<OrderedLoop>(ActivityBlueprint(Data, Sequence.Get(), nullptr, nullptr));
    std::vector<std::string> log;
    loop->Flat = New<Heard>(*loop, "flat", log);
    loop->World = New<Heard>(*loop, "world", log);
    std::vector<std::string> followers;
    auto following = loop->HandedOut.Add([&](const ActivityPointer& pointer) {
        followers.push_back(std::to_string(static_cast<int>(pointer.Position.x)));
        // Latest must already hold the new pointer when the followers are told.
        EXPECT_EQ(loop->Latest().Position, pointer.Position);
    });
    Engine::Input::Reset();
    auto step = [&](std::optional<bool> down, float x) {
        PointerFrame(down, {x, 10});
        // Handing out is a separate step: the new input frame is only passed on to objects and
        // followers by this call.
        loop->TakePointer();
    };

    // The flat object comes before the world and hears the hover; a press on it is its own
    // until the release, which it hears off it after a drag onto the world.
    step(std::nullopt, 50);
    step(true, 50);
    step(std::nullopt, 150);
    step(false, 150);
    // Leaving is heard before the drag that caused it, and the world object hears nothing although
    // the pointer ends over it, because the press belongs to the flat one.
    EXPECT_EQ(log, (std::vector<std::string>{"flat entered", "flat pressed", "flat left",
                                             "flat dragged to 150", "flat released off"}));
    // Followers hear each step, plain moves included, whatever object has the press.
    EXPECT_EQ(followers, (std::vector<std::string>{"50", "50", "150", "150"}));

    // Over the world nothing is hovered; a tap on it is released over it.
    log.clear();
    step(true, 150);
    step(false, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"world pressed", "world released over"}));

    // While the game takes no pointer a press reaches nothing, and what was pressed before
    // hears its release as off it.
    log.clear();
    step(true, 150);
    loop->Takes = false;
    step(std::nullopt, 50);
    // The world pick finds its object here too, so the release counts as off it only because the
    // game takes no pointer.
    step(false, 50);
    // This press is over the flat object, yet it adds nothing to the log, not even a hover.
    step(true, 50);
    step(false, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"world pressed", "world dragged to 50", "world released off"}));

    // The handler refers to locals of this test, so it is removed before they go.
    loop->HandedOut.Remove(following);
    Engine::Input::Reset();
    loop->Delete();
}
