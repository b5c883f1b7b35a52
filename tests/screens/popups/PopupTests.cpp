/*
 * Drives the culture selector, the message and question popups and the client update popup by
 * pressing their buttons in code and reading back texts, sizes and callbacks. A fixture loads a
 * small string table, fixes both starting cultures and shows a host screen, from which the
 * selector popups are cloned. Screens that build up over several frames are pumped with
 * ScreenFrame in loops capped at 60, so a popup that does not appear cannot hang the run. The
 * version comparison is checked on its own, without the fixture.
 */
#include "screens/popups/ClientUpdatePopup.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/CultureSelector.h"
#include "screens/popups/GenericPopup.h"

#include "layouts/StickerBookSetupAndPopups.h"
#include "layouts/TeacherPlatformCommon.h"

#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/services/AssetMappings.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/WidgetComponents.h"
#include "assets/AssetKeys.h"

#include "framework/flow/Flow.h"
#include "framework/scene/LoadingIcon.h"
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/platform/System.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

#include "support/screens/BakedScreenFixture.h"

#include <gtest/gtest.h>

namespace Client::Screens::Popups {
namespace {

using Client::Localisation::LocalisationManager;
using Tech::Localisation::Language;
using Tech::Localisation::TeachingCulture;

using Client::Testing::ScreenFrame;

/// A settings page in miniature: the screen that keeps the selector's template.
class SettingsHost : public Tech::Vexel::ScreenKind<SettingsHost, Tech::Vexel::Screen> {
public:
    // Held by the host for its whole life, because the tests clone it again for each popup they
    // press.
    Engine::Ref<CultureSelector::CultureSelector> Selector;

protected:
    // The order of this list is the order of the buttons: index 0 is English, 1 Thai and 2
    // Chinese. The tests press buttons by these indices, so a reordering here changes what they
    // expect to hear.
    void CreatePhysicals() override {
        Selector = Engine::New<CultureSelector::CultureSelector>(
            *this, std::vector<Language>{Language::English, Language::Thai, Language::Chinese});
    }
};

class PopupFixture : public Client::Testing::BakedScreenFixture {
protected:
    // The base fixture comes first, then the strings and cultures, and the host last, so that its
    // selector is built with them already in place. A failed ASSERT here makes gtest skip the test
    // body, so the tests can use host without checking it.
    void SetUp() override {
        BakedScreens::SetUp();
        LocalisationManager::Load(
            "Settings/UILanguage,\"App language\"\n"
            "Settings/CurriculumLanguage,\"English to learn\"\n"
            "Common/Cancel,\"Cancel\"\nCommon/Okay,\"OK\"\nCommon/Confirm,\"Confirm\"\n"
            "UpdateClientPopup/Instruction,\"A new version is ready.\"\n"
            "UpdateClientPopup/TitleRequired,\"Please update\"\n"
            "UpdateClientPopup/SkipButton,\"Later\"\nUpdateClientPopup/Update,\"Update\"\n");
        // Together with the teaching culture below, this is the starting choice that the selector
        // tests compare against: pressing button 0 in either grid counts as no change.
        LocalisationManager::SetLanguage(Language::English, false);
        LocalisationManager::SetTeachingCulture(TeachingCulture::EnglishUk, false, false, false);
        host = Engine::New<SettingsHost>();
        ASSERT_TRUE(ShowLoaded(*host));
    }
    // Both signals write into the one list, so a test sees their order relative to each other and
    // not just their values. The lambdas keep a reference to heard, which therefore has to outlive
    // the clone. Entries carry the enum's number, so Thai is heard as "ui 9".
    Engine::Ref<CultureSelector::CultureSelector> Show(std::vector<std::string>& heard) {
        auto shown = host->Selector->CloneInstantiate<CultureSelector::CultureSelector>();
        shown->CultureSelected.Add([&heard](Language l) { heard.push_back("ui " + std::to_string(int(l))); });
        shown->TeacherCultureSelected.Add(
            [&heard](TeachingCulture c) { heard.push_back("teaching " + std::to_string(int(c))); });
        return shown;
    }
    // Takes the grid as auto because the language grid and the teaching grid hold different value
    // types, while their buttons are read in the same way.
    static std::vector<std::string> Labels(const auto& grid) {
        std::vector<std::string> labels;
        for (const auto& button : grid.Buttons())
            labels.push_back(button->Layout()->Text->GetText());
        return labels;
    }
    Engine::Ref<SettingsHost> host;
};

// Labels are compared as whole lists, so a missing, extra or misplaced button fails as well as a
// wrong text. The Thai and Chinese entries stand in their own scripts although the interface
// language is English.
TEST_F(PopupFixture, TheSelectorOffersTheGivenLanguagesAndBothEnglishes) {
    std::vector<std::string> heard;
    auto shown = Show(heard);
    EXPECT_EQ(Labels(*shown->LanguageGridSelector()),
              (std::vector<std::string>{"English (UK)", "ไทย", "简体中文"}));
    EXPECT_EQ(Labels(*shown->TeachingGridSelector()),
              (std::vector<std::string>{"English (UK)", "English (US)"}));
    EXPECT_EQ(shown->LanguageGridSelector()->SelectedValue(), Language::English);
    EXPECT_EQ(shown->TeachingGridSelector()->SelectedValue(), TeachingCulture::EnglishUk);
    // The template is not shown itself: each press shows a clone of its own.
    EXPECT_FALSE(host->Selector->HasSceneNode());
}

TEST_F(PopupFixture, ConfirmingReportsOnlyWhatChangedTheEnglishToLearnFirst) {
    struct Case {
        // An empty optional leaves that grid untouched, whereas 0 really presses the first button.
        // The two are separate cases because a press on the current choice must also stay silent.
        std::optional<size_t> LanguageButton, TeachingButton;
        std::vector<std::string> Heard;
    };
    // In the last case the language button is pressed before the teaching button, yet "teaching 2"
    // is expected before "ui 0". The order therefore comes from the confirmation and not from the
    // order of the presses.
    const Case cases[] = {
        {std::nullopt, std::nullopt, {}},  {0, 0, {}}, // the current choices tapped again change nothing
        {std::nullopt, 1, {"teaching 2"}}, {1, std::nullopt, {"ui 9"}},
        {2, 1, {"teaching 2", "ui 0"}},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, declared before the popup whose handlers refer to it.
        std::vector<std::string> heard;
        auto shown = Show(heard);
        if (c.LanguageButton)
            shown->LanguageGridSelector()->Buttons()[*c.LanguageButton]->OnClicked();
        if (c.TeachingButton)
            shown->TeachingGridSelector()->Buttons()[*c.TeachingButton]->OnClicked();
        shown->GetLayout()->ConfirmButton->OnClick.Raise();
        EXPECT_EQ(heard, c.Heard);
        // The popup counts as deleted as soon as the button handler returns, before another frame
        // has run.
        EXPECT_TRUE(shown->IsDeleted());
        ScreenFrame();
    }
}

TEST_F(PopupFixture, CancelAndTheDimmedBackgroundCloseWithoutAWord) {
    for (bool cancel : {true, false}) {
        std::vector<std::string> heard;
        auto shown = Show(heard);
        // Picks Thai first, so there is a real change to throw away; without it an empty list
        // would prove nothing about cancelling.
        shown->LanguageGridSelector()->Buttons()[1]->OnClicked();
        if (cancel)
            shown->GetLayout()->CancelButton->OnClick.Raise();
        else
            shown->GetLayout()->CloseButton->OnClick.Raise();
        EXPECT_TRUE(shown->IsDeleted());
        EXPECT_TRUE(heard.empty());
        ScreenFrame();
    }
}

TEST_F(PopupFixture, AGameMessageWithoutATitleClosesUpOverTheTitleBand) {
    auto shown = GenericPopup::Show("", "Play time is over.", GenericPopup::PopupDesign::GameWorld);
    // The cast to a reference throws std::bad_cast if the game design was given another kind of
    // screen, which fails the test at this point.
    auto& screen = dynamic_cast<Tech::Vexel::GenericScreen<GenericPopupGame>&>(*shown);
    // The screen gets its physical part and its layout over some frames, so both are awaited.
    // After 60 frames the loop gives up and the assertions below report which one is absent.
    for (int i = 0; i < 60 && (!screen.GetPhysical() || !screen.GetPhysical()->GetLayout()); ++i)
        ScreenFrame();
    auto* popup = screen.GetPhysical();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetLayout(), nullptr);
    auto& header = *popup->GetLayout()->HeaderSceneNode;
    // The header's parent is the panel whose height changes with the title, so sizes are read from
    // there.
    auto* panel = header.Parent()->GetComponent<Engine::UI::RectTransform>();
    auto* message = popup->GetLayout()->MessageText->Owner().GetComponent<Engine::UI::RectTransform>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(message, nullptr);
    // Half the height puts the top edge at a distance from the panel's middle, the origin used for
    // the message below. Both lambdas read the transforms anew on each call, so they follow every
    // title change.
    auto top = [&] { return panel->SizeDelta().y / 2; };
    // With a panel 400 high and a message 100 high placed at y 20, the top is 200, the message's
    // upper edge is 20 + 50 = 70, and the gap is 130.
    auto gapAboveMessage = [&] {
        return top() - (message->AnchoredPosition().y + message->SizeDelta().y / 2);
    };

    EXPECT_FALSE(header.ActiveSelf());
    EXPECT_EQ(popup->Title(), "");
    // Measured before a title is set, as the reference for the untitled state that the later
    // checks must return to.
    float closed = gapAboveMessage(), closedHeight = panel->SizeDelta().y;
    popup->SetTitle("Well done!");
    EXPECT_TRUE(header.ActiveSelf());
    EXPECT_GT(panel->SizeDelta().y, closedHeight);
    EXPECT_GT(gapAboveMessage(), closed + 50) << "the band stands over the message again";
    // Replacing one title with another must not open the band a second time. If it did, the single
    // closing step after it would leave the panel one band taller than closedHeight.
    popup->SetTitle("Again");
    popup->SetTitle("");
    EXPECT_FLOAT_EQ(panel->SizeDelta().y, closedHeight) << "each change moves the panel once";
    EXPECT_FLOAT_EQ(gapAboveMessage(), closed);
    EXPECT_LT(closed, 40) << "no empty strip over the message";
    shown->Delete();
    ScreenFrame();
}

TEST_F(PopupFixture, TheTeachersMessageDropsTheTitleAndTheTeachersQuestionAnswersInOrder) {
    auto shown = GenericPopup::Show("Not shown", "The account was not deleted.",
                                    GenericPopup::PopupDesign::TeacherPlatform);
    auto& screen = dynamic_cast<Tech::Vexel::GenericScreen<GenericPopupTeacherPlatform>&>(*shown);
    for (int i = 0; i < 60 && (!screen.GetPhysical() || !screen.GetPhysical()->GetLayout()); ++i)
        ScreenFrame();
    ASSERT_NE(screen.GetPhysical(), nullptr);
    ASSERT_NE(screen.GetPhysical()->GetLayout(), nullptr);
    EXPECT_EQ(screen.GetPhysical()->GetLayout()->MessageText->GetText(), "The account was not deleted.");
    screen.GetPhysical()->GetLayout()->OkButton->OnClick.Raise();
    ScreenFrame();
    EXPECT_TRUE(shown->IsDeleted()) << "the OK button closes the message and takes its screen away";

    // Each pass asks a new question and presses one of its buttons twice, to show that a second
    // press adds no further answer.
    for (bool yes : {true, false}) {
        std::vector<std::string> heard;
        // The two nullopt arguments leave the button texts unset, and the popup then shows the
        // "Confirm" and "Cancel" strings loaded by the fixture.
        auto asked = GenericPopup::Confirm(
            "", "Change the language?", std::nullopt, std::nullopt,
            [&heard](bool answer) { heard.push_back(answer ? "yes" : "no"); },
            [&heard] { heard.push_back("confirmed"); }, [&heard] { heard.push_back("cancelled"); },
            GenericPopup::PopupDesign::TeacherPlatform);
        // The pointer form of dynamic_cast gives null for another popup type, so the assertion can
        // fail with its own message.
        auto* question = dynamic_cast<ConfirmationPopupTP*>(asked.Get());
        ASSERT_NE(question, nullptr) << "the teacher's look asks with the teacher's question";
        for (int i = 0; i < 60 && (!question->GetPhysical() || !question->GetPhysical()->GetLayout()); ++i)
            ScreenFrame();
        ASSERT_NE(question->GetPhysical()->GetLayout(), nullptr);
        const auto& layout = *question->GetPhysical()->GetLayout();
        EXPECT_FALSE(layout.TopPanel->ActiveSelf()) << "no title, no title band";
        EXPECT_EQ(layout.ConfirmButtonText->GetText(), "Confirm");
        EXPECT_EQ(layout.CancelButtonText->GetText(), "Cancel");
        (yes ? layout.ConfirmButton : layout.CancelButton)->OnClick.Raise();
        (yes ? layout.ConfirmButton : layout.CancelButton)->OnClick.Raise();
        ScreenFrame();
        // The general callback with true or false runs before the specific one. A repeated answer
        // would show up as four entries instead of two.
        EXPECT_EQ(heard, (yes ? std::vector<std::string>{"yes", "confirmed"}
                              : std::vector<std::string>{"no", "cancelled"}))
            << "answered once, the answer before its own callback";
        EXPECT_TRUE(asked->IsDeleted());
    }
    EXPECT_THROW(GenericPopup::Confirm("", "?", std::nullopt, std::nullopt, nullptr, nullptr, nullptr,
                                       GenericPopup::PopupDesign::SetupFlow),
                 Engine::InvalidArgumentError);
}

TEST(VersionCheck, OlderThanTheMinimumForcesNewerThanItOffers) {
    using VersionCheck::UpdateType;
    struct Case {
        const char *Installed, *Minimum, *Latest;
        UpdateType Expected;
    };
    // The minimum is judged before the latest: 0.1.0 is older than both 0.2 and 0.3.1, and the
    // result is Force. A part left out counts as zero, so 0.1.0 equals 0.1 and needs nothing. An
    // empty installed version gives None even against a minimum of 9.0.
    const Case cases[] = {
        {"0.1.0", "0.2", "0.3.1", UpdateType::Force},
        {"0.1.0", "0.1", "0.1.1", UpdateType::Optional},
        {"0.1.0", "0.1.0", "0.1", UpdateType::None},
        {"1.10.0", "1.9.9", "1.10", UpdateType::None}, // compared as numbers, not as text
        {"0.1.0", "", "", UpdateType::None},
        {"0.1.0", "soon", "0.2", UpdateType::Optional}, // an unreadable bound asks nothing
        {"", "9.0", "9.0", UpdateType::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCheck::UpdateTypeFor(c.Installed, c.Minimum, c.Latest), c.Expected)
            << c.Installed << " " << c.Minimum << " " << c.Latest;
}

TEST_F(PopupFixture, AForcedUpdateHasNoWayOutAndKeepsTheLoadingIconOff) {
    using VersionCheck::ClientUpdatePopup;
    using VersionCheck::UpdateType;
    for (UpdateType type : {UpdateType::Force, UpdateType::Optional, UpdateType::None}) {
        auto screen = ClientUpdatePopup::Show(type);
        for (int i = 0; i < 60 && !screen->GetPhysical(); ++i)
            ScreenFrame();
        // Having a physical part is not the end of loading, so the layout is inspected after a
        // second wait.
        for (int i = 0; i < 60 && screen->IsLoading(); ++i)
            ScreenFrame();
        auto* popup = screen->GetPhysical();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->GetLayout(), nullptr);
        // Only Force hides the cancel button; Optional and None both leave it active.
        EXPECT_EQ(popup->GetLayout()->CancelButton->Owner().ActiveSelf(), type != UpdateType::Force);
        EXPECT_EQ(popup->GetLayout()->Title->GetText(), "Please update");
        // The display mode is shared static state. The popup holds it at ForceOff while it stands,
        // and deleting it must restore Default, or the setting would leak into the next pass and
        // into other screens.
        EXPECT_EQ(Tech::Vexel::LoadingIcon::DisplayMode(), Tech::Vexel::LoadingIconDisplayMode::ForceOff);
        popup->Delete();
        ScreenFrame();
        EXPECT_EQ(Tech::Vexel::LoadingIcon::DisplayMode(), Tech::Vexel::LoadingIconDisplayMode::Default);
        EXPECT_FALSE(Tech::Vexel::ScreenManager::Owns(*screen));
    }
}

TEST_F(PopupFixture, UpdateOpensTheEditionsPageTheStoreOnIos) {
    using Client::BuildPlatform;
    using Client::Product;
    // Created directly and not shown, since only the address it works out is of interest here.
    auto popup = Engine::New<VersionCheck::ClientUpdatePopup>(*host);
    EXPECT_EQ(popup->DownloadAddress(BuildPlatform::Android, Product::WrenfoldWorld),
              "https://wrenfold.app/download/home");
    EXPECT_EQ(popup->DownloadAddress(BuildPlatform::Linux, Product::WrenfoldTeacherPlatform),
              "https://wrenfold.app/download/classroom");
    // Looks for the store's host name alone, so the rest of the address may change without
    // breaking the test.
    EXPECT_NE(popup->DownloadAddress(BuildPlatform::iOS, Product::WrenfoldWorld).find("apps.apple.com"),
              std::string::npos);
    // A product without a download page raises an error instead of yielding an empty address.
    EXPECT_THROW(popup->DownloadAddress(BuildPlatform::Android, Product::WrenfoldReports), std::out_of_range);
}

} // namespace
} // namespace Client::Screens::Popups
