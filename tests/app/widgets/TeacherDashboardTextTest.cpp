/*
 * Checks how a text component finds its style, turns bullet tags into markup and changes typeface
 * with the language. FontRequests serves as the probe: it shows whether a call asked for a font
 * without waiting for one to load.
 */
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/WidgetScene.h"

#include "app/localisation/LocalisationManager.h"

namespace {

using Client::Localisation::LocalisationManager;
using Client::UiExtensions::TeacherDashboardText;
using namespace Client::TeacherPlatform;
using Tech::Localisation::Language;

class StyledText : public Client::Testing::WidgetScene {
protected:
    TeacherDashboardText& MakeText() {
        auto object = Engine::UI::CreateUIObject("Text", Canvas.Get());
        return object->AddComponent<TeacherDashboardText>();
    }
};

TEST_F(StyledText, ATextWithoutANameTakesTheStyleOfItsValue) {
    auto& text = MakeText();
    Frame();
    ASSERT_NE(text.Style(), nullptr);
    // Compares addresses, so the text must point at the shared table entry and not at a copy of
    // it.
    EXPECT_EQ(text.Style(), &TeacherPlatformStyles::GetStyle(Style::GeneralHeading));
    EXPECT_EQ(text.StyleIdentifier(), "GeneralHeading");
}

TEST_F(StyledText, SettingTheHeldStyleAgainChangesNothing) {
    auto& text = MakeText();
    text.SetStyle("Title", true);
    // The count is taken after the first call, so only the second one, through the other overload,
    // is measured.
    int requests = text.FontRequests();
    text.SetStyle(TeacherPlatformStyles::GetStyle("Title"), "Title", true);
    EXPECT_EQ(text.FontRequests(), requests);
    EXPECT_FLOAT_EQ(text.FontSize(), 40);
}

TEST_F(StyledText, BulletTagsBecomeIndentedLinesWithTheBulletPicture) {
    EXPECT_EQ(TeacherDashboardText::ReplaceCustomTags("<bu>One</bu><bu>Two</bu>"),
              "<sprite index=1><voffset=-0.3em><indent=4em>One</indent></voffset>\n"
              "<sprite index=1><voffset=-0.3em><indent=4em>Two</indent></voffset>\n");
}

TEST_F(StyledText, TheLastFontAskedForWinsAndOnlyEnglishKeepsBold) {
    auto& text = MakeText();
    text.SetBold(true);
    text.SetStyle("AppBody", false);
    LocalisationManager::SetLanguage(Language::English, false);
    text.LoadStyle();
    EXPECT_TRUE(text.Bold()) << "English text may be bold";
    // No frame runs between these language changes, so the requests follow one another directly.
    // Each LoadStyle adds at least one, which gives the minimum of three below.
    LocalisationManager::SetLanguage(Language::Chinese, false);
    text.LoadStyle();
    LocalisationManager::SetLanguage(Language::Thai, false);
    text.LoadStyle();
    EXPECT_FALSE(text.Bold());
    int last = text.FontRequests();
    EXPECT_GE(last, 3);
    // Every earlier request finds itself superseded; the style holds the Thai typeface.
    EXPECT_EQ(text.Style()->Font, Utility::FontType::NotoSansThaiRegular);
    // The language is shared state and would otherwise stay Thai for the tests that follow.
    LocalisationManager::SetLanguage(Language::English, false);
}

} // namespace
