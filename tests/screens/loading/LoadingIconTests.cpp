/*
 * Drives the loading icons by hand-stepped frames and checks when each one appears, fades, changes
 * place with another and lets go of its pictures. The fixture loads the shared set held by
 * LoadingIcons::Instance(), and a test then picks one icon with a Use call and shows it through
 * the static LoadingIcon::Show. A Transient stands for the thing being loaded: the icon is wanted
 * while that object lives, and deleting it is how a test says the load is over. The active icon
 * and the set are static state, so the fixture resets them after every test.
 */
#include "screens/common/LoadingIconDashboard.h"
#include "screens/common/LoadingIconSimpleSpinner.h"
#include "screens/loading/LoadingIconGame.h"
#include "screens/loading/LoadingIcons.h"

#include "layouts/StickerBookSetupAndPopups.h"

#include "app/branding/BrandingDelivery.h"
#include "app/branding/BrandingService.h"
#include "app/localisation/LocalisationManager.h"
#include "app/services/AssetMappings.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/WidgetComponents.h"
#include "assets/AssetKeys.h"

#include "framework/flow/Flow.h"
#include "framework/scene/LoadingIcon.h"
#include "framework/scene/SharedActivation.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/StaticReset.h"
#include "engine/render/LivePictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

#include "support/screens/BakedScreenFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Client::Screens::LoadingScreen {
namespace {

using Tech::Vexel::LoadingIcon;

// Steps are 50 ms by default, so the frame counts in the tests read as time: ten calls are half a
// second.
void Frame(float milliseconds = 50) { Client::Testing::ScreenFrame(milliseconds); }

class LoadingIconFixture : public Client::Testing::BakedScreenFixture {
protected:
    // The texts go in before the icons load. The two rows are the ones the dashboard card's test
    // expects to read back, and {0} takes the percentage.
    void SetUp() override {
        BakedScreens::SetUp();
        Client::Localisation::LocalisationManager::Load(
            "SplashLogin/Loading,\"Loading...\"\nSplashLogin/AssetBundles,\"Downloading... {0}%\"\n");
        // Load is run as a coroutine, which is deleted when it has finished; that is what the loop
        // waits for. Sixty frames of 50 ms give it three seconds, and a load that hangs then fails
        // the assertion instead of blocking the run. A fatal failure here keeps the test body from
        // running, so the tests may dereference Game() without a check.
        auto loading = Engine::New<Tech::Flow::Coroutine>([] { return LoadingIcons::Instance().Load(); });
        for (int i = 0; i < 60 && !loading->IsDeleted(); ++i)
            Frame();
        ASSERT_TRUE(loading->IsDeleted());
        ASSERT_NE(LoadingIcons::Instance().Game(), nullptr);
        ASSERT_NE(LoadingIcons::Instance().Game()->SceneNode(), nullptr);
    }
    // The icons hang on static state, so without the reset the next test would meet this one's
    // active icon. The frame afterwards lets go of what the reset released, as storage is freed
    // between frames.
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
    // Show ties the icon to the life of this object; there is no call to hide it, and the delete
    // further down does that.
    LoadingIcon::Show(load.Get());
    EXPECT_TRUE(node.ActiveSelf()); // made active at once, but still clear
    EXPECT_EQ(game.Alpha(), 0);
    for (int i = 0; i < 10; ++i) // 500 ms of waiting
        Frame();
    EXPECT_EQ(game.Alpha(), 0);
    // At 600 ms the fade has begun but not ended, so alpha must lie strictly between 0 and 1. This
    // tells a real fade from a jump at the half second.
    Frame();
    Frame();
    EXPECT_GT(game.Alpha(), 0);
    EXPECT_LT(game.Alpha(), 1);
    // Six more frames bring the total to 900 ms, by which the fade in must be complete.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(game.Alpha(), 1);
    // Alpha() is the icon's own number; the colour of a child image shows that it really reaches
    // what is drawn. The true argument is needed for a search that does not depend on the children
    // being active.
    auto* image = node.GetComponentInChildren<Engine::UI::Image>(true);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->GetColor().a, 0.9f);
    // Its dots turn on the badge while it shows.
    auto* dots = node.GetTransform().Find("Badge/Spinner");
    ASSERT_NE(dots, nullptr);
    // Copied by value, since LocalRotation has to be compared across a frame. The turn is about z,
    // so the z part of the quaternion changes, and a difference above 0.001 rules out rounding
    // noise.
    const glm::quat before = dots->LocalRotation();
    Frame();
    EXPECT_GT(std::abs(dots->LocalRotation().z - before.z), 1e-3f);

    load->Delete();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(game.Alpha(), 1); // the fade out waits half a second too
    // A full second after the load ended the icon is clear, and its node is switched off as well,
    // so it does not stay active while invisible.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(game.Alpha(), 0);
    EXPECT_FALSE(node.ActiveSelf());
}

// The load lasts two frames, 100 ms, well inside the half second of waiting. The icon must drop
// the pending fade in when the load goes, not merely start it late.
TEST_F(LoadingIconFixture, AShortLoadNeverShowsTheWorldIcon) {
    auto& game = *LoadingIcons::Instance().Game();
    LoadingIcons::UseGame();
    auto load = Engine::New<Tech::Flow::Transient>("short");
    LoadingIcon::Show(load.Get());
    Frame();
    Frame();
    load->Delete();
    float brightest = 0;
    // Forty frames watch two seconds, longer than the wait and both fades. The maximum is kept
    // because a brief flash would be missed by looking at the end alone.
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
    // Progress is held to 0 to 1 before it is used: -0.5 fills 0 and 1.7 fills 1 and reads 100%.
    // The percentage is cut, not rounded, so 0.456 reads 45% while the bar keeps the exact 0.456.
    // Without bundles the bar still moves but the text carries no number.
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
    // Unlike the world icon, the card is checked with no frame in between: it has no waiting time.
    LoadingIcon::Show(load.Get());
    EXPECT_TRUE(dashboard.SceneNode()->ActiveSelf());
    auto user = Engine::New<Tech::Flow::Transient>("set-up");
    // The spinner is borrowed for as long as this user lives. The load started above is still
    // running, so it moves to the spinner and later back to the card.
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
    // Choosing an icon outright replaces the one the spinner would have returned to. Deleting the
    // spinner's user must then change nothing, or it would undo the newer choice.
    LoadingIcons::UseGame();
    second->Delete();
    EXPECT_EQ(LoadingIcon::ActiveIcon(), LoadingIcons::Instance().Game());
}

// The card is made at start-up and kept for the whole run: its logo is a picture of its own,
// held only while the card shows. A brand's logo put there while it shows stays.
TEST_F(LoadingIconFixture, TheDashboardCardHoldsOurLogoOnlyWhileItShows) {
    using Client::Branding::Delivery::WrenfoldBrandingLoader;
    auto& dashboard = *LoadingIcons::Instance().Dashboard();
    auto& logo = *dashboard.GetLayout()->LogoBackImage;
    // Counts the live pictures that come from our logo's address. Both names are normalised first,
    // so two spellings of one address still match.
    auto ours = [] {
        Frame(); // storage is freed between frames
        int alive = 0;
        for (const auto& picture : Engine::LivePictures())
            alive += Engine::AssetStore::NormaliseAddress(picture.Name) ==
                     Engine::AssetStore::NormaliseAddress(WrenfoldBrandingLoader::DarkVertical);
        return alive;
    };
    EXPECT_FALSE(logo.GetSprite()) << "hidden since it was made";
    EXPECT_EQ(ours(), 0);
    LoadingIcons::UseDashboard();
    auto load = Engine::New<Tech::Flow::Transient>("load");
    LoadingIcon::Show(load.Get());
    ASSERT_TRUE(dashboard.SceneNode()->ActiveSelf());
    ASSERT_TRUE(logo.GetSprite() && logo.GetSprite()->GetTexture());
    EXPECT_EQ(logo.GetSprite()->GetTexture()->Width(), 606);
    EXPECT_EQ(ours(), 1);
    // Hiding must clear the image as well as switch the node off: a sprite left on the hidden card
    // would keep the picture alive, and the count would stay at 1.
    load->Delete();
    EXPECT_FALSE(dashboard.SceneNode()->ActiveSelf());
    EXPECT_FALSE(logo.GetSprite());
    EXPECT_EQ(ours(), 0);

    auto again = Engine::New<Tech::Flow::Transient>("load again");
    LoadingIcon::Show(again.Get());
    ASSERT_TRUE(logo.GetSprite());
    // A sprite made here stands for a brand's logo. On hiding, the card may clear the sprite it
    // put there itself but not one set by somebody else, so the same object must still be there
    // afterwards. Our own picture was replaced and is gone, hence the count of 0.
    auto brand = Engine::Sprite::Create(Engine::New<Engine::Texture2D>(8, 8), 100);
    logo.SetSprite(brand);
    again->Delete();
    EXPECT_EQ(logo.GetSprite().Get(), brand.Get());
    EXPECT_EQ(ours(), 0);
}

// The teacher's screen gives its spinner the overlay that also dims under a lifted popup: the
// spinner shows the overlay while it turns, and when its wait ends the overlay stays for the popup
// that still stands over it. The spinner stands in the container it was given, over a clear
// blocker for the taps.
TEST_F(LoadingIconFixture, ASpinnerLeavesASharedOverlayToWhoeverElseShowsIt) {
    auto highlights = Engine::SceneObject::Create("Highlights");
    highlights->AddComponent<Engine::UI::RectTransform>();
    auto overlay = Engine::SceneObject::Create("Overlay");
    // The overlay starts off, so that its being on later can be put down to the spinner or the
    // popup.
    overlay->SetActive(false);
    auto mould = Engine::SceneObject::Create("Spinner copy");
    mould->AddComponent<Engine::UI::RectTransform>();
    auto spinner = Engine::New<LoadingIconSimpleSpinner>();
    spinner->Initialize(*mould, highlights.Get(), overlay.Get());
    EXPECT_EQ(mould->Parent(), highlights.Get());
    auto* blocker = mould->GetTransform().Find("InputBlocker");
    ASSERT_NE(blocker, nullptr);
    // As first child the blocker comes before the spinner's other children in sibling order, which
    // keeps it behind them.
    EXPECT_EQ(mould->GetTransform().Child(0).Owner().Name(), "InputBlocker");
    auto* clear = blocker->Owner().GetComponent<Engine::UI::Image>();
    ASSERT_NE(clear, nullptr);
    // Alpha 0 makes it invisible, yet as a raycast target it still catches taps meant for what
    // lies below.
    EXPECT_TRUE(clear->RaycastTarget());
    EXPECT_EQ(clear->GetColor().a, 0);
    LoadingIcon::UseIcon(*spinner);

    // The popup's wish is set before the spinner shows and again while it turns. In the third case
    // it arrives meanwhile and keeps the overlay on; in the fourth it leaves meanwhile, so the
    // overlay goes off when the spinner ends. The result follows the later wish, not the state
    // found at the start.
    struct Case {
        bool popupBefore, popupAfter, overlayAfter;
    } cases[] = {{false, false, false}, {true, true, true}, {false, true, true}, {true, false, false}};
    // Just the address matters: it names the popup as one of those who want the overlay, apart
    // from the spinner.
    int popup = 0;
    for (const auto& c : cases) {
        Tech::Vexel::SharedActivation::Want(*overlay, &popup, c.popupBefore);
        auto load = Engine::New<Tech::Flow::Transient>("load");
        LoadingIcon::Show(load.Get());
        EXPECT_TRUE(mould->ActiveSelf());
        EXPECT_TRUE(overlay->ActiveSelf());
        Tech::Vexel::SharedActivation::Want(*overlay, &popup, c.popupAfter);
        load->Delete();
        EXPECT_FALSE(mould->ActiveSelf());
        EXPECT_EQ(overlay->ActiveSelf(), c.overlayAfter)
            << "a popup before " << c.popupBefore << ", after " << c.popupAfter;
    }
    // Giving the icon up leaves the popup's overlay too.
    Tech::Vexel::SharedActivation::Want(*overlay, &popup, true);
    LoadingIcons::UseGame();
    EXPECT_TRUE(overlay->ActiveSelf());
    Engine::SceneObject::Destroy(*highlights);
    Engine::SceneObject::Destroy(*overlay);
}

// The teacher's screen's loading card shows the brand applied, and the brands applied later,
// for as long as the screen lives; a package without the picture keeps the logo shown.
TEST_F(LoadingIconFixture, TheTeacherScreensCardShowsTheBrandsLogoWhileTheScreenLives) {
    using Client::Branding::BrandingService;
    using Client::Branding::Packaging::BrandingPackage;
    // The sides differ to tell the logos apart while debugging; the checks compare the sprite
    // objects themselves.
    auto logo = [](int side) {
        return Engine::Sprite::Create(Engine::New<Engine::Texture2D>(side, side), 100);
    };
    auto package = [](Engine::Ref<Engine::Sprite> picture) {
        auto made = std::make_shared<BrandingPackage>();
        made->Ui.DarkVertical = std::move(picture);
        return made;
    };
    auto first = logo(8);
    BrandingService::ApplyBranding(package(first), "First");
    auto highlights = Engine::SceneObject::Create("Highlights");
    highlights->AddComponent<Engine::UI::RectTransform>();
    // A copy of the shared dashboard card is used, so the brands applied here go to a card of the
    // test's own.
    auto mould = Engine::SceneObject::Instantiate(*LoadingIcons::Instance().Dashboard()->SceneNode());
    auto platform = Engine::New<Tech::Flow::Transient>("teacher platform");
    auto card = Engine::New<LoadingIconDashboard>();
    card->Initialize(*mould, false, highlights.Get(), platform.Get());
    auto& back = *card->GetLayout()->LogoBackImage;
    EXPECT_EQ(back.GetSprite().Get(), first.Get()) << "the brand already applied";
    auto second = logo(16);
    BrandingService::ApplyBranding(package(second), "Second");
    EXPECT_EQ(back.GetSprite().Get(), second.Get()) << "a brand applied later";
    BrandingService::ApplyBranding(package(nullptr), "No picture");
    EXPECT_EQ(back.GetSprite().Get(), second.Get());
    // The platform object bounds the card's interest in brands. Once it is deleted, a new brand
    // must leave the logo as it was, even though the card object itself is still held here.
    platform->Delete();
    BrandingService::ApplyBranding(package(logo(4)), "After");
    EXPECT_EQ(back.GetSprite().Get(), second.Get()) << "the screen has gone";
    Engine::SceneObject::Destroy(*highlights);
}

} // namespace
} // namespace Client::Screens::LoadingScreen
