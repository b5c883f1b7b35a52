/*
 * Checks the settings panel shown around a game: where added buttons end up, how switches show
 * their state, which button is highlighted and how the continue button reports and tints. The
 * fixture mounts the content and registers the component kinds, then builds a scope that makes the
 * panel while loading, and instantiates the panel once that load is done. Adding buttons is a
 * routine spread over frames, so tests go through Add, which pumps frames until the routine has
 * ended. Pictures and colours are read after that.
 */
#include "activities/activities2d/ActivitySettings.h"

#include "ContentFixture.h"

#include "app/widgets/WidgetComponents.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "assets/Screens.h"
#include "support/content/TestContent.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::Activities2D;
using Voice = Client::Assets::Screens::Common_::ActivitySettings;
using Modes = Client::Assets::Activities::MemoryMatch_::UI;

/// The game's scope with the ready-made panel, its continue button hidden.
class Game : public Tech::Vexel::Scope {
public:
    // Empty until the scope's loading has run CreatePhysicals, so it is used after IsLoading turns
    // false.
    Engine::Ref<PlaceholderActivitySettings> Panel;

protected:
    void CreatePhysicals() override { Panel = Engine::New<PlaceholderActivitySettings>(*this, false); }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class SettingsPanel : public ::testing::Test {
protected:
    // Content and component kinds are set up before the scope is made, since its loading and the
    // panel's instantiation draw on them.
    void SetUp() override {
        ActivityTests::MountContent();
        Client::Testing::RegisterEngineKinds();
        Client::UiExtensions::RegisterWidgetComponents();
        Client::FMOD::RegisterSoundCatalogue();
        game = Engine::New<Game>();
        Run([&] { return !game->IsLoading(); });
        // Run gives up quietly after its last pass, so this check is what tells a finished load
        // from one that timed out.
        ASSERT_FALSE(game->IsLoading());
        game->Panel->Instantiate();
    }
    void TearDown() override {
        game->Delete();
        Engine::Object::FreePending();
    }
    // Pumps up to 200 passes and tests the condition before each one, so a condition already met
    // costs no frame. Each pass lets pending asset loads settle, then runs an engine frame, then
    // steps the routines.
    static void Run(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            Engine::AssetStore::WaitIdle();
            Engine::Testing::Frame();
            Tech::Flow::Transient::StepAll();
        }
    }
    void Add(std::vector<Engine::Ref<ActivitySettings::ActivitySettingsButton>> buttons) {
        // The panel and the buttons are captured by value, so the routine does not lean on this
        // call's locals while it runs over later frames.
        auto adding =
            game->NewCoroutine([panel = game->Panel, buttons] { return panel->AddButton(buttons); });
        Run([&] { return adding->IsDeleted(); });
        // A failed assertion here leaves Add alone; the calling test goes on to its next line.
        ASSERT_TRUE(adding->IsDeleted());
    }
    Engine::Ref<Game> game;
};

TEST_F(SettingsPanel, ButtonsGoToTheirHoldersInOrderAndTheContinuePressIsReportedEvenHidden) {
    auto first =
        Engine::New<ActivitySettings::PrimaryButton>("", Modes::ButtonPicToPic, *game, std::nullopt, nullptr);
    auto toggle = Engine::New<ActivitySettings::PeripheralButton>(Voice::VoiceOn, *game);
    auto second = Engine::New<ActivitySettings::PrimaryButton>("", Modes::ButtonPicToText, *game,
                                                               std::nullopt, nullptr);
    // The switch is passed between the two primary buttons to show that each holder keeps its own
    // order: the primaries land at 0 and 1, the switch alone in the other holder.
    Add({first, toggle, second});
    auto& primaries = game->Panel->PrimaryButtonHolder();
    ASSERT_EQ(primaries.Children().size(), 2u);
    EXPECT_EQ(primaries.Children()[0].Get(), &first->SceneNode());
    EXPECT_EQ(primaries.Children()[1].Get(), &second->SceneNode());
    ASSERT_EQ(game->Panel->PeripheralButtonHolder().Children().size(), 1u);
    EXPECT_FALSE(game->Panel->ContinueButton().Owner().ActiveSelf()) << "built without its continue button";
    int continued = 0;
    game->Panel->OnContinueClicked.Add([&] { ++continued; });
    // Called on the panel itself, not through a click, so the event fires although the button's
    // object is inactive.
    game->Panel->Continue();
    EXPECT_EQ(continued, 1);
}

TEST_F(SettingsPanel, ASwitchStartsOnAndAlternatesGreyWhileOnWhiteWhileOff) {
    auto toggle = Engine::New<ActivitySettings::PeripheralButton>(Voice::VoiceOn, *game);
    Add({toggle});
    auto& image = toggle->ImageComponent();
    EXPECT_TRUE(toggle->IsToggledOn);
    EXPECT_EQ(image.GetColor().r, 0.5f);
    // Toggle returns the new state: the switch starts on, so the first call gives false and the
    // second true.
    EXPECT_FALSE(toggle->Toggle());
    EXPECT_EQ(image.GetColor().r, 1.0f);
    EXPECT_TRUE(toggle->Toggle());
    EXPECT_EQ(image.GetColor().r, 0.5f);
}

TEST_F(SettingsPanel, ASwitchWithFourPicturesShowsItsStateByThem) {
    auto toggle = Engine::New<ActivitySettings::PeripheralButton>(
        Voice::VoiceOn, Voice::VoiceOnPressed, Voice::VoiceOff, Voice::VoiceOffPressed, *game);
    Add({toggle});
    auto on = toggle->ImageComponent().GetSprite();
    ASSERT_TRUE(on);
    toggle->Toggle();
    auto off = toggle->ImageComponent().GetSprite();
    ASSERT_TRUE(off);
    EXPECT_NE(on, off);
    EXPECT_EQ(toggle->ImageComponent().GetColor().r, 1.0f) << "pictures, not a tint";
    toggle->Toggle();
    // Two toggles bring back the very sprite it began with.
    EXPECT_EQ(toggle->ImageComponent().GetSprite(), on);
}

TEST_F(SettingsPanel, HighlightingLightsTheChosenButtonOnlyAndTheContinueTintFollowsItsState) {
    // The fourth argument is the highlighted picture. This button has none, so highlighting it
    // leaves its sprite alone.
    auto plain =
        Engine::New<ActivitySettings::PrimaryButton>("", Modes::ButtonPicToPic, *game, std::nullopt, nullptr);
    auto lit = Engine::New<ActivitySettings::PrimaryButton>("", Modes::ButtonPicToText, *game,
                                                            Modes::ButtonPicToTextDown, nullptr);
    Add({plain, lit});
    auto plainPicture = plain->ImageComponent().GetSprite();
    auto litPicture = lit->ImageComponent().GetSprite();
    game->Panel->HighlightButton(*plain);
    EXPECT_EQ(plain->ImageComponent().GetSprite(), plainPicture) << "no highlighted picture: unchanged";
    game->Panel->HighlightButton(*lit);
    EXPECT_NE(lit->ImageComponent().GetSprite(), litPicture);
    // Choosing another button puts the previous one back to its normal picture, even when the new
    // choice has no highlighted picture to show.
    game->Panel->HighlightButton(*plain);
    EXPECT_EQ(lit->ImageComponent().GetSprite(), litPicture);

    auto& button = game->Panel->ContinueButton();
    auto* tint = button.Owner().GetComponent<Engine::UI::Image>();
    game->Panel->SetContinueButtonInteractable(false);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(tint->GetColor().r, 0.5f);
    // A marker colour that is neither the disabled 0.5 nor the enabled 1. If the repeated call
    // tinted again, red would read 0.5 instead of 0.2.
    tint->SetColor({0.2f, 0.2f, 0.2f, 1});
    game->Panel->SetContinueButtonInteractable(false);
    EXPECT_EQ(tint->GetColor().r, 0.2f) << "the state it has: no tint again";
    game->Panel->SetContinueButtonInteractable(true);
    EXPECT_EQ(tint->GetColor().r, 1.0f);
}

} // namespace
