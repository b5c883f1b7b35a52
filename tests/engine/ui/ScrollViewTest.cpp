/*
 * Drives a vertical scroll view through queued mouse input and checks its layout, its clipping,
 * and its elastic, inertial and clamped movement. The fixture builds a window of 400 by 500 over a
 * column whose height comes from its cards, then runs one step so that sizes are known before a
 * test starts. Input goes into a queue and takes effect at the next UI step, so the tests pair
 * each gesture with steps and then read the content's anchored position. The picture test also
 * draws discs behind the canvas, so that clipped areas show a known colour.
 */
#include "UITestScene.h"

#include "engine/render/QuadBuilder.h"
#include "engine/text/FontStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"

namespace Engine::UI {
namespace {

using Testing::UIScreen;

/// A scroll view of twelve rounded cards in a column, clipped to its window, with an event
/// system to drag it.
class ScrollView : public Testing::PointerCanvas {
protected:
    // The base class goes first, because the scroll view is created under its canvas.
    void SetUp() override {
        PointerCanvas::SetUp();
        view = CreateUIObject("ScrollView", canvas.Get());
        // The window spans x 376 to 776 and y 142 to 642, so x 576 used by the drags is its
        // middle.
        Testing::Place(*view, {376, 142}, {400, 500});
        auto& frame = view->AddComponent<Image>();
        frame.SetSprite(Testing::RoundedSprite());
        frame.SetType(Image::Type::Sliced);
        frame.SetColor(Color::Hex(0xFFF4D6).WithAlpha(0.9f));
        view->AddComponent<RectMask2D>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->Horizontal = false;

        content = CreateUIObject("Content", view.Get());
        auto& rect = RectOf(*content);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        // Width 0 means as wide as the window, because the anchors stretch across it. The height
        // of 0 is a start value that the fitter replaces with the column's preferred height.
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        auto& column = content->AddComponent<VerticalLayoutGroup>();
        column.Spacing = 16;
        column.SetPadding({24, 24, 24, 24});
        column.ChildForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(&rect);

        auto rounded = Testing::RoundedSprite();
        for (int i = 0; i < 12; ++i) {
            auto card = CreateUIObject("Card", content.Get());
            // The sprite would offer its own 64; the layout element's 96 wins.
            card->AddComponent<LayoutElement>().SetPreferredHeight(96);
            auto& image = card->AddComponent<Image>();
            image.SetSprite(rounded);
            image.SetType(Image::Type::Sliced);
            image.SetColor(i % 2 ? Color::Hex(0xF29E4C) : Color::Hex(0x7CC47F));
            auto label = CreateUIObject("Label", card.Get());
            RectOf(*label).Stretch();
            auto& text = label->AddComponent<UIText>();
            text.SetText("Card " + std::to_string(i + 1));
            text.SetFontSize(40);
            text.SetAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);
            text.SetColor(Color::Hex(0x3A2A5C));
        }
        // Runs the first layout. The scroll range depends on the content's height, so dragging
        // before this step would act on a content of height 0.
        UIScreen::Step();
    }

    // Presses, moves in equal parts, one per step, and releases at the end point. Spreading the
    // way over several frames is what gives the view a speed to carry on with: 150 units in 10
    // frames are 15 per step. With frames at 0 there would be a press and a release but no moves.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        Input::QueueMouseMove(from);
        Input::QueueMouseButton(0, true, from);
        UIScreen::Step();
        for (int i = 1; i <= frames; ++i) {
            Input::QueueMouseMove(from + (to - from) * (float(i) / frames));
            UIScreen::Step();
        }
        Input::QueueMouseButton(0, false, to);
        UIScreen::Step();
    }

    // Zero means the top of the content is at the top of the window. It grows as later cards
    // scroll into view and turns negative when the content is pulled down past its top.
    float ContentY() { return RectOf(*content).AnchoredPosition().y; }

    Ref<SceneObject> view, content;
    // Points at a component of the view's object, which the Ref above keeps alive.
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, LaysTheCardsOutOnceAndClipsThemToTheWindow) {
    auto& rect = RectOf(*content);
    // 12 cards of 96, 11 gaps of 16, padding of 24 above and below.
    EXPECT_FLOAT_EQ(rect.Size().y, 12 * 96 + 11 * 16 + 48);
    auto& first = RectOf(content->Child(0));
    EXPECT_FLOAT_EQ(first.Size().x, 400 - 48);
    auto layouts = CanvasSystem::Stats().LayoutRebuilds;
    for (int i = 0; i < 5; ++i)
        UIScreen::Step();
    EXPECT_EQ(CanvasSystem::Stats().LayoutRebuilds, layouts) << "nothing changed, nothing laid out";

    // World pictures behind the canvas: a row of discs across the screen.
    auto target = New<RenderTexture>(UIScreen::Width, UIScreen::Height, 24);
    // Half the screen height as orthographic size, centred on the screen, makes one world unit one
    // pixel with the origin at the bottom left. The discs can then be placed in the same
    // coordinates as the canvas.
    CameraView camera;
    camera.target = target;
    camera.orthographic = true;
    camera.orthographicSize = UIScreen::Height / 2.0f;
    camera.position = {UIScreen::Width / 2.0f, UIScreen::Height / 2.0f, -10};
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.background = Color::Hex(0x9ED8F0);
    DrawList world;
    // A radius of 32 on a sprite of 64 rounds the square into a full circle.
    auto disc = Testing::RoundedSprite(64, 32, Color::Hex(0xE85D75));
    auto material = New<Material>("Wrenfold/Sprite");
    for (int i = 0; i < 6; ++i) {
        std::vector<DynamicVertex> vertices;
        std::vector<uint32_t> indices;
        QuadBuilder(vertices, indices, glm::mat4(1))
            .Quad(Rect(60 + i * 180.0f, 80, 150, 150), disc->UvRect(), Color::White());
        world.AddGeometry(vertices, indices, material, 0, {0, i}, nullptr, disc->GetTexture());
    }
    // The world has to be drawn before the overlays, as both go into the same target and the
    // canvas belongs on top.
    ViewRenderer::Render(camera, world);
    CanvasSystem::RenderOverlays(UIScreen::Width, UIScreen::Height, target);
    Engine::Testing::OffscreenContext::SavePng(target, "scroll-view-over-sprites");

    // Inside the window the first card shows; below the window's bottom edge, where later
    // cards lie, the disc behind shows through: the cards are clipped.
    auto card = UIScreen::Pixel(target, 430, 642 - 24 - 48);
    // The sample is halfway down the first card and 30 in from its left edge, away from the
    // centred label. The card's colour there is 0x7CC47F, with green 196 and red 124.
    EXPECT_GT(card[1], 180);
    EXPECT_LT(card[0], 160);
    // The centre column of the third disc, 20 below the window. That is 520 below the content's
    // top, inside the fifth card (472 to 568), which would show green here if it were not clipped.
    auto below = UIScreen::Pixel(target, 60 + 2 * 180 + 75, 142 - 20);
    EXPECT_GT(below[0], 200);
    EXPECT_LT(below[1], 120) << "the disc, not a clipped card";
    // x 380 lies in the padding of 24 between the window's edge and the cards, so the panel itself
    // is seen.
    auto beside = UIScreen::Pixel(target, 380, 400);
    EXPECT_GT(beside[0], 240) << "the window's rounded panel";
}

TEST_F(ScrollView, DragsFlingsAndSpringsBack) {
    // Dragging up moves the content up by as much as the pointer moved.
    Drag({576, 300}, {576, 450}, 10);
    float afterDrag = ContentY();
    EXPECT_GT(afterDrag, 100);
    // The flick keeps it moving, slower and slower, until it stops.
    for (int i = 0; i < 10; ++i)
        UIScreen::Step();
    float coasting = ContentY();
    EXPECT_GT(coasting, afterDrag);
    for (int i = 0; i < 600; ++i)
        UIScreen::Step();
    // The comparison is exact: the speed must end at zero and not merely become very small, or the
    // view would never settle.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
    // The content can move by its own height less the window's: 1376 - 500 = 876.
    float maxY = RectOf(*content).Size().y - 500;
    EXPECT_LE(ContentY(), maxY + 0.5f);

    // Pulled down past the top, it follows only part of the way and springs back on release.
    scroll->SetVerticalNormalizedPosition(1);
    // Normalized position 1 is the top and 0 the bottom, the reverse of the anchored position's
    // direction.
    UIScreen::Step();
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    Drag({576, 400}, {576, 250}, 10);
    // Read after the step that handles the release, so the bounds are kept wide enough for a
    // spring that has already begun.
    float pulled = ContentY();
    EXPECT_LT(pulled, -10);
    EXPECT_GT(pulled, -150) << "elastic: less than the pointer's 150";
    for (int i = 0; i < 120; ++i)
        UIScreen::Step();
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 0.01f);
}

TEST_F(ScrollView, ClampedViewsStopAtTheEdgeAndTheWheelScrolls) {
    // Clamping forbids any overshoot, and without inertia nothing moves on after the release, so
    // the position can be compared at once.
    scroll->Movement = ScrollRect::MovementType::Clamped;
    scroll->Inertia = false;
    Drag({576, 400}, {576, 250}, 5);
    EXPECT_NEAR(ContentY(), 0, 0.01f);
    // The pointer has to be over the window first, since the wheel acts on what lies under it.
    Input::QueueMouseMove({576, 400});
    Input::QueueScroll({0, -3});
    UIScreen::Step();
    // Three notches down move the content up by 60, which is 20 units a notch.
    EXPECT_NEAR(ContentY(), 60, 0.01f);
    scroll->SetVerticalNormalizedPosition(0);
    UIScreen::Step();
    EXPECT_NEAR(ContentY(), RectOf(*content).Size().y - 500, 0.5f);
}

} // namespace
} // namespace Engine::UI
