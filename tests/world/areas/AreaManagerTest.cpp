/*
 * Drives area changes through the manager and checks the order of the started, exited, entered and
 * completed events, which area is current, and what stays alive afterwards. Tests build the world
 * first, then either call Enter and look at the finished result, or call EnterArea and step frames
 * themselves to watch a change while it runs. The manager, the shader keyword, the live object
 * count and the screen count are all reached through static functions, so their state is shared
 * beyond one test body.
 */
#include "WorldFixture.h"

#include "AreaTables.h"

#include "engine/render/Shader.h"

using namespace Client::Areas;
using namespace Client::Areas::Testing;
using Transitions::TransitionType;

TEST_F(WorldFixture, TheHubLoadsItsSceneAndIsEnteredWithoutTransition) {
    MakeWorld();
    int started = 0, completed = 0, exited = 0, entered = 0;
    Manager().OnTransitionStarted.Add([&] { ++started; });
    Manager().OnTransitionCompleted.Add([&](Area&) { ++completed; });
    Manager().AreaExited.Add([&](Area&) { ++exited; });
    Manager().AreaEntered.Add([&](Area&) { ++entered; });
    Enter(AreaNames::World, TransitionType::CircleFade);
    EXPECT_TRUE(AreaManager::CurrentAreaIs(AreaNames::World));
    // The first entry has nothing to cover.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(entered, 1);
    ASSERT_NE(Manager().Current()->LoadedScene(), nullptr);
    EXPECT_NE(Manager().Current()->LoadedScene()->FindRoot("Ground"), nullptr);
    EXPECT_TRUE(Manager().Current()->IsInstantiated);
    EXPECT_TRUE(Engine::Shader::IsGlobalKeywordEnabled(AreaManager::LightProbesKeyword));
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(WorldFixture, EveryAreaLoadsItsSceneAndIsEnteredAndLeft) {
    MakeWorld();
    Enter(AreaNames::World);
    // The count at the end rests on the table starting with the hub. With rows World, A, B the
    // repeated World leaves nothing, A leaves World and B leaves A: three rows, two exits, and B
    // is still current.
    std::vector<AreaNames> exited;
    Manager().AreaExited.Add([&](Area& a) { exited.push_back(a.AreaName()); });
    for (const auto& [name, data] : StaticAreaData::AreaData()) {
        Enter(name);
        ASSERT_TRUE(AreaManager::CurrentAreaIs(name)) << ToString(name);
        auto* area = Manager().Current();
        // Errors may well be empty when this fails, hence the guard around front(). The check at
        // the end of the loop needs none, as its failure means there is an entry.
        ASSERT_NE(area->LoadedScene(), nullptr) << ToString(name) << (Errors.empty() ? "" : Errors.front());
        EXPECT_EQ(area->Triggers.Size(), data->TriggerMapping.Size());
        // The keyword is global and keeps its value until changed. Expecting false for the other
        // areas shows that entering them switches it off again after the hub had it on.
        bool probes =
            name == AreaNames::World || name == AreaNames::Observatory || name == AreaNames::FishingHole;
        EXPECT_EQ(Engine::Shader::IsGlobalKeywordEnabled(AreaManager::LightProbesKeyword), probes)
            << ToString(name);
        EXPECT_TRUE(Errors.empty()) << ToString(name) << ": " << Errors.front();
    }
    // Every area but the hub, which was current already, was left once.
    EXPECT_EQ(exited.size(), StaticAreaData::AreaData().size() - 1);
}

TEST_F(WorldFixture, AnIrisCoversTheChangeForOneSecondEachWayAndTheHubComesBackTheSame) {
    MakeWorld();
    Enter(AreaNames::World);
    Area* hub = Manager().Current();
    std::vector<std::string> order;
    Manager().OnTransitionStarted.Add([&] { order.push_back("started"); });
    Manager().AreaExited.Add([&](Area& a) { order.push_back("exited " + ToString(a.AreaName())); });
    Manager().AreaEntered.Add([&](Area& a) { order.push_back("entered " + ToString(a.AreaName())); });
    Manager().OnTransitionCompleted.Add(
        [&](Area& a) { order.push_back("completed " + ToString(a.AreaName())); });

    // EnterArea hands back the routine without waiting for it, so the test steps the frames itself
    // and can count them.
    auto change = AreaManager::EnterArea(AreaNames::Bedroom, std::nullopt, TransitionType::CircleFade, true);
    int covering = 0;
    // TransitionStart is empty until the change has created it, so its absence counts as covering
    // too. The limit of 200 turns a transition that never ends into a failure instead of a hang.
    while (!Manager().TransitionStart() || !Manager().TransitionStart()->IsDeleted()) {
        Frame();
        ASSERT_LT(++covering, 200);
    }
    // Sixty frames of a sixtieth make the second, and two more frames end the routine.
    EXPECT_NEAR(covering, 62, 2);
    ASSERT_TRUE(FramesUntil([&] { return change->IsDeleted(); }));
    EXPECT_EQ(order,
              (std::vector<std::string>{"started", "exited World", "entered Bedroom", "completed Bedroom"}));
    EXPECT_TRUE(AreaManager::CurrentAreaIs(AreaNames::Bedroom));
    // The hub is hidden, not deleted.
    EXPECT_FALSE(hub->IsDeleted());
    EXPECT_FALSE(hub->LoadedScene()->FindRoot("Ground")->ActiveSelf());

    Enter(AreaNames::World, TransitionType::CircleFade);
    // The same address means the hub was shown again, not built a second time.
    EXPECT_EQ(Manager().Current(), hub);
    EXPECT_TRUE(hub->LoadedScene()->FindRoot("Ground")->ActiveSelf());
    EXPECT_FALSE(AreaManager::InTransition());
}

TEST_F(WorldFixture, EnteringTheCurrentAreaAgainReplacesThePlayerWithoutLeaving) {
    MakeWorld();
    Enter(AreaNames::Kitchen);
    Area* kitchen = Manager().Current();
    int exited = 0, entered = 0;
    Manager().AreaExited.Add([&](Area&) { ++exited; });
    Manager().AreaEntered.Add([&](Area&) { ++entered; });
    // The transform given on entry ends up in the area's spawn point. The area object is kept, and
    // entered is raised without an exit before it.
    Tech::Vexel::GeTransform spot(glm::vec3(1, 0, 2));
    Enter(AreaNames::Kitchen, TransitionType::None, spot);
    EXPECT_EQ(Manager().Current(), kitchen);
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(kitchen->SpawnPoint->Position, glm::vec3(1, 0, 2));
}

TEST_F(WorldFixture, ChangesWithoutTransitionFollowOneAnother) {
    MakeWorld();
    Enter(AreaNames::World);
    std::vector<std::string> order;
    Manager().AreaEntered.Add([&](Area& a) { order.push_back("entered " + ToString(a.AreaName())); });
    Manager().AreaExited.Add([&](Area& a) { order.push_back("exited " + ToString(a.AreaName())); });
    // Both requests are made before a frame runs. The second change leaves Kitchen, not World: the
    // area to leave is the one current when the change runs, not when it was requested.
    auto first = AreaManager::EnterArea(AreaNames::Kitchen, std::nullopt, TransitionType::None, true);
    auto second = AreaManager::EnterArea(AreaNames::MusicRoom, std::nullopt, TransitionType::None, true);
    ASSERT_TRUE(FramesUntil([&] { return first->IsDeleted() && second->IsDeleted(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"exited World", "entered Kitchen", "exited Kitchen",
                                               "entered MusicRoom"}));
    EXPECT_TRUE(AreaManager::CurrentAreaIs(AreaNames::MusicRoom));
}

TEST_F(WorldFixture, AChangeThatCannotBeMadeLeavesTheAreaAndUncoversTheScreen) {
    MakeWorld();
    Enter(AreaNames::World);
    // Pre-loading makes Bedroom the next area without entering it. GetLoadedArea already finds it
    // while the hub stays current.
    auto preload = Manager().PreLoadNextArea(AreaNames::Bedroom);
    ASSERT_TRUE(FramesUntil([&] { return preload->IsDeleted(); }));
    EXPECT_EQ(Manager().GetLoadedArea(AreaNames::Bedroom).AreaName(), AreaNames::Bedroom);
    auto wrong = AreaManager::EnterArea(AreaNames::Kitchen, std::nullopt, TransitionType::CircleFade, true);
    // The failure leaves the frame's step, as the application reports it.
    std::string failure;
    // The exception comes out of Frame, not out of EnterArea, so each step has its own catch and
    // stepping goes on until the routine has ended.
    for (int i = 0; i < 400 && !wrong->IsDeleted(); ++i) {
        try {
            Frame();
        } catch (const Engine::InvalidOperationError& e) {
            failure = e.what();
        }
    }
    EXPECT_EQ(failure, "Attempting to enter Kitchen when Bedroom was pre-loaded");
    EXPECT_TRUE(wrong->IsDeleted());
    // Nothing was left: the hub is still the current area and the screen is uncovered.
    EXPECT_TRUE(AreaManager::CurrentAreaIs(AreaNames::World));
    // The result is not checked here because the count on the next line decides. Uncovering may
    // take frames after the routine is gone.
    FramesUntil([] { return Tech::Vexel::ScreenManager::Count() == 0; }, 200);
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 0);
    Errors.clear();
    // And the next change goes ahead, into the area that was made ready.
    Enter(AreaNames::Bedroom, TransitionType::CircleFade);
    EXPECT_TRUE(AreaManager::CurrentAreaIs(AreaNames::Bedroom));
    EXPECT_FALSE(Manager().NextArea().has_value());
    // Kitchen is neither current nor pre-loaded by now, so the lookup throws. If it did not, FAIL
    // would record the failure and return from the test.
    try {
        Manager().GetLoadedArea(AreaNames::Kitchen);
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Area: Kitchen is not loaded or preloaded");
    }
}

TEST_F(WorldFixture, ARequestAfterThePlayTimeIsRefused) {
    MakeWorld();
    Enter(AreaNames::World);
    int refused = 0;
    // Both hooks are static and the second captures a local by reference, so they are cleared
    // before the test returns. A later call would otherwise write to a variable that no longer
    // exists.
    AreaManager::TimerFinished() = [] { return true; };
    AreaManager::RequestRefused() = [&] { ++refused; };
    auto change = AreaManager::EnterArea(AreaNames::Kitchen, std::nullopt, TransitionType::CircleFade);
    // The refusal is immediate: the routine is deleted before a single frame has run.
    EXPECT_TRUE(change->IsDeleted());
    EXPECT_EQ(refused, 1);
    // The intro still goes through, as does a request that ignores the clock.
    Enter(AreaNames::Kitchen, TransitionType::None);
    EXPECT_TRUE(AreaManager::CurrentAreaIs(AreaNames::Kitchen));
    AreaManager::TimerFinished() = nullptr;
    AreaManager::RequestRefused() = nullptr;
}

TEST_F(WorldFixture, AHundredChangesLeaveTheLiveObjectsFlat) {
    MakeWorld();
    Enter(AreaNames::World);
    // Even steps go to Bedroom and odd ones to World, so an even number of changes ends in the
    // hub. Both 10 and 90 do, which means the two measurements are taken with the same area
    // current.
    auto cycle = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Enter(i % 2 ? AreaNames::World : AreaNames::Bedroom);
            for (int f = 0; f < 3; ++f)
                Frame();
        }
    };
    // These ten changes are a warm-up that puts what the first visits load into the baseline.
    // After that, one object left behind per change would add 90, far above the margin of 5.
    cycle(10);
    int64_t before = Engine::Object::LiveCount();
    size_t transients = Tech::Flow::Transient::RegisteredCount();
    cycle(90);
    EXPECT_LE(Engine::Object::LiveCount(), before + 5);
    EXPECT_EQ(Tech::Flow::Transient::RegisteredCount(), transients);
}

TEST_F(WorldFixture, ChangesStillRunningEndWithTheManager) {
    MakeWorld();
    Enter(AreaNames::World);
    auto first = AreaManager::EnterArea(AreaNames::Kitchen, std::nullopt, TransitionType::CircleFade, true);
    auto second = AreaManager::EnterArea(AreaNames::Bedroom, std::nullopt, TransitionType::None, true);
    // Ten frames are well inside the cover of about sixty, so the first change is still covering
    // the screen when the manager goes.
    for (int i = 0; i < 10; ++i)
        Frame();
    AreaManager::Deinitialise();
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_TRUE(second->IsDeleted());
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_EQ(AreaManager::Instance(), nullptr);
    EXPECT_EQ(Tech::Vexel::ScreenManager::Count(), 0);
    // A manager is put back before the fixture is torn down.
    AreaManager::Initialize();
}
