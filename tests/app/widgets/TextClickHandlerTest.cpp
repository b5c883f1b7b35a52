/*
 * Checks how a row of links is shortened to fit its label, which link a tap reports and which
 * links open a web page. Expected widths are measured with the label itself, so no font metrics
 * are written into the tests. Taps are aimed at the laid-out characters, so a frame is run after
 * the text changes and before a point is asked for. Clicked and the list of opened addresses both
 * grow through a whole test, so later checks include the earlier taps.
 */
#include "app/widgets/TextClickHandler.h"
#include "app/widgets/WidgetScene.h"

#include "engine/platform/System.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace {

using Client::UiExtensions::TextClickHandler;

class LinkedText : public Client::Testing::WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Engine::SystemServices::Install(Engine::SystemServices::Null());
        auto object = Engine::UI::CreateUIObject("Links", Canvas.Get());
        Rect = object->GetComponent<Engine::UI::RectTransform>();
        Rect->SetSizeDelta({2000, 60});
        Text = &object->AddComponent<Engine::UI::UIText>();
        Text->SetFontSize(24);
        // Without wrapping the preferred width is that of the whole text on one line, which
        // WidthOf relies on.
        Text->SetWordWrap(false);
        Handler = &object->AddComponent<TextClickHandler>();
        Handler->OnLinkClicked.Add(Canvas.Get(), [this](int link) { Clicked.push_back(link); });
    }

    // Replaces the label's text in order to measure it, so it has to be called before the text
    // under test is set.
    float WidthOf(const std::string& text) {
        Text->SetText(text);
        return Text->GetPreferredValues().x;
    }

    /// The screen point of the middle of link `index` as the label shows it now.
    glm::vec2 PointOfLink(int index) {
        const auto& info = Text->TextInfo();
        const auto& link = info.Links.at(static_cast<size_t>(index));
        // Aims at one character in the middle of the link: for "Courses", with 7 characters, 7 / 2
        // = 3 picks the fourth. A missing link makes at() throw.
        const auto& character =
            info.Characters.at(static_cast<size_t>(link.FirstCharacterIndex + link.CharacterCount / 2));
        const glm::vec3 local{(character.Left + character.Right) / 2,
                              (character.Ascender + character.Descender) / 2, 0};
        const auto world = Rect->Owner().GetTransform().TransformPoint(local);
        return {world.x, world.y};
    }

    Engine::UI::RectTransform* Rect = nullptr;
    Engine::UI::UIText* Text = nullptr;
    TextClickHandler* Handler = nullptr;
    std::vector<int> Clicked;
};

// Ids repeat within the list, so a tapped link can be told apart only by its position.
const std::vector<std::string> Steps = {"<link=\"LevelSelect\">Courses</link> >",
                                        "<link=\"LevelSelect\">Starter Course</link> >",
                                        "<link=\"LevelLessonSelect\">Level One</link> >",
                                        "<link=\"LevelLessonSelect\">Level One, Unit Two</link>"};
const std::string Ellipsis = "... >";

TEST_F(LinkedText, TheOldestLinksGiveWayToTheEllipsisUntilTheRestFits) {
    const float full = WidthOf(Steps[0] + " " + Steps[1] + " " + Steps[2] + " " + Steps[3]);
    const float lastTwo = WidthOf(Ellipsis + " " + Steps[2] + " " + Steps[3]);
    const float lastOne = WidthOf(Ellipsis + " " + Steps[3]);
    struct Case {
        float Width;
        int Truncated;
        std::string Starts;
    };
    // Each width lies just on one side of a limit: lastTwo + 1 still holds the ellipsis and two
    // links, while lastTwo - 1 forces a third link out. When no link fits, the ellipsis stays even
    // if it is too wide itself.
    const std::vector<Case> cases = {
        {full + 4, 0, "<link=\"LevelSelect\">Courses"},
        {full - 4, 1, Ellipsis + " <link=\"LevelSelect\">Starter"},
        {lastTwo + 1, 2, Ellipsis + " <link=\"LevelLessonSelect\">Level One</link> >"},
        {lastTwo - 1, 3, Ellipsis + " <link=\"LevelLessonSelect\">Level One, Unit"},
        {lastOne - 1, 4, Ellipsis},
        {1, 4, Ellipsis},
    };
    for (const auto& c : cases) {
        Rect->SetSizeDelta({c.Width, 60});
        Handler->SetLink(Steps, Ellipsis);
        EXPECT_EQ(Handler->TruncatedLinks(), c.Truncated) << "width " << c.Width;
        EXPECT_TRUE(Text->GetText().starts_with(c.Starts)) << "width " << c.Width << ": " << Text->GetText();
        // With all four links gone the ellipsis may exceed the width, as it does at width 1, so
        // the fit is not checked.
        if (c.Truncated < 4)
            EXPECT_LE(Text->GetPreferredValues().x, c.Width) << "width " << c.Width;
    }
    Handler->ResetLink();
    EXPECT_EQ(Text->GetText(), "");
    EXPECT_EQ(Handler->TruncatedLinks(), 0);
}

TEST_F(LinkedText, ATapReportsTheLinksPlaceInTheFullListAndOpensOnlyWebPages) {
    Rect->SetSizeDelta({WidthOf(Ellipsis + " " + Steps[2] + " " + Steps[3]) + 1, 60});
    Handler->SetLink(Steps, Ellipsis);
    ASSERT_EQ(Handler->TruncatedLinks(), 2);
    Frame();
    // The first link on show is the third of the list, so with two dropped its position 0 is
    // reported as 0 + 2 = 2.
    Tap(PointOfLink(0));
    Tap(PointOfLink(1));
    EXPECT_EQ(Clicked, (std::vector<int>{2, 3}));
    EXPECT_TRUE(Engine::SystemServices::Current().OpenedUrls().empty());

    // Web links: http and https open as they are, www as https; ftp and a label that must not
    // open anything only raise the event.
    Rect->SetSizeDelta({2000, 60});
    // The second entry has spaces around it, which must be gone from the address that is opened.
    Handler->InitializeLinks("|", {"http://a.example/x", " www.b.example ", "ftp.c.example", "file:///etc"});
    Frame();
    for (int i = 0; i < 4; ++i)
        Tap(PointOfLink(i));
    Handler->OpensWebLinks = false;
    Handler->SetLinkAuto("https://d.example", true);
    Frame();
    Tap(PointOfLink(0));
    EXPECT_EQ(Engine::SystemServices::Current().OpenedUrls(),
              (std::vector<std::string>{"http://a.example/x", "https://www.b.example"}));
    // The first two entries come from the shortened row, the next four from the web row and the
    // last from the link tapped with opening turned off.
    EXPECT_EQ(Clicked, (std::vector<int>{2, 3, 0, 1, 2, 3, 0}));
}

TEST_F(LinkedText, LinkRowsAndAutoLinksAreWrittenAsMarkup) {
    Handler->InitializeLinks("/", {"one", "two"});
    EXPECT_EQ(Text->GetText(), "<link=\"0\">one</link> / <link=\"1\">two</link>");
    Handler->SetLinkAuto("whole", true);
    EXPECT_EQ(Text->GetText(), "<link=\"0\"><u>whole</u></link>");
    // Existing ids, quoted or not, are replaced by the text each link shows.
    Handler->SetLinkAuto("see <link=\"7\">here</link> and <link=x>there</link>");
    EXPECT_EQ(Text->GetText(), "see <link=\"here\">here</link> and <link=\"there\">there</link>");
}

} // namespace
