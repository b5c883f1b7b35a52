/*
 * Checks that the loading screen exists once however often it is asked for, and that its look and
 * top line follow the brand and the language. LoadingScreen::Overlay returns a future, so a test
 * steps frames until it is available and then takes the screen out of it. The stack, the brand and
 * the texts are static state shared with the app code: the fixture sets up the stack and texts
 * before each test and resets statics after it.
 */
#include "screens/loading/LoadingScreen.h"

#include "app/branding/BrandingService.h"
#include "app/localisation/LocalisationManager.h"
#include "app/startup/LoadingScreens.h"
#include "app/startup/StartupHooks.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"

#include "support/screens/BakedScreenFixture.h"

#include <gtest/gtest.h>

namespace Client::Screens::LoadingScreen {
namespace {

using Tech::Vexel::ScreenManager;

/// Any other screen of the stack.
class PlainScreen : public Tech::Vexel::ScreenKind<PlainScreen, Tech::Vexel::Screen> {
protected:
    // Nothing to build: this screen exists to take the top place in the stack away from the
    // loading screen.
    void CreatePhysicals() override {}
};

/// The loading screen's texts, with the top line given.
std::string Texts(const std::string& top) {
    // Rows are key, comma, quoted text. The top line is pasted between the quotes as it stands, so
    // it must not hold a quote mark itself.
    return "LoadingScreen/GettingThingsReady,\"" + top +
           "\"\nSetupFlow/Header/Welcome,\"Welcome to {0}!\"\n"
           "SetupFlow/Header/MomentsAway,\"Moments away...\"\nOptions/Exit,\"Exit\"\n";
}

class LoadingScreenFixture : public Client::Testing::BakedScreenFixture {
protected:
    // The base fixture comes first, then the screen stack. The empty function for canvas parenting
    // leaves screens where they are made, so no canvas has to exist in the test.
    void SetUp() override {
        BakedScreens::SetUp();
        ScreenManager::Initialize();
        Tech::Vexel::Physical::SetCanvasParenting([](Engine::Transform&, bool, bool) {});
        Client::Localisation::LocalisationManager::Load(Texts("Getting things ready..."));
    }
    void TearDown() override {
        BakedScreens::TearDown();
        Engine::StaticReset::ResetAll();
    }
    // Gives null both when the future is still open and when it holds some other kind of screen,
    // so one null check in a test covers both. The pointer is borrowed and must not outlive the
    // screen.
    static LoadingScreen* Of(const LoadingScreen::ScreenFuture& future) {
        return future->Available() ? dynamic_cast<LoadingScreen*>(future->Value().Get()) : nullptr;
    }
    // Returns at once when the future is already available and gives up after 120 frames. It
    // reports nothing itself, so the caller has to check the result.
    static void RunUntil(const LoadingScreen::ScreenFuture& future) {
        for (int i = 0; i < 120 && !future->Available(); ++i)
            Client::Testing::ScreenFrame();
    }
};

TEST_F(LoadingScreenFixture, ANewScreenIsGivenOnceLoadedOnTopAndAskingAgainGivesTheSameOne) {
    auto first = LoadingScreen::Overlay();
    // The second request must join the load in progress. If it began its own, the stack would end
    // up with two loading screens instead of the one counted below.
    auto meanwhile = LoadingScreen::Overlay(); // asked again while the first one loads
    EXPECT_FALSE(first->Available());
    EXPECT_TRUE(ScreenManager::Screens().empty()); // it loads before it goes on the stack
    RunUntil(first);
    auto* screen = Of(first);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(ScreenManager::Current(), screen);
    // No frames are run for this future separately: it is settled together with the first.
    ASSERT_TRUE(meanwhile->Available());
    EXPECT_EQ(Of(meanwhile), screen);
    EXPECT_EQ(ScreenManager::Screens().size(), 1u);

    // Another screen on top: the loading screen comes back to the front at once.
    auto other = Engine::New<PlainScreen>();
    ScreenManager::Overlay(*other);
    // The other screen loads over some frames too, and it has to be in place before the next check
    // of who is on top.
    for (int i = 0; i < 10 && other->IsLoading(); ++i)
        Client::Testing::ScreenFrame();
    EXPECT_EQ(ScreenManager::Current(), other.Get());
    // The screen is loaded already, so this future is available without a frame and the same
    // object is moved to the front, not built again.
    auto again = LoadingScreen::Overlay();
    ASSERT_TRUE(again->Available());
    EXPECT_EQ(Of(again), screen);
    EXPECT_EQ(ScreenManager::Current(), screen);

    // Start-up's own call goes to this screen through its seam.
    struct Screens : Client::App::StartupScreens {
        // Forwards to the real screen, so start-up code can ask for it through an interface
        // without naming the screen's class.
        Engine::Ref<Tech::Flow::Future<Engine::Weak<Tech::Vexel::Screen>>> OverlayLoadingScreen() override {
            return LoadingScreen::Overlay();
        }
    };
    Client::App::StartupScreens::Install(std::make_shared<Screens>());
    EXPECT_EQ(Client::App::LoadingScreens::Of(Client::App::LoadingScreens::Overlay()), screen);
    // Taken out again, because the class is local to this test and later tests should not reach
    // the screen through it.
    Client::App::StartupScreens::Install(nullptr);
}

// Two rules that differ in how long a change lasts: the plain spinner, once asked for, outlives
// the brand that asked, while a top line set by hand gives way to the next language change.
TEST_F(LoadingScreenFixture, APartnerAskingForThePlainSpinnerKeepsItAndALanguageChangeResetsTheTopLine) {
    auto future = LoadingScreen::Overlay();
    RunUntil(future);
    auto* screen = Of(future);
    ASSERT_NE(screen, nullptr);
    auto* view = screen->View();
    ASSERT_NE(view, nullptr);
    const auto& layout = *view->GetLayout();
    // The starting state is checked first, so the hiding seen later is known to come from the
    // brand.
    EXPECT_FALSE(view->ShowNonBrandedSpinner());
    EXPECT_TRUE(layout.MiniWorldSceneNode->ActiveSelf());
    EXPECT_TRUE(layout.LogoSceneNode->ActiveSelf());

    // Builds a package with nothing but a configuration: a partner name and its flags.
    auto brand = [](std::vector<std::string> flags) {
        auto package = std::make_shared<Client::Branding::Packaging::BrandingPackage>();
        package->Config = Client::Branding::Packaging::BrandingConfig{"Partner", std::move(flags)};
        return package;
    };
    Client::Branding::BrandingService::ApplyBranding(brand({"ShowNonBrandedSpinner"}), "partner");
    EXPECT_TRUE(view->ShowNonBrandedSpinner());
    EXPECT_FALSE(layout.MiniWorldSceneNode->ActiveSelf());
    EXPECT_FALSE(layout.LogoSceneNode->ActiveSelf());
    // This brand has no flags, yet the spinner stays plain: the view takes the flag as a switch
    // that goes on and is not turned back by a later brand.
    Client::Branding::BrandingService::ApplyBranding(brand({}), "other");
    EXPECT_TRUE(view->ShowNonBrandedSpinner());

    screen->SetTopText("Restarting...");
    // The new table must be in place before the event is raised, because the listener takes its
    // text from the table. The hand-set "Restarting..." is dropped for "Almost there...".
    Client::Localisation::LocalisationManager::Load(Texts("Almost there..."));
    Client::Localisation::LocalisationManager::LanguageChangedAndLoaded().Raise();
    EXPECT_EQ(screen->TopText(), "Almost there...");
}

} // namespace
} // namespace Client::Screens::LoadingScreen
