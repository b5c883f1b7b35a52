/*
 * Checks when the player may leave the screen where a boy or girl is chosen and, in one of its two
 * forms, a name is typed. The fixture builds the screen with the test parameter saying whether the
 * name can be edited, and the tests work the toggles, the name field and the tick button through
 * the baked layout. What the view then reports as choice, name and readiness must agree with the
 * state of the button.
 */
#include "screens/name/GenderSelectScreen.h"

#include "app/services/AssetMappings.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/WidgetComponents.h"

#include "assets/AssetKeys.h"

#include "framework/flow/Flow.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIComponents.h"

#include "support/screens/BakedScreenFixture.h"

#include <gtest/gtest.h>

namespace Client::Screens::Name {
namespace {

using Orvane::Wrenfold::Shared::Gender;

using Client::Testing::ScreenFrame;

TEST(GenderSelectName, TheAccountsStandInNamesCountAsNoName) {
    for (const char* none : {"", "   ", "Student", " Guest "})
        EXPECT_TRUE(GenderSelectScreen::IsPlaceholderName(none)) << "'" << none << "'";
    for (const char* name : {"Mia", "Students", "guest star"})
        EXPECT_FALSE(GenderSelectScreen::IsPlaceholderName(name)) << name;
}

/// The screen on its baked template, with no account behind it.
class GenderSelectFixture : public Client::Testing::BakedScreens<testing::TestWithParam<bool>> {
protected:
    // The layout exists once the screen has loaded, so loading is asserted before the view is
    // taken. Layout() relies on this and checks nothing itself.
    void SetUp() override {
        BakedScreens::SetUp();
        screen = Engine::New<GenderSelectScreen>(GetParam());
        ASSERT_TRUE(ShowLoaded(*screen));
        view = screen->View();
        ASSERT_TRUE(view && view->GetLayout());
    }
    const GenderSelectInterface::Layout& Layout() const { return *view->GetLayout(); }
    // Owns the screen; the view pointer below is borrowed from it.
    Engine::Ref<GenderSelectScreen> screen;
    GenderSelectInterface* view = nullptr;
};

TEST_P(GenderSelectFixture, TheTickWaitsForAChoiceAndWhereTheNameIsTypedForAName) {
    const bool nameEditable = GetParam();
    EXPECT_FALSE(view->CanFinish());
    EXPECT_FALSE(Layout().ButtonOkay->Interactable());
    EXPECT_EQ(Layout().NameInputField->ReadOnly, !nameEditable);

    Layout().ButtonFemaleToggle->SetIsOn(true);
    EXPECT_EQ(view->ChosenGender(), Gender::Girl);
    // With a fixed name the choice alone is enough; with an editable one the name is still
    // lacking.
    EXPECT_EQ(view->CanFinish(), !nameEditable);

    // Set from code, the text also reaches a read-only field, so both forms run the same steps.
    // The spaces are trimmed off the name.
    Layout().NameInputField->SetText("  Mia ");
    EXPECT_EQ(view->ChosenName(), "Mia");
    EXPECT_TRUE(view->CanFinish());
    EXPECT_TRUE(Layout().ButtonOkay->Interactable());

    // Picking the other one moves the choice; taking the choice back leaves none.
    Layout().ButtonMaleToggle->SetIsOn(true);
    EXPECT_EQ(view->ChosenGender(), Gender::Boy);
    EXPECT_FALSE(Layout().ButtonFemaleToggle->IsOn());
    Layout().ButtonMaleToggle->SetIsOn(false);
    EXPECT_FALSE(view->ChosenGender().has_value());
    EXPECT_FALSE(Layout().ButtonOkay->Interactable());
}

TEST_P(GenderSelectFixture, TheTickEndsTheScreenOnceAndOnlyWhenItMayFinish) {
    int done = 0;
    view->Done.Add([&] { ++done; });
    // The event is raised directly, which a disabled button does not prevent, so the handler
    // itself has to refuse while nothing is chosen.
    Layout().ButtonOkay->OnClick.Raise();
    EXPECT_EQ(done, 0);
    Layout().ButtonMaleToggle->SetIsOn(true);
    Layout().NameInputField->SetText("Sam");
    Layout().ButtonOkay->OnClick.Raise();
    // A second tap before the screen has gone must not report the end twice.
    Layout().ButtonOkay->OnClick.Raise();
    EXPECT_EQ(done, 1);
    // Deletion is seen after a frame, not inside the click.
    ScreenFrame();
    EXPECT_TRUE(screen->IsDeleted());
}

// Runs each parameterised test twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(NameEditableOrNot, GenderSelectFixture, testing::Bool());

} // namespace
} // namespace Client::Screens::Name
