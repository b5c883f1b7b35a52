/*
 * These tests check the play timer of GameManager: when a period is over, what a reset stops and
 * how granted minutes start a new period. Time moves only when a test adds to Now, while frames
 * are played by hand, so a period ends in the first frame after the clock has passed its end. What
 * the end-of-play flow shows and asks comes from the callbacks in Screens. The manager's state is
 * static, which is why TearDown clears it.
 */
#include "app/services/GameManager.h"
#include "app/services/StorageFixture.h"

#include "framework/flow/VexelMessagesProxy.h"
#include "services/accounts/Fernwick.h"
#include "services/net/MainThreadQueue.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Client::GameManager;
using Client::GameMode;
using namespace std::chrono_literals;

/// A guest signed in offline, on a clock the test moves by hand.
class PlayTime : public testing::Test {
protected:
    void SetUp() override {
        _storage.Use();
        // The clock reads the fixture's Now through this, so the sources must be reset in TearDown
        // before the fixture is destroyed.
        Engine::Clock::SetSources(nullptr, [this] { return Now; });
        auto task = Tech::Fernwick::Fernwick::Initialise(Tech::Fernwick::Endpoint::OrvaneWorld);
        // Signing in needs work from other threads, so frames are played until it is done. The
        // limit of 2000 keeps a stuck start from hanging the test, and the assertion below reports
        // it.
        for (int i = 0; i < 2000 && !task.IsDone(); ++i)
            Frame();
        auto root = Engine::New<Tech::Flow::Transient>("guest");
        auto offline = root->NewCoroutine([] { return Tech::Fernwick::Fernwick::ContinueOffline(); });
        for (int i = 0; i < 2000 && !offline->IsDeleted(); ++i)
            Frame();
        root->Delete();
        ASSERT_TRUE(Tech::Fernwick::Fernwick::Initialized());
        Tech::Vexel::App::OrvaneApplication::State = Tech::Vexel::App::ApplicationState::Running;
    }
    void TearDown() override {
        // The manager is reset before the screens are emptied. The callbacks may refer to locals
        // of a test body that has already ended, so they must not be run any more.
        GameManager::Reset();
        GameManager::Screens() = {};
        Frame();
        Engine::Clock::ResetSources();
        _storage.Release();
    }
    // One frame: results queued for the main thread are delivered before the transients step, so a
    // waiting coroutine can see them in the same frame. The short sleep gives other threads time
    // to work.
    static void Frame() {
        Tech::Fernwick::MainThreadQueue::Drain();
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::chrono::system_clock::time_point Now = std::chrono::system_clock::time_point(1000h);
    Client::Testing::FreshStorage _storage;
};

TEST_F(PlayTime, PlayLastsFifteenMinutesAndIsOverOnlyAfterTheEnd) {
    GameManager::StartGameMode(GameMode::FreePlay);
    EXPECT_EQ(GameManager::PlayDuration, 15min);
    // The end itself still belongs to the period: at 15 minutes it is not over, one millisecond
    // later it is.
    Now += 15min;
    EXPECT_FALSE(GameManager::TimerFinished()) << "exactly at the end it is not over";
    Now += 1ms;
    EXPECT_TRUE(GameManager::TimerFinished());
    EXPECT_TRUE(GameManager::TimeExtensionResult) << "a pending grant is prepared";
}

TEST_F(PlayTime, ARestartEndsTheEndOfPlayFlowAndTheTimer) {
    int popups = 0;
    // The blocker holds the flow just before its popup, so the reset below catches it half way.
    GameManager::Screens().QuittingBlockers.push_back([] { return true; }); // a dialogue never ends
    GameManager::Screens().ShowPlayTimeOverPopup = [&popups] {
        ++popups;
        return Tech::Flow::Transient::DeletedTransient();
    };
    GameManager::StartGameMode(GameMode::LearningJourney, 10min);
    // One minute past the ten granted, so the next frame starts the end-of-play flow.
    Now += 11min;
    Frame();
    ASSERT_NE(GameManager::QuitRoutine(), nullptr);
    EXPECT_FALSE(GameManager::IsRecordingPlaytime()) << "the flow stops the timer first";
    GameManager::Reset();
    EXPECT_EQ(GameManager::QuitRoutine(), nullptr);
    // With the blocker gone, a flow that had survived the reset would reach its popup within the
    // five frames below.
    GameManager::Screens().QuittingBlockers.clear();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(popups, 0) << "the flow of the old period never shows its popup";
    EXPECT_EQ(GameManager::Mode, GameMode::FreePlay);
    EXPECT_EQ(GameManager::PlayDuration, 15min);
}

TEST_F(PlayTime, AGrantOfMinutesStartsANewPeriodInTheSameMode) {
    GameManager::Screens().ShowPlayTimeOverPopup = [] { return Tech::Flow::Transient::DeletedTransient(); };
    GameManager::Screens().DisplayMiniReportScreen = [] {
        // The future already has its value when it is returned, so the flow does not wait for a
        // player to close the report.
        auto closed = Engine::New<Tech::Flow::Future<int>>();
        closed->SetValue(0);
        return closed;
    };
    GameManager::Screens().AuthenticateAndGetTime = [] {
        auto minutes = Engine::New<Tech::Flow::Future<int>>();
        minutes->SetValue(10);
        return minutes;
    };
    GameManager::StartGameMode(GameMode::LearningJourney, 5min);
    Now += 6min;
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(GameManager::IsRecordingPlaytime());
    EXPECT_EQ(GameManager::PlayDuration, 10min);
    EXPECT_EQ(GameManager::Mode, GameMode::LearningJourney);
    // The new period counts from the moment of the grant and not from the old end: play began at
    // minute 0, ended at 5, the grant came at 6, so the new end is minute 16.
    EXPECT_EQ(GameManager::EndTime, Now + 10min);
}

} // namespace
