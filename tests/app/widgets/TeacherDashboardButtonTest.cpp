/*
 * Feeds a button simulated mouse input and stepped time, then checks its click events, its lock,
 * the opacity of its state overlay and the help it shows. MakeButton builds the button with an
 * image and, on request, a help child. The help is attached through an access struct that has to
 * live in the button's own namespace, so the fixture only declares SetHelp and its body follows
 * after that struct.
 */
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/WidgetScene.h"

namespace {

using Client::UiExtensions::TeacherDashboardButton;
using Engine::Ref;
using Tech::Flow::Transient;

class StyledButton : public Client::Testing::WidgetScene {
protected:
    TeacherDashboardButton& MakeButton(bool withHelp) {
        auto object = Engine::UI::CreateUIObject("Button", Canvas.Get());
        // The help starts at 110, beyond the button's height of 100, so it does not lie over the
        // point the tests press.
        Engine::UI::Testing::Place(*object, {100, 100}, {200, 100});
        object->AddComponent<Engine::UI::Image>().SetSprite(Engine::UI::Testing::RoundedSprite());
        if (withHelp) {
            Help = Engine::UI::CreateUIObject("Help", object.Get());
            Engine::UI::Testing::Place(*Help, {0, 110}, {200, 60});
        }
        auto& button = object->AddComponent<TeacherDashboardButton>();
        if (withHelp)
            SetHelp(button, *Help);
        Frame();
        return button;
    }
    static void SetHelp(TeacherDashboardButton& button, Engine::SceneObject& help);
    Ref<Engine::SceneObject> Help;
    // The middle of the button: 100 + 200 / 2 = 200 across and 100 + 100 / 2 = 150 up.
    static constexpr glm::vec2 Inside{200, 150};
};

} // namespace

namespace Client::UiExtensions {
/// Gives a button its help object as a template would.
struct TeacherDashboardButtonTestAccess {
    static void SetHelp(TeacherDashboardButton& button, Engine::SceneObject& help) {
        button._helpSceneNode = Engine::Weak<Engine::SceneObject>(&help);
        // The help starts switched off, so a test that finds it showing knows the button turned it
        // on.
        help.SetActive(false);
    }
};
} // namespace Client::UiExtensions

namespace {

void StyledButton::SetHelp(TeacherDashboardButton& button, Engine::SceneObject& help) {
    Client::UiExtensions::TeacherDashboardButtonTestAccess::SetHelp(button, help);
}

TEST_F(StyledButton, ABlockingListenerLocksTheButtonUntilItDeletesItsTransient) {
    auto& button = MakeButton(false);
    int clicks = 0;
    Ref<Transient> held;
    button.OnClick.Add([&] { ++clicks; });
    button.OnClickT.Add([&](const Ref<Transient>& lock) { held = lock; });
    ASSERT_TRUE(button.HasDownStateImage());
    Tap(Inside);
    ASSERT_TRUE(held) << "the blocking listener got the tap";
    EXPECT_EQ(clicks, 0) << "with both kinds of listener only the blocking one hears";
    EXPECT_FALSE(button.Interactable());
    EXPECT_FLOAT_EQ(button.OverlayAlpha(), 0.4f) << "a locked button looks disabled";
    // A second reference keeps the lock reachable while held is emptied, so held can show whether
    // a later tap got through.
    Ref<Transient> first = held;
    held = nullptr;
    Tap(Inside);
    button.Press();
    EXPECT_FALSE(held) << "taps and presses on a locked button do nothing";
    // Deleting the transient is what unlocks the button; the checks follow without a frame in
    // between, so it takes effect at once.
    first->Delete();
    EXPECT_TRUE(button.Interactable());
    EXPECT_FLOAT_EQ(button.OverlayAlpha(), 0.0f);
    Tap(Inside);
    EXPECT_TRUE(held) << "unlocked again";
}

TEST_F(StyledButton, PressingShowsThePressedOverlayAndANonInteractableButtonNeverClicks) {
    auto& button = MakeButton(false);
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    Press(Inside);
    EXPECT_FLOAT_EQ(button.OverlayAlpha(), 0.1f);
    Release(Inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button.OverlayAlpha(), 0.0f);
    button.SetInteractable(false);
    EXPECT_FLOAT_EQ(button.OverlayAlpha(), 0.4f);
    Tap(Inside);
    button.Press();
    EXPECT_EQ(clicks, 1);
    Engine::UI::BaseEventData submit;
    // The button is made interactable again first, so the unchanged count is down to OnSubmit and
    // not to a disabled button.
    button.SetInteractable(true);
    button.OnSubmit(submit);
    EXPECT_EQ(clicks, 1) << "submitting does not click";
}

TEST_F(StyledButton, HelpShowsAfterAHoldOf1000MsAndAnEarlierReleaseCancelsIt) {
    auto& button = MakeButton(true);
    Press(Inside);
    RunFor(900);
    EXPECT_FALSE(button.HelpShowing());
    Release(Inside);
    // The hold had reached about 917 ms, so 400 ms more would carry a timer that was still running
    // past 1000 and show the help.
    RunFor(400);
    EXPECT_FALSE(button.HelpShowing()) << "released before the time";

    Press(Inside);
    RunFor(1050);
    EXPECT_TRUE(button.HelpShowing());
    RunFor(200);
    EXPECT_NEAR(Help->GetTransform().LocalScale().x, 1.0f, 1e-4f) << "grown to full size";
    Release(Inside);
    RunFor(300);
    EXPECT_FALSE(button.HelpShowing()) << "the release hides it";
}

TEST_F(StyledButton, ARightPressShowsHelpAtOnceAndItFadesBySelfAfterSixSeconds) {
    auto& button = MakeButton(true);
    Press(Inside, 1);
    Frames(2);
    EXPECT_TRUE(button.HelpShowing());
    Release(Inside, 1);
    Frames(20);
    EXPECT_FALSE(button.HelpShowing());
    RunFor(6500); // the first showing's own time-out has passed
    Press(Inside, 1);
    // The press is followed by 150 ms for growing and 5800 of the 6000 ms on show. The next 300 ms
    // take the total from 5950 to 6250, beyond the limit of 150 + 6000 = 6150.
    RunFor(150 + 5800);
    EXPECT_TRUE(button.HelpShowing());
    RunFor(300);
    EXPECT_FALSE(button.HelpShowing()) << "hidden 6000 ms after it was fully shown";
}

TEST_F(StyledButton, AButtonWithoutStateTransitionsHasNoOverlay) {
    auto object = Engine::UI::CreateUIObject("Plain", Canvas.Get());
    object->AddComponent<Engine::UI::Image>();
    auto& button = object->AddComponent<TeacherDashboardButton>();
    button.ShouldDoStateTransitions = false;
    // Awake already ran with the default; a template that turns transitions off gets no overlay.
    auto copy = Engine::SceneObject::Instantiate(*object, Canvas.Get());
    Frame();
    EXPECT_TRUE(button.HasDownStateImage());
    EXPECT_FALSE(copy->GetComponent<TeacherDashboardButton>()->HasDownStateImage());
}

} // namespace
