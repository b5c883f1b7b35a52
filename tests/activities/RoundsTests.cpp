// The round loop every round game plays, on a small game whose steps log what they see: the
// order of the steps and phases, the plan's rounds, lives and time limit, and a refused run.
#include "TestActivity.h"

#include "activities/ActivityRounds.h"

#include "engine/core/Enum.h"

using namespace ActivityTests;

namespace {

using Strings = std::vector<std::string>;

/// What a run of the round game does: its plan, whether it is refused, how each round answers.
struct RoundScript {
    RoundPlan Plan{3};
    std::string Refusal;
    /// Each round answers once, right, after a frame; an endless round answers wrong every
    /// `WrongEvery` frames and never ends by itself.
    bool Endless = false;
    int WrongEvery = 3;
    bool OffersDebrief = false;
    bool CompletesAfterEnd = false;
    Strings Log;
};

class RoundQuiz : public TypedActivityMainLoop<QuizData>, public ActivityRounds {
public:
    RoundQuiz(const ActivityBlueprint& blueprint, RoundScript& script)
        : TypedActivityMainLoop(Engine::Cast<QuizData>(blueprint.ActivityData), *blueprint.ActivitySequence,
                                blueprint.LearningElementRegistrar),
          _script(&script) {}

protected:
    Tech::Flow::Routine RunActivityInternal() override {
        co_yield ActivityMainLoop::RunActivityInternal();
        co_yield PlayRounds(*this);
        Note("after");
    }
    std::string Refusal() const override { return _script->Refusal; }
    RoundPlan DeclarePlan() const override { return _script->Plan; }
    Tech::Flow::Routine ShowReady() override {
        Note("ready");
        co_yield nullptr;
    }
    Tech::Flow::Routine BeginPlay() override {
        Note("begin");
        co_return;
    }
    Tech::Flow::Routine PlayRound(int32_t round) override {
        Note("round " + std::to_string(round));
        co_yield nullptr;
        TakeAnswers(true);
        Note("answering");
        BeginQuestion();
        if (!_script->Endless) {
            RecordAnswer(true);
            TakeAnswers(false);
            Note("answered");
            co_return;
        }
        for (int frame = 1;; ++frame) {
            if (frame % _script->WrongEvery == 0)
                RecordAnswer(false);
            co_yield nullptr;
        }
    }
    Tech::Flow::Routine AfterRound(int32_t round) override {
        Note("after round " + std::to_string(round));
        co_return;
    }
    Tech::Flow::Routine EndPlay() override {
        Note(std::string("end, ") + (HasEnded() ? "completed" : "not completed"));
        co_return;
    }
    bool OffersDebrief() const override { return _script->OffersDebrief; }
    bool CompletesAfterEnd() const override { return _script->CompletesAfterEnd; }
    Tech::Flow::Routine Debrief() override {
        Note(std::string("debrief, ") + (HasEnded() ? "completed" : "not completed"));
        co_yield nullptr;
    }

private:
    /// A step and the phase it found.
    void Note(const std::string& step) {
        _script->Log.push_back(step + " (" + std::string(Engine::EnumName(Phase())) + ")");
    }
    RoundScript* _script;
};

class RoundQuizConfiguration : public ActivityConfiguration {
public:
    explicit RoundQuizConfiguration(RoundScript& script) : _script(&script) {}
    VexelActivityType Type() const override { return VexelActivityType::VocabCheck; }
    Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        return New<RoundQuiz>(blueprint, *_script);
    }
    Ref<ActivityData> CreateActivityData(const std::vector<LearningElementRef>&) const override {
        return New<QuizData>();
    }

private:
    RoundScript* _script;
};

class Rounds : public SequenceFixture {
protected:
    /// Plays a classroom run until it has ended, or for at most `frames`; the loop's rounds
    /// are kept for the test to read.
    void Play(int frames = 600) {
        auto sequence = New<ActivitySequence>(New<RoundQuizConfiguration>(Round), New<QuizData>());
        sequence->StartWhenReady();
        sequence->SetReady();
        for (int i = 0; i < frames && ActivityManager::Instance().Current; ++i) {
            if (sequence->MainLoop) {
                Loop = sequence->MainLoop;
                Progress = dynamic_cast<const ActivityRounds*>(Loop.Get());
            }
            Frame();
        }
        ASSERT_FALSE(ActivityManager::Instance().Current) << "the run did not end";
    }
    RoundScript Round;
    Ref<ActivityMainLoop> Loop;
    const ActivityRounds* Progress = nullptr;
};

TEST_F(Rounds, ThePlanPlaysReadyEachRoundAndItsPauseThenCompletesBeforeTheEndAndOffersTheDebrief) {
    Round.OffersDebrief = true;
    Play();
    EXPECT_EQ(Round.Log, (Strings{"ready (Ready)", "begin (Ready)", "round 0 (Showing)",
                                  "answering (Answering)", "answered (Answered)", "after round 0 (Between)",
                                  "round 1 (Showing)", "answering (Answering)", "answered (Answered)",
                                  "after round 1 (Between)", "round 2 (Showing)", "answering (Answering)",
                                  "answered (Answered)", "after round 2 (Between)", "end, completed (Ending)",
                                  "debrief, completed (Debrief)", "after (Ended)"}));
    ASSERT_TRUE(Progress);
    EXPECT_EQ(Progress->RoundsPlayed(), 3);
    EXPECT_EQ(Loop->AnswerCounts().Right, 3);
    EXPECT_TRUE(Loop->Completed);
}

// A game whose run is completed once its results are closed is not completed during its end,
// so leaving there leaves the run incomplete; it is before the debrief.
TEST_F(Rounds, AGameThatCompletesAfterItsEndIsNotCompletedDuringIt) {
    Round.OffersDebrief = true;
    Round.CompletesAfterEnd = true;
    Play();
    const auto& log = Round.Log;
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "end, not completed (Ending)");
    EXPECT_EQ(log[log.size() - 2], "debrief, completed (Debrief)");
    EXPECT_TRUE(Loop->Completed);
}

TEST_F(Rounds, RunningOutOfLivesCutsTheRoundWhereItStandsAndEndsPlay) {
    // Five rounds allowed, but the first never ends by itself: its second wrong answer ends it.
    Round.Plan = {5, 2};
    Round.Endless = true;
    Play();
    EXPECT_EQ(Round.Log, (Strings{"ready (Ready)", "begin (Ready)", "round 0 (Showing)",
                                  "answering (Answering)", "end, completed (Ending)", "after (Ended)"}));
    ASSERT_TRUE(Progress);
    EXPECT_EQ(Progress->RoundsPlayed(), 0);
    EXPECT_EQ(Loop->AnswerCounts().Wrong, 2) << "the round went on answering after its last life";
    EXPECT_EQ(Progress->LivesLeft(Loop->AnswerCounts().Wrong), 0);
    EXPECT_TRUE(Progress->OutOfLives(Loop->AnswerCounts().Wrong));
}

TEST_F(Rounds, TheTimeLimitCutsPlayOnceThatMuchPlayHasPassed) {
    // No lives: only the clock ends the endless round, after half a second of frames.
    Round.Plan = {1, 0, 0.5f};
    Round.Endless = true;
    Play();
    ASSERT_TRUE(Progress);
    EXPECT_TRUE(Progress->OutOfTime());
    EXPECT_GE(Progress->PlayTime(), 0.5f);
    EXPECT_LT(Progress->PlayTime(), 0.6f) << "play went on after the time was up";
    EXPECT_EQ(Round.Log.back(), "after (Ended)");
    EXPECT_EQ(Progress->LivesLeft(Loop->AnswerCounts().Wrong), 0) << "a plan without lives has none left";
}

TEST_F(Rounds, ARefusedRunShowsNothingIsNotCompletedAndEnds) {
    Round.Refusal = "there are no words to compare";
    Play();
    EXPECT_EQ(Round.Log, (Strings{"after (Ended)"}));
    ASSERT_TRUE(Loop);
    EXPECT_FALSE(Loop->HasEnded());
    EXPECT_EQ(Progress->RoundIndex(), -1);
}

TEST(RoundPlanProblems, APlanOfNegativeRoundsLivesOrTimeOrThatNeverEndsIsNamed) {
    const struct {
        RoundPlan Plan;
        bool Playable;
    } cases[] = {
        {{1}, true},
        {{5, 3, 60}, true},
        {{0}, true},
        {{-2}, false},
        {{1, -1}, false},
        {{1, 0, -0.5f}, false},
        {{RoundPlan::Endless, 0, 30}, true},
        {{RoundPlan::Endless, 3}, true},
        {{RoundPlan::Endless}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActivityRounds::Problem(c.Plan).empty(), c.Playable)
            << c.Plan.Rounds << " rounds, " << c.Plan.Lives << " lives, " << c.Plan.TimeLimit << " s";
}

} // namespace
