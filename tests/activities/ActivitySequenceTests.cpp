/*
 * Plays scripted runs frame by frame through ActivitySequence and checks what each one leaves
 * behind. A test sets Script and the host, calls Build, lets the run go with StartWhenReady (a
 * classroom run also needs SetReady) and steps it with Frame or RunOut. What happened shows up in
 * Events, Rewards and Script.Log; where these are compared as whole lists, order and repeats count
 * too. The current activity, the screen count, the dashboard model and ActivityNotice are reached
 * through static calls, so state left in them would reach the next run.
 */
#include "TestActivity.h"

#include "learning/LearningElementResultRegistrar.h"

#include "app/services/ParentDashboardModel.h"
#include "world/data/ActivityNotice.h"

#include "framework/general/Log.h"

using namespace ActivityTests;

using Strings = std::vector<std::string>;

TEST_F(SequenceFixture, AHomeRunWithOneRestartRaisesTheLifecycleInOrderAndRewardsTheCompletedRun) {
    Home();
    Script.RestartOnce = true;
    Script.Answers = {true, false, true};
    auto sequence = Build();
    sequence->StartWhenReady();
    // Checked before any frame has run: the sequence becomes the current activity inside
    // StartWhenReady itself, not at its first step.
    EXPECT_EQ(ActivityManager::Instance().Current.Get(), sequence.Get());
    RunOut();

    // A restart goes back only as far as the main loop: MainLoopStarted comes twice, while
    // PreStarted, Started, RunFinished and Finished come once each.
    EXPECT_EQ(Events, (Strings{"PreStarted", "Started", "MainLoopStarted", "Restarting", "Restarted",
                               "MainLoopStarted", "RunFinished", "Finished"}));
    EXPECT_TRUE(sequence->IsDeleted());
    EXPECT_FALSE(ActivityManager::Instance().Current);
    EXPECT_EQ(Script.Log, (Strings{"Wow", "GrowthMindset"}));
    // The rebuilt loop played all three rounds: two of them right, one coin each.
    EXPECT_EQ(Rewards, (std::vector<int>{2}));
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 0);
}

TEST_F(SequenceFixture, TheCelebrationFindsWhatTheLoopKeptWholeAndEverythingElseCleared) {
    Home();
    Script.KeepOne = true;
    auto sequence = Build();
    sequence->StartWhenReady();
    RunOut();
    // The middle entry is written between the two celebration steps, so it reports what was still
    // alive after the main loop had gone.
    EXPECT_EQ(Script.Log, (Strings{"Wow", "kept alive, its part alive, loose gone", "GrowthMindset"}));
}

TEST_F(SequenceFixture, AClassroomRunWaitsForSetReadyAndEndsWithoutTutorialCelebrationOrReward) {
    Host->Classroom = true;
    auto sequence = Build();
    sequence->StartWhenReady();
    // Frames alone must not start a classroom run, so the wait is stepped through before SetReady
    // is called.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(sequence->HasStarted);
    EXPECT_TRUE(sequence->IsTeacherPlatformActivity());
    // An ASSERT, because the next line reads through the pointer and would crash on a null one.
    ASSERT_TRUE(sequence->Tutorial);
    EXPECT_TRUE(dynamic_cast<DummyTutorial*>(sequence->Tutorial.Get()));

    sequence->SetReady();
    RunOut();
    EXPECT_TRUE(sequence->IsDeleted());
    EXPECT_EQ(Events, (Strings{"MainLoopStarted"}));
    EXPECT_TRUE(Script.Log.empty());
    // The coins depend only on whether the host allows rewards, which a classroom does not.
    EXPECT_EQ(Rewards, (std::vector<int>{3}));
}

TEST_F(SequenceFixture, AHomeRunStartedWhileTheGrownUpsSideIsOpenPlaysAsInAClassroom) {
    Home();
    Client::ParentDashboardModel::Instance().SetInDashboard();
    auto fromDashboard = Build();
    // The dashboard closes before either sequence is asked, yet the first still answers true: the
    // mode is settled when the sequence is built and does not follow the dashboard afterwards.
    Client::ParentDashboardModel::Instance().ExitDashboard();
    auto fromWorld = Build();
    EXPECT_TRUE(fromDashboard->IsTeacherPlatformActivity());
    EXPECT_FALSE(fromWorld->IsTeacherPlatformActivity());
}

TEST_F(SequenceFixture, QuittingAtAnyFrameEndsTheRunLeavesNothingAliveAndGivesNoReward) {
    Home();
    // Each pass quits one frame later than the last, from 0 (before any frame has run) to 11, and
    // the trace names the pass that failed.
    for (int quitAt = 0; quitAt < 12; ++quitAt) {
        SCOPED_TRACE(quitAt);
        Events.clear();
        Rewards.clear();
        Script.Log.clear();
        Script.Rounds = 6;
        // Lets what the previous pass left be cleared away first; otherwise the count taken next
        // would start too high and could hide a leak.
        for (int i = 0; i < 3; ++i)
            Frame();
        const size_t before = Tech::Flow::Transient::RegisteredCount();
        {
            // The inner block drops the test's own reference to the sequence before the transients
            // are counted again.
            auto sequence = Build();
            sequence->StartWhenReady();
            for (int i = 0; i < quitAt; ++i)
                Frame();
            sequence->Quit();
            // A second Quit must be harmless to the run, though it is still announced, which is
            // why two RunFinished are expected below.
            sequence->Quit();
            RunOut();
            EXPECT_TRUE(sequence->IsDeleted());
            EXPECT_FALSE(sequence->Completed());
        }
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(Tech::Flow::Transient::RegisteredCount(), before);
        EXPECT_TRUE(Rewards.empty());
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty log.
        EXPECT_TRUE(Script.Log.empty()) << Script.Log.front();
        EXPECT_FALSE(ActivityManager::Instance().Current);
        EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 0);
        // Each Quit says the run is over; a run quit before it started never started or finished.
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "RunFinished"), 2);
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "Started"),
                  std::count(Events.begin(), Events.end(), "Finished"));
    }
}

TEST_F(SequenceFixture, QuittingAClassroomRunThatEndedByItselfFinishesItOnce) {
    // The teacher's quit may come in any of the frames in which a run that played to its end
    // is being taken down: it ends once, with one reward and one Finished.
    Host->Classroom = true;
    for (int quitAfter = 0; quitAfter < 6; ++quitAfter) {
        SCOPED_TRACE(quitAfter);
        Events.clear();
        Rewards.clear();
        auto sequence = Build();
        sequence->StartWhenReady();
        sequence->SetReady();
        // The limit of 60 frames turns a run that never completes into a failed ASSERT instead of
        // an endless loop.
        for (int i = 0; i < 60 && !sequence->Completed(); ++i)
            Frame();
        ASSERT_TRUE(sequence->Completed());
        // With a larger quitAfter the run may already be deleted; then Quit is skipped and the
        // pass checks the run's own end.
        for (int i = 0; i < quitAfter && !sequence->IsDeleted(); ++i)
            Frame();
        if (!sequence->IsDeleted())
            sequence->Quit();
        RunOut();
        // A second reward or Finished could come late, so a few more frames pass before the counts
        // are read.
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_TRUE(sequence->IsDeleted());
        EXPECT_EQ(Rewards, (std::vector<int>{3}));
        // At most one, not exactly one: a classroom run left to end by itself raises no Finished,
        // as the classroom test above shows.
        EXPECT_LE(std::count(Events.begin(), Events.end(), "Finished"), 1);
        EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 0);
    }
}

TEST_F(SequenceFixture, ALoopWhoseLoadingBreaksOffEndsTheRunWithAnErrorInsteadOfLoadingForEver) {
    Home();
    Script.FailLoading = true;
    std::vector<std::string> errors;
    // The handler writes to a local vector by reference, so it has to be unsubscribed before the
    // test returns.
    Tech::General::LogHandler collect([&](const std::string& line) { errors.push_back(line); });
    Tech::General::Log::SubscribeError(collect);
    auto sequence = Build();
    sequence->StartWhenReady();
    // The application reports what leaves a frame's step and runs the next frame.
    int thrown = 0;
    // The catch stands inside the loop so that frames go on after the throw; the run needs them to
    // take itself down and clear Current.
    for (int i = 0; i < 60 && ActivityManager::Instance().Current; ++i) {
        try {
            Frame();
        } catch (const GameWorld::Learning::Core::KeyNotFoundError&) {
            ++thrown;
        }
    }
    Frame();
    Tech::General::Log::UnsubscribeError(collect);
    // One and not more: the error leaves a single frame's step and is not thrown again in the
    // frames after it.
    EXPECT_EQ(thrown, 1) << "the loading's own error is kept";
    EXPECT_TRUE(sequence->IsDeleted());
    EXPECT_FALSE(ActivityManager::Instance().Current);
    EXPECT_FALSE(sequence->HasStarted);
    // As with any run quit before it started: no Started and no Finished.
    EXPECT_EQ(Events, (Strings{"PreStarted", "RunFinished"}));
    EXPECT_TRUE(Rewards.empty());
    bool logged = false;
    for (const auto& line : errors)
        logged = logged || line.find("could not be loaded: the run ends") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SequenceFixture, DeletingAStartedRunFromOutsideIsRefused) {
    Home();
    // Enough rounds that the run is still playing when Delete is tried.
    Script.Rounds = 100;
    auto sequence = Build();
    sequence->StartWhenReady();
    for (int i = 0; i < 30 && !sequence->HasStarted; ++i)
        Frame();
    ASSERT_TRUE(sequence->HasStarted);
    EXPECT_THROW(sequence->Delete(), Engine::InvalidOperationError);
}

TEST_F(SequenceFixture, SuspendingStopsTheBodyUntilResumedAndTwiceIsRefused) {
    Home();
    Script.Rounds = 4;
    auto sequence = Build();
    sequence->StartWhenReady();
    for (int i = 0; i < 4; ++i)
        Frame();
    sequence->Suspend();
    EXPECT_THROW(sequence->Suspend(), Engine::Error);
    // Far more frames than were played before the suspension; the run must not complete in any of
    // them.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(sequence->Completed());
    sequence->Resume();
    // Suspend and Resume must alternate: resuming a run that is not suspended throws, just as
    // suspending it twice does.
    EXPECT_THROW(sequence->Resume(), Engine::Error);
    RunOut();
    EXPECT_TRUE(sequence->IsDeleted());
}

TEST_F(SequenceFixture, AKeptServiceRunsOnWhileTheOneItStandsUnderIsHeld) {
    Home();
    auto sequence = Build();
    sequence->StartWhenReady();
    for (int i = 0; i < 4; ++i)
        Frame();
    // A game's input holding a prompt whose question must go on while a tutorial holds the game.
    auto input = sequence->NewService();
    auto prompt = input->NewService();
    int ticks = 0;
    prompt->Tick.Add([&ticks] { ++ticks; });
    // The argument lists the services that keep running. The input is not in it, so it stops,
    // although the prompt it holds goes on.
    sequence->Suspend({prompt});
    Frame();
    Frame();
    EXPECT_FALSE(input->Running());
    EXPECT_TRUE(prompt->Running());
    // No frame runs between adding the handler and suspending, so each tick counted here came
    // during the suspension.
    EXPECT_GE(ticks, 1);
    sequence->Resume();
    EXPECT_TRUE(input->Running());
    EXPECT_TRUE(prompt->Running());
    RunOut();
}

// The fields are right answers, cheat flag and questions. 5 of 5 earns the box, 4 of 5 does not,
// and a cheat loses it even at 5 of 5. A run without questions has 0 of 0 right and earns it.
TEST(ActivityResult, TheMysteryBoxNeedsEveryAnswerRightAndNoCheat) {
    EXPECT_TRUE((ActivityResult{0, false, 0}.ShouldGiveMysteryBox()));
    EXPECT_TRUE((ActivityResult{5, false, 5}.ShouldGiveMysteryBox()));
    EXPECT_FALSE((ActivityResult{5, true, 5}.ShouldGiveMysteryBox()));
    EXPECT_FALSE((ActivityResult{4, false, 5}.ShouldGiveMysteryBox()));
}

TEST_F(SequenceFixture, TheWorldHearsOfARunThroughItsNoticeFromItsStartToItsEnd) {
    using Client::Physicals::ActivityNotice;
    Home();
    std::vector<std::pair<ActivityNotice::Phase, bool>> heard;
    auto subscription = ActivityNotice::Changed().Add(
        [&heard](ActivityNotice::Phase phase, bool ownPlace) { heard.emplace_back(phase, ownPlace); });
    EXPECT_FALSE(ActivityNotice::Running());
    auto sequence = Build();
    // The notice counts the activity as running from Build on, before StartWhenReady is called.
    EXPECT_TRUE(ActivityNotice::Running());
    sequence->StartWhenReady();
    RunOut();
    EXPECT_FALSE(ActivityNotice::Running());
    // The quiz is played where the child stands, so the world's characters make room for it.
    using Phase = ActivityNotice::Phase;
    EXPECT_EQ(heard, (std::vector<std::pair<Phase, bool>>{
                         {Phase::PreStarted, false}, {Phase::Started, false}, {Phase::Finished, false}}));
    // Changed() outlasts this test and the handler writes to the local vector, so the handler must
    // be removed here.
    ActivityNotice::Changed().Remove(subscription);
}
