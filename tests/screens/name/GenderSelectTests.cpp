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

#include <gtest/gtest.h>

namespace Client::Screens::Name {
namespace {

using Orvane::Wrenfold::Shared::Gender;

void Frame() {
    Engine::AssetStore::WaitIdle();
    Engine::Testing::Frame();
    Tech::Flow::Transient::DeltaTimeMS = 16.666666f;
    Tech::Flow::Transient::StepAll();
    Engine::Object::FreePending();
}

TEST(GenderSelectName, TheAccountsStandInNamesCountAsNoName) {
    for (const char* none : {"", "   ", "Student", " Guest "})
        EXPECT_TRUE(GenderSelectScreen::IsPlaceholderName(none)) << "'" << none << "'";
    for (const char* name : {"Mia", "Students", "guest star"})
        EXPECT_FALSE(GenderSelectScreen::IsPlaceholderName(name)) << name;
}

/// The screen on its baked template, with no account behind it.
class GenderSelectFixture : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Engine::AssetStore::Reset();
        Engine::AssetStore::Mount(WF_TEST_ASSETS);
        Engine::UI::RegisterComponents();
        Client::UiExtensions::RegisterWidgetComponents();
        Client::Assets::RegisterAssetKeys();
        Client::AssetMappings::Initialize();
        Tech::Vexel::ScreenManager::Initialize();
        Tech::Vexel::Physical::SetCanvasParenting([](Engine::Transform&, bool, bool) {});
        screen = Engine::New<GenderSelectScreen>(GetParam());
        Tech::Vexel::ScreenManager::Overlay(*screen);
        for (int i = 0; i < 120 && screen->IsLoading(); ++i)
            Frame();
        ASSERT_FALSE(screen->IsLoading());
        view = screen->View();
        ASSERT_TRUE(view && view->GetLayout());
    }
    void TearDown() override {
        Tech::Vexel::ScreenManager::RemoveAll();
        Tech::Vexel::ScreenManager::Reset();
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    const GenderSelectInterface::Layout& Layout() const { return *view->GetLayout(); }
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
    EXPECT_EQ(view->CanFinish(), !nameEditable);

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
    Layout().ButtonOkay->OnClick.Raise();
    EXPECT_EQ(done, 0);
    Layout().ButtonMaleToggle->SetIsOn(true);
    Layout().NameInputField->SetText("Sam");
    Layout().ButtonOkay->OnClick.Raise();
    Layout().ButtonOkay->OnClick.Raise();
    EXPECT_EQ(done, 1);
    Frame();
    EXPECT_TRUE(screen->IsDeleted());
}

INSTANTIATE_TEST_SUITE_P(NameEditableOrNot, GenderSelectFixture, testing::Bool());

} // namespace
} // namespace Client::Screens::Name
