/*
 * Checks the overlay that lies over the game: its counters, crowns, display modes, buttons and
 * small animations, together with the table of world map places and the play time setting. The
 * counter, crown and table tests call static functions and need no overlay. The overlay tests
 * build a Host scope that brings up the single CommonUI instance, then change it through static
 * calls and look at its layout. Time moves just when Frame is called, and mode, listeners and
 * instance are static, so each fixture clears up what it touched.
 */
#include "screens/overlay/CommonUI.h"
#include "screens/overlay/CommonUICrowns.h"
#include "screens/overlay/CommonUIGameWorld.h"
#include "screens/overlay/CommonUIParts.h"
#include "screens/parents/ParentAuthenticationScreen.h"
#include "screens/worldmap/WorldMapLocation.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "layouts/CommonScreens.h"

#include "activities/ActivityManager.h"
#include "app/services/AssetMappings.h"
#include "app/widgets/WidgetComponents.h"
#include "assets/AssetKeys.h"
#include "world/areas/AreaManager.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Screen.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Client::Screens::Common {
namespace {

using Mode = CommonUI::DisplayMode;
namespace fs = std::filesystem;

// Waiting for the asset store first makes a load finish in a fixed number of frames however slow
// the disk is. The time step is static and must be set before StepAll reads it; what was deleted
// during the step is freed last.
void Frame(float milliseconds = 16.666666f) {
    Engine::AssetStore::WaitIdle();
    Engine::Testing::Frame();
    Tech::Flow::Transient::DeltaTimeMS = milliseconds;
    Tech::Flow::Transient::StepAll();
    Engine::Object::FreePending();
}

/// What a counter shows after each of its steps of 50 ms, and once it has ended.
std::vector<std::string> CountUp(int32_t from, int32_t to) {
    auto owner = Engine::New<Tech::Flow::Transient>("counter");
    auto object = Engine::SceneObject::Create("Counter");
    object->AddComponent<Engine::UI::RectTransform>();
    auto& text = object->AddComponent<Engine::UI::UIText>();
    text.SetText(std::to_string(from));
    Engine::Ref<Tech::Flow::Timer> run;
    // RunValue counts up from the amount already on the text, which is why the text is set to the
    // old amount before the call.
    CommonUIGameWorld::RunValue(*owner, from, to, text, run);
    std::vector<std::string> shown;
    // Two steps more than the ten a run may take, so a change after the end would show up in the
    // list.
    for (int step = 0; step < 12; ++step) {
        Frame(float(CommonUIGameWorld::RunValueStepInterval));
        // Only changes are noted, so frames in which the text stands still add nothing.
        if (shown.empty() || shown.back() != text.GetText())
            shown.push_back(text.GetText());
    }
    owner->Delete();
    Engine::SceneObject::Destroy(*object);
    Frame();
    return shown;
}

TEST(CoinCounter, RunsInAtMostTenStepsAndEndsOnTheExactAmount) {
    struct Case {
        int32_t From, To;
        std::vector<std::string> Shown;
    };
    // The step sizes fit a tenth of the difference, rounded up: 25 / 10 gives 3, -25 / 10 gives
    // -2, and 1 / 10 still gives 1, so a small gain moves at all. From 10, nine steps of 3 reach
    // 37 and the tenth frame shows 35. From 50, nine steps of -2 reach 32 and the tenth frame
    // shows 25.
    const Case cases[] = {
        // The tenth step passes the amount (40, 30) and settles on it in the same frame.
        {10, 35, {"13", "16", "19", "22", "25", "28", "31", "34", "37", "35"}},
        {50, 25, {"48", "46", "44", "42", "40", "38", "36", "34", "32", "25"}},
        {10, 11, {"11"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountUp(c.From, c.To), c.Shown) << c.From << " to " << c.To;
}

TEST(CoinCounter, ACounterNotShowingTheOldAmountJumpsToTheNewOne) {
    auto owner = Engine::New<Tech::Flow::Transient>("counter");
    auto object = Engine::SceneObject::Create("Counter");
    object->AddComponent<Engine::UI::RectTransform>();
    auto& text = object->AddComponent<Engine::UI::UIText>();
    text.SetText("7");
    Engine::Ref<Tech::Flow::Timer> run;
    // The text says 7 while the run claims to start at 10. Counting from 10 would show amounts
    // unrelated to what the player saw, so the end amount is set at once, with no frame needed.
    CommonUIGameWorld::RunValue(*owner, 10, 35, text, run);
    EXPECT_EQ(text.GetText(), "35");
    owner->Delete();
    Engine::SceneObject::Destroy(*object);
    Frame();
}

TEST(CoinCounter, ANewAmountWhileTheCounterRunsIsTheOneItEndsOn) {
    // Two coins picked up one after the other: the first run must not end on its own amount
    // after the second has jumped past it.
    auto owner = Engine::New<Tech::Flow::Transient>("counter");
    auto object = Engine::SceneObject::Create("Counter");
    object->AddComponent<Engine::UI::RectTransform>();
    auto& text = object->AddComponent<Engine::UI::UIText>();
    text.SetText("1");
    Engine::Ref<Tech::Flow::Timer> run;
    CommonUIGameWorld::RunValue(*owner, 1, 2, text, run);
    // The same run handle is passed again, and that is how the second call finds the first run and
    // ends it.
    CommonUIGameWorld::RunValue(*owner, 2, 3, text, run);
    for (int step = 0; step < 12; ++step)
        Frame(float(CommonUIGameWorld::RunValueStepInterval));
    EXPECT_EQ(text.GetText(), "3");
    // Deleting the scope of a run taken over leaves the newer amount too.
    text.SetText("3");
    CommonUIGameWorld::RunValue(*owner, 3, 30, text, run);
    // One step of the run from 3 to 30, so it is under way when the next gain takes it over.
    Frame(float(CommonUIGameWorld::RunValueStepInterval));
    CommonUIGameWorld::RunValue(*owner, 30, 31, text, run);
    // Deleted before the last run has made a step: a run cut short still leaves its end amount on
    // the text, here 31.
    owner->Delete();
    EXPECT_EQ(text.GetText(), "31");
    Engine::SceneObject::Destroy(*object);
    Frame();
}

TEST(CoinCounter, EachGainEndsTheRunBeforeItAndRunsOnFromItsAmount) {
    struct Gain {
        // Zero means that this gain follows the one before it with no frame between them.
        int StepsBefore; // steps of 50 ms the counter ran before this gain
        int32_t From, To;
    };
    struct Case {
        const char* Name;
        std::vector<Gain> Gains;
        std::vector<std::string> Shown;
    };
    const Case cases[] = {
        // The first run ends on 12 at once, and the second counts on from there.
        {"two quick gains", {{0, 10, 12}, {0, 12, 14}}, {"12", "13", "14"}},
        // Half-way to 35 a gain of 10 comes: the first run settles on 35, the second runs to 45.
        {"a gain half-way",
         {{0, 10, 35}, {5, 35, 45}},
         {"13", "16", "19", "22", "25", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44", "45"}},
    };
    for (const auto& c : cases) {
        auto owner = Engine::New<Tech::Flow::Transient>("counter");
        auto object = Engine::SceneObject::Create("Counter");
        object->AddComponent<Engine::UI::RectTransform>();
        auto& text = object->AddComponent<Engine::UI::UIText>();
        text.SetText(std::to_string(c.Gains.front().From));
        Engine::Ref<Tech::Flow::Timer> run;
        std::vector<std::string> shown;
        // Notes the text when it has changed. It is also called straight after RunValue, with no
        // frame, because that is when a run taken over settles: the 35 after 25 in the second case
        // is caught there.
        auto look = [&] {
            if (shown.empty() || shown.back() != text.GetText())
                shown.push_back(text.GetText());
        };
        for (const auto& gain : c.Gains) {
            for (int step = 0; step < gain.StepsBefore; ++step) {
                Frame(float(CommonUIGameWorld::RunValueStepInterval));
                look();
            }
            CommonUIGameWorld::RunValue(*owner, gain.From, gain.To, text, run);
            look();
        }
        for (int step = 0; step < 12; ++step) {
            Frame(float(CommonUIGameWorld::RunValueStepInterval));
            look();
        }
        // The first look sees the starting amount, as the run has not stepped yet. It is taken
        // off, so that the expected lists hold just what the counters moved to.
        if (shown.front() == std::to_string(c.Gains.front().From))
            shown.erase(shown.begin());
        EXPECT_EQ(shown, c.Shown) << c.Name;
        owner->Delete();
        Engine::SceneObject::Destroy(*object);
        Frame();
    }
}

// The crowns fill up at 25, 50 and 76 points in all. CrownFill gives the crown's fill before and
// after a gain: at 25 points the second crown is empty and 5 more fill 5 / 25 = 0.2 of it. From 10
// points a gain of 40 starts at 10 / 25 = 0.4 and stops at 1, because the rest belongs to the next
// crown.
TEST(Crowns, PointsFillCrownsOfTwentyFiveTwentyFiveThenTwentySix) {
    EXPECT_EQ(CommonUICrowns::CrownsFull(24), 0);
    EXPECT_EQ(CommonUICrowns::CrownsFull(50), 2);
    EXPECT_EQ(CommonUICrowns::CrownsFull(75), 2); // the third crown holds 26
    EXPECT_EQ(CommonUICrowns::CrownsFull(76), 3);
    EXPECT_EQ(CommonUICrowns::PointsToFillCurrentCrown(0), 25);
    EXPECT_EQ(CommonUICrowns::PointsToFillCurrentCrown(50), 26);
    EXPECT_EQ(CommonUICrowns::CrownFill(25, 5), std::make_pair(0.0f, 0.2f));
    EXPECT_EQ(CommonUICrowns::CrownFill(50, 26), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(CommonUICrowns::CrownFill(10, 40), std::make_pair(0.4f, 1.0f));
}

TEST(WorldMapTable, EveryPlaceHasALandingPointInItsAreaAndTheTableKeepsItsOrder) {
    using WorldMap::Place;
    const auto& table = WorldMap::WorldMapLocation::Mapper();
    // Asserted, not merely expected, since the lines below index into the table.
    ASSERT_EQ(table.size(), 14u);
    EXPECT_EQ(table.front().first, Place::Bedroom);
    EXPECT_EQ(table[1].first, Place::World_School);
    EXPECT_EQ(table.back().first, Place::OrvaneMart);
    for (const auto& [place, list] : table)
        for (const auto& entry : list) {
            ASSERT_TRUE(entry.DestinationObject) << static_cast<int>(place);
            // A place inside the open world is marked by a volume that holds its landing point.
            if (entry.ColliderSceneNodeName) {
                auto volume =
                    WorldMap::WorldMapLocation::Volume(entry.AreaName, *entry.ColliderSceneNodeName);
                ASSERT_TRUE(volume) << *entry.ColliderSceneNodeName;
                // The point tested lies half a unit above the landing point.
                EXPECT_TRUE(WorldMap::WorldMapLocation::Contains(
                    *volume, entry.DestinationObject->Position() + glm::vec3(0, 0.5f, 0)))
                    << *entry.ColliderSceneNodeName;
            }
        }
    EXPECT_EQ(WorldMap::WorldMapLocation::Find({Place::Observatory, 1})->AreaName,
              Areas::AreaNames::Observatory);
    // A number outside the place's list, too high or negative, gives null and not a neighbouring
    // entry.
    EXPECT_EQ(WorldMap::WorldMapLocation::Find({Place::Observatory, 2}), nullptr);
    EXPECT_EQ(WorldMap::WorldMapLocation::Find({Place::Kitchen, -1}), nullptr);
}

// If a landing point lay in two volumes, the place the player stands in would be ambiguous.
TEST(WorldMapTable, NoTwoVolumesOfTheOpenWorldOverlapAtALandingPoint) {
    const auto& table = WorldMap::WorldMapLocation::Mapper();
    for (const auto& [place, list] : table)
        for (const auto& entry : list) {
            if (!entry.ColliderSceneNodeName)
                continue;
            int holding = 0;
            // Every volume is tried, the entry's own included, so the right count is 1 and not 0.
            for (const auto& [other, others] : table)
                for (const auto& o : others)
                    if (o.ColliderSceneNodeName &&
                        WorldMap::WorldMapLocation::Contains(
                            *WorldMap::WorldMapLocation::Volume(o.AreaName, *o.ColliderSceneNodeName),
                            entry.DestinationObject->Position() + glm::vec3(0, 0.5f, 0)))
                        ++holding;
            EXPECT_EQ(holding, 1) << *entry.ColliderSceneNodeName;
        }
}

class Prefs : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        _root = fs::temp_directory_path() / ("overlay-" + std::to_string(::getpid()));
        fs::create_directories(_root);
        Engine::Storage::UseRoot(_root);
        // Cleared after the root is changed, so this empties the test's own store and each test
        // starts with nothing saved.
        Engine::Preferences::DeleteAll();
    }
    void TearDown() override {
        Engine::Preferences::DeleteAll();
        fs::remove_all(_root);
    }
    fs::path _root;
};

TEST_F(Prefs, PlayTimeIsFifteenMinutesUntilAGrownUpChoosesAndRefusesNothingOfNothing) {
    using Parents::PlayTimeSetting;
    EXPECT_EQ(PlayTimeSetting::Minutes(), 15);
    PlayTimeSetting::SetMinutes(10);
    EXPECT_EQ(PlayTimeSetting::Minutes(), 10);
    // Zero is refused by throwing before anything is stored, so the 10 chosen earlier is still
    // there.
    EXPECT_THROW(PlayTimeSetting::SetMinutes(0), Engine::InvalidArgumentError);
    EXPECT_EQ(PlayTimeSetting::Minutes(), 10);
}

/// The overlay's scope, as the home runtime holds it.
class Host : public Tech::Vexel::Scope {
protected:
    // Ties the overlay to this scope. When the host is deleted the overlay goes with it and
    // CommonUI::Instance() becomes null.
    void CreatePhysicals() override { CommonUIGameWorld::Initialize(*this); }
    void PostLoad() override { CommonUI::InstantiateMaster(); }
};

class OverlayFixture : public testing::Test {
protected:
    // The component kinds and asset mappings are registered before the host is made, because the
    // overlay is built from assets that use them. Statics are reset before the door's listeners
    // are counted, and the count is taken before the host exists, so it leaves out the overlay's
    // own listener.
    void SetUp() override {
        Client::Testing::MountTestAssets();
        Engine::UI::RegisterComponents();
        Engine::RenderAssets::Register();
        Engine::Animation::RegisterComponentKinds();
        Engine::RegisterParticleKinds();
        Client::UiExtensions::RegisterWidgetComponents();
        Client::Testing::InstallAssetMappings();
        Tech::Vexel::ScreenManager::Initialize();
        Activities::ActivityManager::Initialize();
        Tech::Vexel::Physical::SetCanvasParenting([](Engine::Transform&, bool, bool) {});
        CommonUI::ResetStatics();
        doorListeners = CommonUIGameWorld::OnInteractWithDoor().Count();
        host = Engine::New<Host>();
        // The instance appears and finishes loading over several frames; the loop stops after 200
        // so that a failed load ends in the assertion.
        for (int i = 0; i < 200 && !(CommonUI::Instance() && CommonUI::Instance()->IsInstatiated()); ++i)
            Frame();
        ASSERT_TRUE(CommonUI::Instance() && CommonUI::Instance()->IsInstatiated());
        overlay = dynamic_cast<CommonUIGameWorld*>(CommonUI::Instance());
    }
    void TearDown() override {
        // A test may have deleted the host itself.
        if (!host->IsDeleted())
            host->Delete();
        Tech::Vexel::ScreenManager::Reset();
        // A few frames let the deletions run to their end before the statics are cleared.
        for (int i = 0; i < 3; ++i)
            Frame();
        CommonUI::ResetStatics();
    }
    // In the order main, main bottom, in-game, which is the order of the expected arrays below.
    std::array<bool, 3> Shown() const {
        const auto& l = overlay->GetLayout();
        return {l.MainDisplaySceneNode->ActiveSelf(), l.MainBottomDisplaySceneNode->ActiveSelf(),
                l.InGameDisplaySceneNode->ActiveSelf()};
    }
    Engine::Ref<Host> host;
    // Borrowed from the static instance; not to be used once the host is deleted.
    CommonUIGameWorld* overlay = nullptr;
    size_t doorListeners = 0;
};

TEST_F(OverlayFixture, EachModeShowsItsObjectsAndOnlyMainShowsTheDependents) {
    auto dependent = Engine::SceneObject::Create("Follower");
    CommonUI::VisibilityDependents().emplace_back(dependent.Get());
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, false})); // it starts hidden
    const std::pair<Mode, std::array<bool, 3>> cases[] = {
        {Mode::Main, {true, true, false}},
        {Mode::MainWithoutBottom, {true, false, false}},
        {Mode::InGame, {false, false, true}},
        {Mode::Hidden, {false, false, false}},
    };
    for (const auto& [mode, shown] : cases) {
        CommonUI::SetVisible(mode, false, false, false);
        EXPECT_EQ(Shown(), shown) << static_cast<int>(mode);
        // Dependents follow the full main display alone: without its bottom part they are hidden
        // too.
        EXPECT_EQ(dependent->ActiveSelf(), mode == Mode::Main);
        EXPECT_EQ(CommonUI::CurrentDisplayMode(), mode);
    }
    // Changes the objects without recording a mode, so CurrentDisplayMode still gives Hidden from
    // the last case.
    overlay->SetModeVisible(Mode::MainWithoutBottom);
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(CommonUI::CurrentDisplayMode(), Mode::Hidden);
    Engine::SceneObject::Destroy(*dependent);
}

TEST_F(OverlayFixture, ALaterChangeCancelsADelayedOneButAnIgnoredMainDoesNot) {
    CommonUI::SetVisibleDelay(Mode::Main, false, 0.05f);
    CommonUI::SetVisible(Mode::InGame, false, false, false);
    // Six frames are 100 ms, twice the delay of 50 ms, so a delayed change that had survived would
    // have come by now.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(CommonUI::CurrentDisplayMode(), Mode::InGame);

    bool intro = true;
    // Captures a local by reference, so the hook has to be emptied again before the test returns.
    CommonUI::Menus().IntroRunning = [&] { return intro; };
    CommonUI::SetVisibleDelay(Mode::InGame, false, 0.05f);
    CommonUI::SetVisible(Mode::Main, false, false, false); // ignored under the intro
    EXPECT_EQ(CommonUI::CurrentDisplayMode(), Mode::InGame);
    // This change is carried out, so it cancels the delayed one started before it. The next
    // delayed change is then the one that the ignored Main must leave alone.
    CommonUI::SetVisible(Mode::Hidden, false, false, false);
    CommonUI::SetVisibleDelay(Mode::InGame, false, 0.05f);
    CommonUI::SetVisible(Mode::Main, false, false, false);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(CommonUI::CurrentDisplayMode(), Mode::InGame); // the delayed change still came
    CommonUI::SetVisible(Mode::Main, false, false, true);    // forced
    EXPECT_EQ(CommonUI::CurrentDisplayMode(), Mode::Main);
    CommonUI::Menus().IntroRunning = nullptr;
}

TEST_F(OverlayFixture, ButtonsRestWhileASecondScreenOrADoorIsInTheWayAndARefusedDoorFreesThem) {
    EXPECT_FALSE(overlay->SomethingInItsWayOR(false));
    // The argument is a further reason of the caller's, joined by "or" to the overlay's own: true
    // in gives true out even with nothing in the way.
    EXPECT_TRUE(overlay->SomethingInItsWayOR(true));
    CommonUIGameWorld::OnInteractWithDoor().Raise();
    EXPECT_TRUE(overlay->SomethingInItsWayOR(false));
    // The area change the door asked for is refused: the buttons work again.
    Areas::AreaManager::RequestRefused()();
    EXPECT_FALSE(overlay->SomethingInItsWayOR(false));
}

TEST_F(OverlayFixture, CoinsComeFromTheFlagsAndTheOverlayTakesItsListenersWithItWhenItGoes) {
    overlay->Set(CommonUI::IntValue::Coins, 12);
    EXPECT_EQ(overlay->Get(CommonUI::IntValue::Coins), 12);
    // A value that was never set reads as 0.
    EXPECT_EQ(overlay->Get(CommonUI::IntValue::Level), 0);
    EXPECT_EQ(CommonUIGameWorld::OnInteractWithDoor().Count(), doorListeners + 1);
    auto& activities = Activities::ActivityManager::Instance();
    size_t finishedListeners = activities.ActivityFinished.Count();
    host->Delete();
    Frame();
    EXPECT_EQ(CommonUI::Instance(), nullptr);
    EXPECT_EQ(CommonUIGameWorld::OnInteractWithDoor().Count(), doorListeners);
    // Less than, not an exact number, because the overlay may listen to this event more than once.
    EXPECT_LT(activities.ActivityFinished.Count(), finishedListeners);
    CommonUI::SetVisible(Mode::Main, false, false, false); // no overlay: nothing changes
    EXPECT_EQ(CommonUI::CurrentDisplayMode(), Mode::Hidden);
}

TEST_F(OverlayFixture, ACoinJumpsOnTheCounterAndTheStickerBookSwellsOpenAndSettlesBack) {
    CommonUI::SetVisible(Mode::Main, false, false, false);
    const auto& layout = overlay->GetLayout();
    auto& coin = layout.CoinsIconRectTransform->Owner().GetTransform();
    auto& book = layout.BookRectTransform->Owner().GetTransform();
    // Steps of a sixtieth of a second match Frame's default, so 0.12 s comes to eight frames and
    // 0.03 s to two.
    auto runFor = [](float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f)
            Frame();
    };
    overlay->PlayCollectCoinAnimation();
    runFor(0.12f);
    EXPECT_GT(coin.LocalScale().x, 1.3f);
    overlay->PlayCollectCoinAnimation(); // a second coin starts the jump again
    runFor(0.03f);
    // Without a restart the icon would still be near the top of its jump this soon after passing
    // 1.3.
    EXPECT_LT(coin.LocalScale().x, 1.3f);
    runFor(0.8f);
    EXPECT_NEAR(coin.LocalScale().x, 1.0f, 1e-3f);

    auto* stickers = overlay->UIStickers();
    ASSERT_NE(stickers, nullptr);
    stickers->OpenBook();
    runFor(0.5f);
    EXPECT_NEAR(book.LocalScale().x, 1.25f, 1e-3f); // open, it stays big for the sticker
    // The returned object lasts as long as the closing does, so a caller can wait for its deletion
    // before going on.
    auto closing = stickers->CloseBook();
    ASSERT_NE(closing, nullptr);
    EXPECT_FALSE(closing->IsDeleted());
    // The open pose has ended; the wait still lasts through the cross-fade and the closing clip.
    runFor(0.25f);
    EXPECT_FALSE(closing->IsDeleted());
    EXPECT_LT(book.LocalScale().x, 1.2f);
    // Together with the 0.25 s before, this makes 0.7 s, by which the wait is over and the book is
    // back at its normal size.
    runFor(0.45f);
    EXPECT_TRUE(closing->IsDeleted());
    EXPECT_NEAR(book.LocalScale().x, 1.0f, 1e-3f);
}

} // namespace
} // namespace Client::Screens::Common
