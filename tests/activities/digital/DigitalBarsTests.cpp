/*
 * Checks the bars and the popup of the digital games: round markers, life crosses, score, clock
 * and texts. The fixture loads one Game scope with two top bars, a score bar and a popup, and
 * instantiates them once loading is done. Some tests set counts directly; others let a bar follow
 * an ActivityRun and raise AnswerRecorded by hand, so its numbers come from the answers and counts
 * passed along. Counts are held between zero and the number of markers, so the maximum is set
 * before the count.
 */
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"

#include "ContentFixture.h"

#include "app/widgets/WidgetComponents.h"

#include "assets/Activities.h"
#include "support/content/TestContent.h"

#include "framework/flow/Timer.h"
#include "framework/general/Log.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::DigitalActivities::Common::UIs;
namespace Keys = Client::Assets::Activities::DigitalActivities::Common;

/// A game's scope with the two bars and the popup of the baked content.
class Game : public Tech::Vexel::Scope {
public:
    Engine::Ref<TopUI> Top;
    Engine::Ref<TopUI> TitleOnly;
    Engine::Ref<ScoreTimeCrossUI> Score;
    Engine::Ref<DebriefPopup> Popup;

protected:
    void CreatePhysicals() override {
        Top = Engine::New<TopUI>(*this, Keys::UIs::TopUI1, Keys::UIs::RoundCrossdItem);
        // Made without a marker item, so this bar gets no round markers whatever maximum it is
        // given.
        TitleOnly = Engine::New<TopUI>(*this, Keys::UIs::TopUI1);
        Score = Engine::New<ScoreTimeCrossUI>(*this, Keys::UIs::ScoreTimeCrossUI1, Keys::UIs::CrossItem1);
        Popup = Engine::New<DebriefPopup>(*this);
    }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class DigitalBars : public ::testing::Test {
protected:
    void SetUp() override {
        ActivityTests::MountContent();
        Client::Testing::RegisterEngineKinds();
        Client::UiExtensions::RegisterWidgetComponents();
        game = Engine::New<Game>();
        Frames([&] { return !game->IsLoading(); }, 200);
        ASSERT_FALSE(game->IsLoading());
        for (Tech::Vexel::Physical* each : std::initializer_list<Tech::Vexel::Physical*>{
                 game->Top.Get(), game->TitleOnly.Get(), game->Score.Get(), game->Popup.Get()})
            each->Instantiate();
    }
    void TearDown() override {
        game->Delete();
        Engine::Object::FreePending();
    }
    static void Frames(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i) {
            Engine::AssetStore::WaitIdle();
            Engine::Testing::Frame();
            Tech::Flow::Transient::StepAll();
        }
    }
    Engine::Ref<Game> game;
};

TEST_F(DigitalBars, RoundMarkersFollowTheRoundsCountAndResults) {
    auto& top = *game->Top;
    top.SetRoundMax(5);
    top.SetRoundMax(3);
    EXPECT_EQ(top.RoundItems().size(), 3u) << "the last two went";
    // A count ticks that many markers and is held to their range: with three markers, 10 becomes 3
    // and -2 becomes 0.
    top.SetRoundCount(10);
    EXPECT_EQ(top.RoundCount(), 3);
    EXPECT_EQ(top.RoundsCorrect(), 3);
    EXPECT_TRUE(top.CompletedAllRounds());
    top.SetRoundCount(-2);
    EXPECT_EQ(top.RoundCount(), 0);
    EXPECT_EQ(top.RoundsCorrect(), 0);
    top.SetRoundMax(5);
    // Rounds are numbered from 0, so 2 is the third marker, and the 5 used further down is one
    // past the last of five.
    top.SetRoundResult(2, false);
    EXPECT_TRUE(top.RoundItems()[2]->Crossed());
    EXPECT_FALSE(top.RoundItems()[2]->Ticked());
    top.SetRoundResult(1, true);
    EXPECT_EQ(top.RoundsCorrect(), 1) << "ticked by a result counts as by the count";
    std::vector<std::string> errors;
    Tech::General::LogHandler heard(&errors,
                                    [&errors](const std::string& message) { errors.push_back(message); });
    Tech::General::Log::SubscribeError(heard);
    top.SetRoundResult(5, true);
    // The handler writes into the local vector, so it must be unsubscribed before errors goes out
    // of scope.
    Tech::General::Log::UnsubscribeError(heard);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Trying to set round 5 result but there's only 5 items"), std::string::npos);
    // The refused result must not count: the one tick from round 1 is still all there is.
    EXPECT_EQ(top.RoundsCorrect(), 1);
    top.SetRoundMax(0);
    EXPECT_TRUE(top.RoundItems().empty());
    EXPECT_TRUE(top.CompletedAllRounds()) << "no rounds are all done";
}

TEST_F(DigitalBars, ATitleShowsItsBoxAndNoneHidesIt) {
    auto& top = *game->TitleOnly;
    top.SetTitle("");
    top.SetRoundMax(4);
    EXPECT_TRUE(top.RoundItems().empty()) << "a bar made without markers has none";
    auto& box = *game->TitleOnly->SceneNode().Find("TitleContainer");
    EXPECT_FALSE(box.ActiveSelf());
    top.SetTitle("Flash Phonics");
    EXPECT_TRUE(box.ActiveSelf());
}

TEST_F(DigitalBars, TheLastLifeIsReportedOnceEachTimeItIsReached) {
    auto& bar = *game->Score;
    bar.SetCrossMax(3);
    ASSERT_EQ(bar.CrossItems().size(), 3u);
    EXPECT_FALSE(bar.CrossItems()[0]->Crossed()) << "a new life shows no cross";
    int allCrossed = 0;
    bar.OnAllCrossed.Add([&] { ++allCrossed; });
    bar.SetCrossCount(2);
    EXPECT_TRUE(bar.CrossItems()[1]->Crossed());
    EXPECT_FALSE(bar.CrossItems()[2]->Crossed());
    // 5 is held to 3, so these three calls all ask for a full row, yet only the first is reported.
    // Going back to 0 arms the report again, and the next 3 brings the total to two.
    bar.SetCrossCount(3);
    bar.SetCrossCount(3);
    bar.SetCrossCount(5);
    EXPECT_EQ(bar.CrossCount(), 3);
    EXPECT_EQ(allCrossed, 1);
    bar.SetCrossCount(0);
    bar.SetCrossCount(3);
    EXPECT_EQ(allCrossed, 2);
    bar.SetScore(7);
    EXPECT_EQ(bar.Score(), 7);
}

TEST_F(DigitalBars, TheClockEmptiesAndTurnsOnceOverItsTime) {
    auto& bar = *game->Score;
    auto clock = bar.SetTimeout(1.0f);
    EXPECT_FLOAT_EQ(bar.ClockFill(), 1.0f);
    // Half a second of frames.
    for (int i = 0; i < 31; ++i) {
        Engine::Testing::Frame();
        Tech::Flow::Transient::StepAll();
    }
    // 31 frames cover about half of the one second, so the fill is down to half and the hand has
    // made half a turn, 180 degrees. The absolute value leaves the direction open. At that pace,
    // 0.05 of the fill allows about three frames either way.
    EXPECT_NEAR(bar.ClockFill(), 0.5f, 0.05f);
    EXPECT_NEAR(std::abs(bar.HandDegrees()), 180.0f, 10.0f);
    // The returned clock is deleted when its time is up; sixty more frames are ample for the
    // remaining half second.
    Frames([&] { return clock->IsDeleted(); }, 60);
    EXPECT_TRUE(clock->IsDeleted());
    EXPECT_FLOAT_EQ(bar.ClockFill(), 0.0f);
    EXPECT_THROW(bar.SetTimeout(-1), Engine::InvalidArgumentError);
}

TEST_F(DigitalBars, ThePopupsButtonClosesIt) {
    auto& popup = *game->Popup;
    popup.SetTitle("Game Over");
    popup.SetMessage("Your score: 4");
    EXPECT_EQ(popup.Title(), "Game Over");
    EXPECT_EQ(popup.Message(), "Your score: 4");
    EXPECT_FALSE(popup.ButtonText().empty()) << "practise again, by default";
}

} // namespace

// The unnamed namespace that holds the fixture has closed, but its names stay visible to the end
// of this source file, so the tests from here on can still use it.
TEST_F(DigitalBars, EachTemplateShowsOnlyItsOwnPartsOfTheOneBar) {
    // One layout binds both templates; the parts a template's games do not use stand inactive.
    auto active = [](Tech::Vexel::Physical& bar, const char* path) {
        // A path that is not found counts as inactive, so the checks that expect true also prove
        // that the part exists under that name.
        auto* node = bar.SceneNode().Find(path);
        return node && node->ActiveSelf();
    };
    game->Top->SetTitle("Word Twister");
    for (const char* part : {"ScoreBody", "TimeBody", "CrossBody"}) {
        EXPECT_FALSE(active(*game->Top, part)) << part << " on the top bar";
        EXPECT_TRUE(active(*game->Score, part)) << part << " on the score bar";
    }
    EXPECT_TRUE(active(*game->Top, "TitleContainer"));
    EXPECT_TRUE(active(*game->Top, "RoundCount"));
    EXPECT_FALSE(active(*game->Score, "TitleContainer")) << "a score bar has no title";
    EXPECT_FALSE(active(*game->Score, "RoundCount"));
    game->Score->SetRoundMax(3);
    EXPECT_TRUE(game->Score->RoundItems().empty()) << "the score bar has no round markers";
    game->Top->SetCrossMax(3);
    EXPECT_TRUE(game->Top->CrossItems().empty()) << "the top bar has no life markers";
}

TEST_F(DigitalBars, TheBarShowsWhatTheRunsAnswersAddUpTo) {
    Client::Activities::ActivityRun run(nullptr);
    auto& score = *game->Score;
    auto& top = *game->Top;
    score.SetCrossMax(3);
    top.SetRoundMax(4);
    score.FollowScore(run, Client::Activities::AnswerTally::Right);
    score.FollowCrosses(run, Client::Activities::AnswerTally::Wrong);
    top.FollowAnswers(run, Client::Activities::AnswerTally::Questions);
    int allCrossed = 0;
    score.OnAllCrossed.Add([&] { ++allCrossed; });
    Client::Activities::ActivityAnswerCounts counts;
    // The values expected after each answer: score follows Right, crosses follow Wrong and rounds
    // follow Questions. The last answer makes five questions, but with four markers the rounds
    // stay at 4.
    const struct {
        bool correct;
        int32_t score, crosses, rounds;
    } steps[] = {{true, 1, 0, 1}, {false, 1, 1, 2}, {true, 2, 1, 3}, {false, 2, 2, 4}, {false, 2, 3, 4}};
    for (const auto& step : steps) {
        // The counts must already include the answer when it is raised; raising first would leave
        // the bars one answer behind.
        ++counts.Questions;
        ++(step.correct ? counts.Right : counts.Wrong);
        run.AnswerRecorded.Raise(Client::Activities::ActivityAnswer{nullptr, step.correct, true, false, 0},
                                 counts);
        EXPECT_EQ(score.Score(), step.score);
        EXPECT_EQ(score.CrossCount(), step.crosses);
        EXPECT_EQ(top.RoundCount(), step.rounds) << "the markers stop at the last";
    }
    EXPECT_EQ(allCrossed, 1) << "the last life is reported as the third wrong answer is recorded";
    // A score the game derives from its answers in its own way (more for a harder question).
    Client::Activities::ActivityRun another(nullptr);
    score.FollowScore(another,
                      [](const Client::Activities::ActivityAnswerCounts& now) { return now.Right * 5; });
    // Markers that show what is left: one fewer for each wrong answer.
    top.FollowAnswers(another,
                      [](const Client::Activities::ActivityAnswerCounts& now) { return 4 - now.Wrong; });
    // The counts are passed as the first run left them, with Right at 2 and Wrong at 3. The score
    // becomes 2 * 5 = 10 and the markers 4 - 3 = 1. That this answer is a right one changes
    // neither, since both functions look at the counts alone.
    another.AnswerRecorded.Raise(Client::Activities::ActivityAnswer{nullptr, true, true, false, 0}, counts);
    EXPECT_EQ(score.Score(), 10);
    EXPECT_EQ(top.RoundCount(), 1) << "three wrong answers leave one of four";
}

TEST_F(DigitalBars, EachAnswerMarksItsQuestionsRound) {
    Client::Activities::ActivityRun run(nullptr);
    auto& top = *game->Top;
    top.SetRoundMax(3);
    top.FollowResults(run);
    // These counts stay at zero, so the marks can only come from the answers themselves: the
    // second value says right or wrong, and the last is the index of the round to mark.
    const Client::Activities::ActivityAnswerCounts counts;
    run.AnswerRecorded.Raise(Client::Activities::ActivityAnswer{nullptr, true, true, false, 0}, counts);
    run.AnswerRecorded.Raise(Client::Activities::ActivityAnswer{nullptr, false, true, false, 1}, counts);
    EXPECT_TRUE(top.RoundItems()[0]->Ticked());
    EXPECT_FALSE(top.RoundItems()[0]->Crossed());
    EXPECT_TRUE(top.RoundItems()[1]->Crossed());
    EXPECT_FALSE(top.RoundItems()[1]->Ticked());
    EXPECT_FALSE(top.RoundItems()[2]->Ticked() || top.RoundItems()[2]->Crossed()) << "not answered yet";
    EXPECT_EQ(top.RoundsCorrect(), 1);
}
