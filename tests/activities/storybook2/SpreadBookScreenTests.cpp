#include "activities/storybook2/Storybook2UI.h"

#include "ContentFixture.h"

#include "app/services/ParentDashboardModel.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/WidgetComponents.h"
#include "framework/scene/FrameSteps.h"
#include "framework/scene/Scope.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Storybook2::Storybook2SpeechBubble;
using Client::Activities::Storybook2::Storybook2UI;
using Orvane::Curriculum::Storybook::SpeechBubbleDirection;
using Tech::Vexel::Testing::Frame;

/// The book's screen and a bubble, made from the baked templates.
class Screen : public Tech::Vexel::Scope {
public:
    Engine::Ref<Storybook2UI> UI;
    Engine::Ref<Storybook2SpeechBubble> Bubble;

protected:
    void CreatePhysicals() override {
        UI = Engine::New<Storybook2UI>(*this);
        Bubble = Engine::New<Storybook2SpeechBubble>(*this);
    }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class SpreadBookScreen : public testing::Test {
protected:
    void SetUp() override {
        ActivityTests::MountContent();
        Client::Testing::RegisterEngineKinds();
        Client::UiExtensions::RegisterWidgetComponents();
        _screen = Engine::New<Screen>();
        for (int i = 0; i < 60 && _screen->IsLoading(); ++i)
            Frame();
        ASSERT_FALSE(_screen->IsLoading());
        _screen->UI->Instantiate();
        _screen->Bubble->Instantiate();
    }
    void TearDown() override {
        _screen->Delete();
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    Storybook2UI& UI() { return *_screen->UI; }
    const Storybook2UI::Layout& L() { return _screen->UI->Bound(); }

    Engine::Ref<Screen> _screen;
};

bool Active(Engine::SceneObject* object) { return object && object->ActiveSelf(); }
bool Enabled(Engine::UI::Image* image) { return image && image->Enabled(); }

// The title page covers the spread; without it a picture over both pages shows its bottom band
// and text backgrounds, while pages with their own pictures show their texts without them.
TEST_F(SpreadBookScreen, TheTitlePageAndTheSpreadShowTheirOwnParts) {
    struct Case {
        bool Title;
        bool UseSpread;
        bool SpreadPicture;
        bool Texts;
    };
    for (const auto& c : {Case{true, true, false, false}, Case{false, true, true, true},
                          Case{false, false, false, true}, Case{true, false, false, false}}) {
        UI().SetTitleEnabled(c.Title, c.UseSpread);
        const std::string where = std::to_string(c.Title) + "," + std::to_string(c.UseSpread);
        EXPECT_EQ(Active(L().TitlePageSceneNode.Get()), c.Title) << where;
        EXPECT_EQ(UI().TitleEnabled(), c.Title) << where;
        EXPECT_EQ(Active(&L().SpreadImage->Owner()), c.SpreadPicture) << where;
        EXPECT_EQ(Active(L().BottomSceneNode.Get()), c.SpreadPicture) << where;
        EXPECT_EQ(Enabled(L().LeftBottomTextBackground.Get()), c.SpreadPicture) << where;
        EXPECT_EQ(Enabled(L().RightBottomTextBackground.Get()), c.SpreadPicture) << where;
        EXPECT_EQ(Active(&L().LeftPageText->Owner()), c.Texts) << where;
        EXPECT_EQ(Active(&L().RightPageText->Owner()), c.Texts) << where;
        EXPECT_EQ(Active(L().BackgroundGO.Get()), !c.Title) << where;
    }
}

// While a page turns the turn's picture alone shows the book: every graphic of the book under it
// is left undrawn, the picture is not, and afterwards the book is drawn again as it was, a
// graphic that was already left undrawn staying so.
TEST_F(SpreadBookScreen, UnderTheTurnsPictureTheBookIsLeftUndrawnAndThenDrawnAgain) {
    auto* picture = L().PageCurlRawImage.Get();
    auto* title = L().TitlePage.Get();
    auto* spread = L().SpreadImage.Get();
    ASSERT_TRUE(picture && title && spread);
    spread->Renderer().SetCull(true);
    UI().SetBookUnderTurnShown(false);
    EXPECT_TRUE(title->Renderer().Cull());
    EXPECT_TRUE(L().LeftPageImage->Renderer().Cull());
    EXPECT_FALSE(picture->Renderer().Cull()) << "the turn's picture shows";
    EXPECT_FALSE(L().QuitButton->Owner().GetComponent<Engine::UI::Image>()->Renderer().Cull())
        << "what lies outside the book stays";
    UI().SetBookUnderTurnShown(true);
    EXPECT_FALSE(title->Renderer().Cull());
    EXPECT_FALSE(L().LeftPageImage->Renderer().Cull());
    EXPECT_TRUE(spread->Renderer().Cull()) << "left as it was";
}

// A page's lines sit in the strip at its bottom, stretched over it, or over the whole page; the
// rectangle keeps up with every move.
TEST_F(SpreadBookScreen, APagesLinesMoveBetweenTheBottomStripAndTheWholePage) {
    auto* text = L().LeftTextRect.Get();
    ASSERT_TRUE(text);
    UI().SetLeftBottomTextBackgroundEnabled(true);
    EXPECT_EQ(text->Owner().Parent(), &L().LeftBottomContainerRect->Owner());
    EXPECT_TRUE(Enabled(L().LeftBottomTextBackground.Get()));
    EXPECT_NEAR(text->GetRect().height, L().LeftBottomContainerRect->GetRect().height, 1e-3);
    UI().SetLeftBottomTextBackgroundEnabled(false);
    EXPECT_EQ(text->Owner().Parent(), &L().LeftPageRect->Owner());
    EXPECT_FALSE(Enabled(L().LeftBottomTextBackground.Get()));
    EXPECT_NEAR(text->GetRect().height, L().LeftPageRect->GetRect().height, 1e-3);
    EXPECT_GT(L().LeftPageRect->GetRect().height, 2 * L().LeftBottomContainerRect->GetRect().height);
    // The right page does the same on its own side.
    UI().SetRightBottomTextBackgroundEnabled(true);
    EXPECT_EQ(L().RightTextRect->Owner().Parent(), &L().RightBottomContainerRect->Owner());
}

// The book's text settings reach both page texts: alignment, paragraph spacing, margins and
// its style at the book's own size; a book without a known style keeps its size.
TEST_F(SpreadBookScreen, TheBooksTextSettingsReachBothPages) {
    Orvane::Curriculum::Storybook::BookData book;
    book.TargetFontSize = 26;
    book.ParagraphSpacing = 40;
    book.Margins = {4, 6, 8, 12};
    book.TextAlignment.Vertical = Orvane::Curriculum::Storybook::PageTextAlignment::Down::Top;
    book.FontIdentifier = "Storybook2";
    UI().SetupText(book);
    for (auto* text : {L().LeftPageText.Get(), L().RightPageText.Get()}) {
        EXPECT_EQ(text->VerticalAlignment(), Engine::Text::VerticalAlignment::Top);
        EXPECT_EQ(text->HorizontalAlignment(), Engine::Text::HorizontalAlignment::Center);
        EXPECT_FLOAT_EQ(text->ParagraphSpacing(), 40);
        EXPECT_EQ(text->Margins(), glm::vec4(4, 6, 8, 12));
        ASSERT_TRUE(text->Style());
        EXPECT_EQ(text->Style()->TargetFontSize, 26);
    }
    book.FontIdentifier.clear();
    book.TargetFontSize = 34;
    UI().SetupText(book);
    EXPECT_EQ(L().LeftPageText->OverrideStyleTargetFontSize, 34);
}

// A bubble's body is mirrored to point its tail each way, and its words stay upright on the
// body wherever the tail goes.
TEST_F(SpreadBookScreen, ABubblePointsEachWayWithItsWordsOnItsBody) {
    auto& bubble = *_screen->Bubble;
    bubble.SetRectTransformWidthHeight(240, 160);
    auto* body = bubble.Bound().Image->Owner().GetComponent<Engine::UI::RectTransform>();
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->GetRect().width, 240, 1e-3);
    EXPECT_NEAR(body->GetRect().height, 160, 1e-3);
    struct Case {
        SpeechBubbleDirection Direction;
        glm::vec2 Scale;
    };
    for (const auto& c :
         {Case{SpeechBubbleDirection::UpperLeft, {1, 1}}, Case{SpeechBubbleDirection::UpperRight, {-1, 1}},
          Case{SpeechBubbleDirection::LowerLeft, {1, -1}},
          Case{SpeechBubbleDirection::LowerRight, {-1, -1}}}) {
        bubble.SetDirection(c.Direction);
        const auto scale = body->GetTransform().LocalScale();
        EXPECT_EQ(glm::vec2(scale), c.Scale) << static_cast<int>(c.Direction);
        auto* words = bubble.Bound().TextRect.Get();
        EXPECT_EQ(words->GetTransform().LocalScale(), glm::vec3(1));
        // The words' middle lies on the body's side away from the tail.
        const auto wordsAt = words->GetTransform().Position();
        const auto bodyAt = body->GetTransform().Position();
        EXPECT_LT((wordsAt.y - bodyAt.y) * c.Scale.y, 0) << static_cast<int>(c.Direction);
        EXPECT_NEAR(words->GetRect().width, bubble.Bound().TextAnchor->GetRect().width, 1e-3);
    }
}

// The book made big at once: outside the parents' area the pages stay centred and the ground
// strip keeps its size; inside it the pages hang from the top and the strip reaches down to the
// screen's edge, and made small again everything comes back as it was.
TEST_F(SpreadBookScreen, TheFullScreenSwitchKeepsTheGroundStripAndComesBackAsItWas) {
    auto* bottom = L().BottomContainerRectTransform.Get();
    auto* fitter = UI().FitterRectTransform();
    ASSERT_TRUE(bottom && fitter);
    const glm::vec2 strip = bottom->SizeDelta();
    for (const bool inDashboard : {false, true}) {
        if (inDashboard)
            Client::ParentDashboardModel::Instance().SetInDashboard();
        UI().SetFullscreen(true, true, false);
        EXPECT_TRUE(UI().IsFullscreen());
        EXPECT_EQ(L().RenderTextureCanvasRectTransform->GetTransform().LocalScale(), glm::vec3(1));
        EXPECT_EQ(fitter->Pivot(), glm::vec2(0.5f, inDashboard ? 1.0f : 0.5f)) << inDashboard;
        if (!inDashboard)
            EXPECT_EQ(bottom->SizeDelta(), strip);
        EXPECT_FALSE(L().QuitButton->Owner().ActiveSelf());
        EXPECT_TRUE(L().ExitFullscreenButton->Owner().ActiveSelf());
        UI().SetFullscreen(false, true, false);
        EXPECT_FALSE(UI().IsFullscreen());
        EXPECT_EQ(fitter->Pivot(), glm::vec2(0.5f));
        EXPECT_EQ(bottom->SizeDelta(), strip) << inDashboard;
        EXPECT_TRUE(L().QuitButton->Owner().ActiveSelf());
        EXPECT_FALSE(L().ExitFullscreenButton->Owner().ActiveSelf());
    }
    Client::ParentDashboardModel::Instance().ExitDashboard();
}

} // namespace
