#include "screens/loading/LoadingIconDashboard.h"
#include "screens/loading/LoadingIconGame.h"
#include "screens/loading/LoadingIconSimpleSpinner.h"
#include "screens/loading/LoadingIcons.h"

#include "layouts/StickerBookSetupAndPopups.h"

#include "app/localisation/LocalisationManager.h"
#include "app/services/AssetMappings.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/WidgetComponents.h"
#include "assets/AssetKeys.h"

#include "framework/flow/Flow.h"
#include "framework/scene/LoadingIcon.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"

#include "support/screens/BakedScreenFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Client::Screens::LoadingScreen {
namespace {

using Tech::Vexel::LoadingIcon;

void Frame(float milliseconds = 50) { Client::Testing::ScreenFrame(milliseconds); }

class LoadingIconFixture : public Client::Testing::BakedScreenFixture {
protected:
    void SetUp() override {
        BakedScreens::SetUp();
        Client::Localisation::LocalisationManager::Load(
            "SplashLogin/Loading,\"Loading...\"\nSplashLogin/AssetBundles,\"Downloading... {0}%\"\n");
        auto loading = Engine::New<Tech::Flow::Coroutine>([] { return LoadingIcons::Instance().Load(); });
        for (int i = 0; i < 60 && !loading->IsDeleted(); ++i)
            Frame();
        ASSERT_TRUE(loading->IsDeleted());
        ASSERT_NE(LoadingIcons::Instance().Game(), nullptr);
        ASSERT_NE(LoadingIcons::Instance().Game()->SceneNode(), nullptr);
    }
    void TearDown() override {
        Engine::StaticReset::ResetAll();
        Frame();
    }
};

TEST_F(LoadingIconFixture, TheWorldIconShowsOnlyAfterHalfASecondAndFadesInAndOut) {
    auto& game = *LoadingIcons::Instance().Game();
    LoadingIcons::UseGame();
    auto& node = *game.SceneNode();
    EXPECT_FALSE(node.ActiveSelf());

    auto load = Engine::New<Tech::Flow::Transient>("load");
    LoadingIcon::Show(load.Get());
    EXPECT_TRUE(node.ActiveSelf()); // made active at once, but still clear
    EXPECT_EQ(game.Alpha(), 0);
    for (int i = 0; i < 10; ++i) // 500 ms of waiting
        Frame();
    EXPECT_EQ(game.Alpha(), 0);
    Frame();
    Frame();
    EXPECT_GT(game.Alpha(), 0);
    EXPECT_LT(game.Alpha(), 1);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(game.Alpha(), 1);
    auto* image = node.GetComponentInChildren<Engine::UI::Image>(true);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->GetColor().a, 0.9f);
    // Its dots turn on the badge while it shows.
    auto* dots = node.GetTransform().Find("Badge/Spinner");
    ASSERT_NE(dots, nullptr);
    const glm::quat before = dots->LocalRotation();
    Frame();
    EXPECT_GT(std::abs(dots->LocalRotation().z - before.z), 1e-3f);

    load->Delete();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(game.Alpha(), 1); // the fade out waits half a second too
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(game.Alpha(), 0);
    EXPECT_FALSE(node.ActiveSelf());
}

TEST_F(LoadingIconFixture, AShortLoadNeverShowsTheWorldIcon) {
    auto& game = *LoadingIcons::Instance().Game();
    LoadingIcons::UseGame();
    auto load = Engine::New<Tech::Flow::Transient>("short");
    LoadingIcon::Show(load.Get());
    Frame();
    Frame();
    load->Delete();
    float brightest = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        brightest = std::max(brightest, game.Alpha());
    }
    EXPECT_EQ(brightest, 0);
    EXPECT_FALSE(game.SceneNode()->ActiveSelf());
}

TEST_F(LoadingIconFixture, TheDashboardCardClampsItsProgressAndCountsDownloads) {
    auto& dashboard = *LoadingIcons::Instance().Dashboard();
    LoadingIcons::UseDashboard();
    const auto* layout = dashboard.GetLayout();
    ASSERT_NE(layout, nullptr);
    struct Case {
        float Progress;
        bool Bundles;
        float Fill;
        std::string Text;
    };
    const Case cases[] = {
        {-0.5f, true, 0, "Downloading... 0%"},
        {0.456f, true, 0.456f, "Downloading... 45%"},
        {1.7f, true, 1, "Downloading... 100%"},
        {0.3f, false, 0.3f, "Loading..."},
    };
    for (const auto& c : cases) {
        LoadingIcon::SetProgress(c.Progress, c.Bundles);
        EXPECT_FLOAT_EQ(layout->Fill->FillAmount(), c.Fill) << c.Progress;
        EXPECT_EQ(layout->Text->GetText(), c.Text) << c.Progress;
    }
    // The card follows the count at once, and switching icons hides the one left.
    auto load = Engine::New<Tech::Flow::Transient>("load");
    LoadingIcon::Show(load.Get());
    EXPECT_TRUE(dashboard.SceneNode()->ActiveSelf());
    auto user = Engine::New<Tech::Flow::Transient>("set-up");
    LoadingIcons::UseSimpleSpinner(*user);
    EXPECT_FALSE(dashboard.SceneNode()->ActiveSelf());
    auto& spinner = *LoadingIcons::Instance().SimpleSpinner();
    EXPECT_TRUE(spinner.SceneNode()->ActiveSelf());
    // The spinner's user is gone: the card is back for what still loads.
    user->Delete();
    EXPECT_EQ(LoadingIcon::ActiveIcon(), &dashboard);
    EXPECT_TRUE(dashboard.SceneNode()->ActiveSelf());
    EXPECT_FALSE(spinner.SceneNode()->ActiveSelf());
    load->Delete();
    EXPECT_FALSE(dashboard.SceneNode()->ActiveSelf());

    // An icon chosen while the spinner was in use stays when the spinner's user ends.
    auto second = Engine::New<Tech::Flow::Transient>("set-up again");
    LoadingIcons::UseSimpleSpinner(*second);
    LoadingIcons::UseGame();
    second->Delete();
    EXPECT_EQ(LoadingIcon::ActiveIcon(), LoadingIcons::Instance().Game());
}

} // namespace
} // namespace Client::Screens::LoadingScreen
