#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/activities2d/ActivityScene2D.h"

#include "framework/flow/Flow.h"
#include "framework/scene/FrameSteps.h"
#include "framework/scene/Screen.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::Activities2D;
using Tech::Vexel::ScreenManager;

/// A screen that loads nothing: the world's, another run's, or one the game put up.
class Sheet : public Tech::Vexel::ScreenKind<Sheet, Tech::Vexel::Screen> {
protected:
    void CreatePhysicals() override {}
};

Engine::Ref<Sheet> Put() {
    auto sheet = Engine::New<Sheet>();
    ScreenManager::Overlay(*sheet);
    return sheet;
}

TEST(SceneTakeDown, AGameTakesDownItsSceneAndItsOwnScreensAndLeavesAnotherRunsAbove) {
    ScreenManager::Reset();
    auto loop = Engine::New<Tech::Flow::Transient>("game loop");
    auto world = Put();
    auto scene = Engine::New<ActivityScene2D>();
    ScreenManager::Overlay(*scene);
    // A popup of the game's own, then another run started over it (as a lesson's game was
    // started over a game at a grown-up's tap), then one more of the game's own on top.
    auto ownPopup = Put();
    ownPopup->DependsOn(loop.Get());
    auto otherRun = Put();
    auto otherRunsScene = Put();
    otherRunsScene->DependsOn(otherRun.Get());
    auto ownOnTop = Put();
    scene->SetDependant(*ownOnTop);

    ActivityLoop2DSupport::TakeDownScene(scene.Get(), *loop);

    EXPECT_TRUE(scene->IsDeleted());
    EXPECT_TRUE(ownPopup->IsDeleted());
    EXPECT_TRUE(ownOnTop->IsDeleted());
    EXPECT_FALSE(otherRun->IsDeleted());
    EXPECT_FALSE(otherRunsScene->IsDeleted());
    std::vector<Tech::Vexel::Screen*> left;
    for (const auto& screen : ScreenManager::Screens())
        left.push_back(screen.Get());
    EXPECT_EQ(left, (std::vector<Tech::Vexel::Screen*>{world.Get(), otherRun.Get(), otherRunsScene.Get()}));

    // With nothing of another's above it, the scene goes alone and the world is on top again.
    ScreenManager::Remove(*otherRunsScene);
    ScreenManager::Remove(*otherRun);
    auto second = Engine::New<ActivityScene2D>();
    ScreenManager::Overlay(*second);
    ActivityLoop2DSupport::TakeDownScene(second.Get(), *loop);
    EXPECT_TRUE(second->IsDeleted());
    EXPECT_EQ(ScreenManager::Current(), world.Get());
    ScreenManager::RemoveAll();
    ScreenManager::Reset();
    loop->Delete();
    Engine::Object::FreePending();
}

/// A game's loop as the 2D base sees it: a scope whose objects moved into its scene. Its
/// routine waits for a card's picture and then lays the card out in the loop's objects.
class Board : public Tech::Vexel::Scope {
public:
    int Laid = 0;
    Tech::Flow::Routine LayOutCard() {
        co_yield 100;
        NewSceneNode("card");
        ++Laid;
    }

protected:
    void CreatePhysicals() override {}
};

/// A round of the game that is a scope of its own: it loads for a while, then lays itself out
/// in the game's objects, at once or (as the vocab check's rounds do) from a routine that its
/// PostLoad starts and that waits a little first.
class Hand : public Tech::Vexel::Scope {
public:
    Hand(Board& board, int loadMs, bool byRoutine) : _board(&board), _loadMs(loadMs), _byRoutine(byRoutine) {
        DependsOn(&board);
    }

protected:
    void CreatePhysicals() override {}
    Tech::Flow::Routine LoadAllContent() override {
        co_yield _loadMs;
        co_yield Scope::LoadAllContent();
    }
    void PostLoad() override {
        if (_byRoutine)
            NewCoroutine(&Hand::LayOut, this);
        else
            LayOutNow();
    }

private:
    Tech::Flow::Routine LayOut() {
        co_yield 100;
        LayOutNow();
    }
    void LayOutNow() {
        _board->NewSceneNode("hand");
        ++_board->Laid;
    }

    Engine::Weak<Board> _board;
    int _loadMs;
    bool _byRoutine;
};

TEST(SceneTakeDown, TheGamesRoutinesEndWithItsSceneAndLayNothingOutInTheSceneGone) {
    using Tech::Vexel::Testing::Frame;
    ScreenManager::Reset();
    auto board = Engine::New<Board>();
    auto scene = Engine::New<ActivityScene2D>();
    ASSERT_TRUE(Tech::Vexel::Testing::FramesUntil(
        [&] { return !board->IsLoading() && ScreenManager::Owns(*scene); }, 10));
    board->GetParentSceneNode().SetParent(&scene->GetParentSceneNode(), false);
    ActivityLoop2DSupport::EndRoutinesWithScene(*board, *scene);
    // A round of the loop's own, one of a beat's, a round that is a scope still loading, and an
    // action put off for later, all still waiting when the game is quit.
    auto round = board->NewCoroutine(&Board::LayOutCard, board.Get());
    auto beat = board->NewTransient("beat");
    auto beatsRound = beat->NewCoroutine(&Board::LayOutCard, board.Get());
    auto hand = Engine::New<Hand>(*board, 100, false);
    auto handByRoutine = Engine::New<Hand>(*board, 100, true);
    // One that has loaded and waits in its own routine to lay itself out.
    auto loadedHand = Engine::New<Hand>(*board, 0, true);
    int late = 0;
    board->NewScheduleOnce(100, [&] {
        board->NewSceneNode("late card");
        ++late;
    });
    ASSERT_TRUE(Tech::Vexel::Testing::FramesUntil([&] { return !loadedHand->IsLoading(); }, 5));
    ASSERT_TRUE(hand->IsLoading());
    ASSERT_TRUE(handByRoutine->IsLoading());

    ActivityLoop2DSupport::TakeDownScene(scene.Get(), *board);
    for (int i = 0; i < 15; ++i)
        ASSERT_NO_THROW(Frame());

    EXPECT_TRUE(scene->IsDeleted());
    EXPECT_EQ(board->Laid, 0);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(round->IsDeleted());
    EXPECT_TRUE(beatsRound->IsDeleted());
    EXPECT_TRUE(hand->IsDeleted());
    EXPECT_TRUE(handByRoutine->IsDeleted());
    // A round that had loaded is the run's to delete; its routine ended with the scene.
    EXPECT_FALSE(loadedHand->IsDeleted());
    // The loop and its objects stay for the run to delete.
    EXPECT_FALSE(board->IsDeleted());
    EXPECT_FALSE(beat->IsDeleted());
    board->Delete();
    ScreenManager::RemoveAll();
    ScreenManager::Reset();
    Frame();
}

} // namespace
