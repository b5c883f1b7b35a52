#include "TutorialFixture.h"

#include "activities/ActivityHost.h"
#include "activities/tutorial/MonkeyAsks.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include "framework/flow/Future.h"

#include "engine/scene/SceneObject.h"

#include <memory>
#include <optional>
#include <string>

using namespace ActivityTests;
using namespace Client::Activities::Tutorial;

namespace {

/// Lines without voice: each lasts as long as its animation.
std::shared_ptr<MonkeyScriptData::Lines> SilentScript() {
    auto lines = std::make_shared<MonkeyScriptData::Lines>();
    for (int id = 1; id <= 6; ++id) {
        MonkeyScriptData line;
        line.ID = id;
        line.Animation = id == 6 ? "OverlayBottomIdleTalk" : "GmPointing";
        lines->push_back(line);
    }
    return lines;
}

class SpeakingSequence : public TutorialMonkeySequence {
public:
    using TutorialMonkeySequence::TutorialMonkeySequence;
    std::shared_ptr<MonkeyScriptData::Lines> Script = SilentScript();
    std::vector<int32_t> Ids;
    bool Exits = true;
    std::optional<MonkeyPos> FirstPlace;
    Tech::Flow::Routine Begin() override {
        co_yield TutorialMonkeySequence::Begin();
        co_yield PlayMonkeyTutorials(Script, Ids, true, Exits);
    }
};

/// A sequence of the kind the grown-up's question may find on screen: its monkey speaks and then
/// waits, as the robot's how-to-play lesson does.
class SpeakingAsks : public MonkeyAsks {
public:
    using MonkeyAsks::MonkeyAsks;
    std::shared_ptr<MonkeyScriptData::Lines> Script = SilentScript();
    Tech::Flow::Routine Begin() override {
        co_yield TutorialMonkeySequence::Begin();
        co_yield PlayMonkeyTutorials(Script, {1, 2}, false, false);
        co_yield 100000;
    }
};

/// Answers the monkey's yes/no question as the test says: yes, no, or a prompt closed without
/// a choice.
class ScriptedAnswer : public Client::Activities::ActivityPrompts {
public:
    std::optional<bool> Answer;
    Engine::Ref<Tech::Flow::Future<bool>> AskYesNo() override {
        auto future = New<Tech::Flow::Future<bool>>("answer");
        if (Answer)
            future->SetValue(*Answer);
        else
            future->Delete();
        return future;
    }
};

/// What an answer adds to the tutorial, counted as it is made.
template <int Kind>
class Added : public TutorialMonkeySequence {
public:
    Added(UITutorial& tutorial, ActivityMainLoop& game) : TutorialMonkeySequence(tutorial, game) { ++Made; }
    static inline int Made = 0;
};
using Introduction = Added<0>;
using Encouragement = Added<1>;

/// Offers the tutorial again, with an introduction of one type or with makers for both answers.
class OfferingSequence : public TutorialMonkeySequence {
public:
    using TutorialMonkeySequence::TutorialMonkeySequence;
    bool Typed = true;
    Tech::Flow::Routine Begin() override {
        co_yield TutorialMonkeySequence::Begin();
        if (Typed) {
            co_yield OfferIntroduction<Introduction>(*Tutorial(), *MainLoop());
            co_return;
        }
        co_yield OfferIntroductionMadeBy<UITutorial, ActivityMainLoop>(
            *Tutorial(), *MainLoop(),
            [](UITutorial& t, ActivityMainLoop& g) -> Engine::Ref<TutorialSequence> {
                return New<Introduction>(t, g);
            },
            [](UITutorial& t, ActivityMainLoop& g) -> Engine::Ref<TutorialSequence> {
                return New<Encouragement>(t, g);
            });
    }
};
} // namespace

class MonkeyFixture : public TutorialFixture {
protected:
    /// The tutorial of a test that counts how often the monkey asks of its own accord.
    Engine::Ref<UITutorialSpots> CountedSpots() {
        auto tutorial = ShownSpots();
        tutorial->OverridePromptBegan.Add([this] { ++Began; });
        return tutorial;
    }
    /// Frames from the start of a sequence that speaks `ids` until it has ended.
    int FramesToSpeak(std::vector<int32_t> ids) {
        auto tutorial = ShownSpots();
        auto sequence = New<SpeakingSequence>(*tutorial, *Run->MainLoop);
        sequence->Ids = std::move(ids);
        tutorial->AddSequence(sequence);
        tutorial->NextSequence();
        int frames = 0;
        while (!sequence->IsEndedSuccessfully && frames < 2000) {
            TutorialFrame();
            ++frames;
        }
        EXPECT_TRUE(sequence->IsEndedSuccessfully);
        tutorial->Delete();
        return frames;
    }

    /// How often the monkey has begun asking the grown-up's question.
    int Began = 0;

private:
};

TEST_F(MonkeyFixture, TheMonkeyPausesHalfASecondBetweenLinesButNotAfterTheLast) {
    const int one = FramesToSpeak({4});
    const int three = FramesToSpeak({4, 5, 4});
    const int lineFrames = FramesToSpeak({4, 4}) - one - 30;
    // Two more lines and two pauses of 30 frames: no pause after the last line.
    EXPECT_NEAR(three - one, 2 * lineFrames + 60, 3);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(MonkeyFixture, TheMonkeyComesInWhereItsFirstLineIsPlayedAndGoesAtTheEnd) {
    auto tutorial = ShownSpots();
    auto sequence = New<SpeakingSequence>(*tutorial, *Run->MainLoop);
    sequence->Ids = {6};
    sequence->Exits = false;
    tutorial->AddSequence(sequence);
    tutorial->NextSequence();
    ASSERT_TRUE(FramesUntil([&] { return sequence->GetMonkeyState() == MonkeyState::Enter; }));
    EXPECT_EQ(sequence->MonkeyTutorial->CurrentPos(), MonkeyPos::Bottom);
    EXPECT_TRUE(sequence->MonkeyTutorial->SceneNode().Find("Bottom")->ActiveSelf());
    EXPECT_FALSE(sequence->MonkeyTutorial->SceneNode().Find("Left")->ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return sequence->GetMonkeyState() == MonkeyState::Speak; }));
    EXPECT_TRUE(tutorial->IsOverlayEnabled()) << "the background darkens once the monkey is in";
    ASSERT_TRUE(FramesUntil([&] { return sequence->IsEndedSuccessfully; }));
    EXPECT_TRUE(sequence->MonkeyTutorial->IsDeleted()) << "End takes the monkey away";
    EXPECT_EQ(sequence->GetMonkeyState(), MonkeyState::Idle);
}

TEST_F(MonkeyFixture, SpeakingNothingIsIdleAtOnceAndSpeakingOutOfTurnIsRefused) {
    auto tutorial = ShownSpots();
    auto sequence = New<SpeakingSequence>(*tutorial, *Run->MainLoop);
    EXPECT_THROW(
        {
            auto routine = sequence->MonkeySpeaks(sequence->Script, {1});
            routine.Advance();
        },
        Engine::InvalidOperationError);
    sequence->Ids = {};
    sequence->Exits = false;
    tutorial->AddSequence(sequence);
    tutorial->NextSequence();
    ASSERT_TRUE(FramesUntil([&] { return sequence->IsEndedSuccessfully; }));
    EXPECT_EQ(sequence->GetMonkeyState(), MonkeyState::Idle);
}

TEST_F(MonkeyFixture, AbortingStopsTheSpeechAndIdleMonkeysIgnoreIt) {
    auto tutorial = ShownSpots();
    auto sequence = New<SpeakingSequence>(*tutorial, *Run->MainLoop);
    sequence->Ids = {1, 2, 3, 4, 5};
    sequence->Exits = false;
    tutorial->AddSequence(sequence);
    tutorial->NextSequence();
    ASSERT_TRUE(FramesUntil([&] { return sequence->GetMonkeyState() == MonkeyState::Speak; }));
    int frames = 0;
    sequence->AbortMonkeyCurrentSpeech();
    while (!sequence->IsEndedSuccessfully && frames++ < 2000)
        TutorialFrame();
    // The line being spoken may end its animation (about two and a half seconds); the five
    // lines with their pauses would take over ten.
    EXPECT_LT(frames, 300) << "the rest of the lines were skipped";
    EXPECT_EQ(sequence->GetMonkeyState(), MonkeyState::Idle);
}

TEST_F(MonkeyFixture, TheLookFollowsTheChildAndIsAnyWithoutOne) {
    for (bool boy : {true, false}) {
        Host->Boy = boy;
        auto tutorial = ShownSpots();
        auto sequence = New<SpeakingSequence>(*tutorial, *Run->MainLoop);
        sequence->Ids = {1};
        tutorial->AddSequence(sequence);
        tutorial->NextSequence();
        ASSERT_TRUE(FramesUntil([&] { return sequence->GetMonkeyState() != MonkeyState::Uninstantiated; }));
        EXPECT_EQ(sequence->MonkeyTutorial->IsBoy(), boy);
        auto* mesh =
            sequence->MonkeyTutorial->SceneNode().Find("Left/Monkey/monkey_anim/MESH_GROUP/monkey_boy_mesh");
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->ActiveSelf(), boy);
        tutorial->Delete();
    }
}

TEST_F(MonkeyFixture, TheGrownUpsQuestionWaitsForTheRunningSequenceThenFreezesTheGame) {
    auto tutorial = CountedSpots();
    Run->Tutorial = tutorial;
    auto busy = New<ScriptedSequence>(*tutorial, *Run->MainLoop, Log, "Busy");
    busy->HoldBegin = true;
    tutorial->AddSequence(busy);
    tutorial->NextSequence();
    auto prompt = New<Client::Activities::Common::UI::MicrophonePrompt>(*Run->MainLoop);

    auto asking = MonkeyOverridePrompt::TryStart(*Run->MainLoop, *prompt, {typeid(SpeakingSequence)});
    ASSERT_TRUE(dynamic_cast<MonkeyOverridePrompt*>(asking.Get()));
    EXPECT_EQ(tutorial->SequenceCount(), 1) << "queued behind the running sequence";
    EXPECT_FALSE(Run->IsSuspended);

    busy->HoldBegin = false;
    ASSERT_TRUE(FramesUntil([&] { return Began == 1; }));
    EXPECT_TRUE(Run->IsSuspended);
    // The question is not running on the prompt, so the monkey asks and goes at once.
    ASSERT_TRUE(FramesUntil([&] { return asking->IsEndedSuccessfully; }));
    EXPECT_FALSE(Run->IsSuspended);
}

// A child may record before the monkey of the lesson on screen has finished its lines: the
// question then waits for them instead of speaking over them out of turn.
TEST_F(MonkeyFixture, TheQuestionAskedWhileTheMonkeySpeaksWaitsForItsLines) {
    auto tutorial = ShownSpots();
    Run->Tutorial = tutorial;
    auto lesson = New<SpeakingAsks>(*tutorial, *Run->MainLoop, nullptr);
    tutorial->AddSequence(lesson);
    tutorial->NextSequence();
    ASSERT_TRUE(FramesUntil([&] { return lesson->GetMonkeyState() == MonkeyState::Speak; }));
    auto prompt = New<Client::Activities::Common::UI::MicrophonePrompt>(*Run->MainLoop);
    auto asking = MonkeyOverridePrompt::TryStart(*Run->MainLoop, *prompt, {typeid(SpeakingAsks)});
    EXPECT_EQ(asking.Get(), lesson.Get()) << "the lesson on screen asks";
    EXPECT_TRUE(Run->IsSuspended);
    // The lesson's lines end (the monkey idle), then the question is spoken.
    bool linesEnded = false, askedAfter = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            const auto state = lesson->GetMonkeyState();
            askedAfter |= linesEnded && state == MonkeyState::Speak;
            linesEnded |= state == MonkeyState::Idle;
            return !Run->IsSuspended;
        },
        2000));
    EXPECT_TRUE(askedAfter);
    EXPECT_EQ(lesson->GetMonkeyState(), MonkeyState::Idle);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    tutorial->Delete();
}

TEST_F(MonkeyFixture, ThePromptGoesOnWhileTheMonkeyHoldsTheGame) {
    auto tutorial = CountedSpots();
    Run->Tutorial = tutorial;
    auto prompt = New<Client::Activities::Common::UI::MicrophonePrompt>(*Run->MainLoop);
    // Stands for the prompt's question to the grown-up, which must end for the monkey to go.
    auto question = prompt->NewTimer(100000, false, "Question");
    auto other = Run->MainLoop->NewTimer(100000, false, "Game");
    TutorialFrame();
    ASSERT_TRUE(prompt->Running() && question->Running());
    auto asking = MonkeyOverridePrompt::TryStart(*Run->MainLoop, *prompt, {});
    ASSERT_TRUE(FramesUntil([&] { return Began == 1; }));
    ASSERT_TRUE(Run->IsSuspended);
    EXPECT_TRUE(prompt->Running());
    EXPECT_TRUE(question->Running()) << "a deadlock: the question could never be answered";
    EXPECT_FALSE(other->Running()) << "the rest of the game holds still";
    tutorial->Delete();
}

// Yes, or a prompt closed without a choice, adds the introduction; no adds what the maker for
// no gives, and nothing when there is none.
TEST_F(MonkeyFixture, AnOfferAddsTheIntroductionOnYesAndWhatNoMakesOnNo) {
    struct Case {
        std::optional<bool> Answer;
        bool Typed;
        int Introductions, Encouragements;
    } cases[] = {
        {true, true, 1, 0},  {std::nullopt, true, 1, 0}, {false, true, 0, 0},
        {true, false, 1, 0}, {false, false, 0, 1},
    };
    auto prompts = std::make_shared<ScriptedAnswer>();
    Client::Activities::ActivityPrompts::Install(prompts);
    for (const auto& c : cases) {
        prompts->Answer = c.Answer;
        Introduction::Made = Encouragement::Made = 0;
        auto tutorial = ShownSpots();
        auto offer = New<OfferingSequence>(*tutorial, *Run->MainLoop);
        offer->Typed = c.Typed;
        tutorial->AddSequence(offer);
        tutorial->NextSequence();
        ASSERT_TRUE(FramesUntil([&] { return offer->IsEndedSuccessfully; }, 3000));
        const std::string answer = c.Answer ? (*c.Answer ? "yes" : "no") : "closed";
        EXPECT_EQ(Introduction::Made, c.Introductions) << answer << ", typed " << c.Typed;
        EXPECT_EQ(Encouragement::Made, c.Encouragements) << answer << ", typed " << c.Typed;
        tutorial->Delete();
        TutorialFrame();
    }
    Client::Activities::ActivityPrompts::Install(nullptr);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}
