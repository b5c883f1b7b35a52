/*
 * Checks how rectangles get their place and size, first from anchors, pivots and offsets alone,
 * then from layout groups and fitters, and last how canvas groups combine. Each test builds a
 * small tree under the canvas made by the fixture and compares it with numbers worked out by hand.
 * Anchor results are read straight after a setter, while groups and fitters are read after a UI
 * step or a forced rebuild, which is when they apply. The scene is reset after each test, so no
 * tree reaches the next one.
 */
#include "UITestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/UIText.h"

namespace Engine::UI {
namespace {

using Testing::UIScreen;

class Layouts : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
        UIScreen::Step();
    }
    void TearDown() override { SceneManager::Reset(); }
    // Gives a rectangle anchored to its parent's middle, so that the size passed in is its real
    // size until a test changes the anchors or a layout takes it over.
    Ref<SceneObject> Child(SceneObject& parent, glm::vec2 size = {100, 100}) {
        auto object = CreateUIObject("Child", &parent);
        RectOf(*object).SetSizeDelta(size);
        return object;
    }
    Ref<SceneObject> canvas;
};

TEST_F(Layouts, AnchorsPlaceAndStretchRectanglesInTheirParent) {
    auto parent = Child(*canvas, {400, 200});
    auto child = Child(*parent);
    auto& rect = RectOf(*child);
    // Anchored to the parent's top-right corner, pivot at its own top-right.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-10, -10});
    // Measured from its middle, the 400 by 200 parent has its top-right corner at (200, 100). Ten
    // units inwards from there is (190, 90).
    EXPECT_EQ(glm::vec2(rect.LocalPosition()), glm::vec2(190, 90));
    // A stretched child follows the parent's size and keeps its margins.
    auto filled = Child(*parent);
    auto& stretched = RectOf(*filled);
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetOffsetMin({8, 8});
    stretched.SetOffsetMax({-8, -8});
    // The margins of 8 on both sides take 16 off each axis: 400 - 16 = 384 and 200 - 16 = 184.
    EXPECT_EQ(stretched.Size(), glm::vec2(384, 184));
    RectOf(*parent).SetSizeDelta({600, 300});
    EXPECT_EQ(stretched.Size(), glm::vec2(584, 284));
    EXPECT_EQ(stretched.OffsetMin(), glm::vec2(8, 8));
    // The corner child stays in the corner.
    EXPECT_EQ(glm::vec2(rect.LocalPosition()), glm::vec2(290, 140));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-10, -10));
    // Inset from an edge.
    rect.SetInsetAndSizeFromParentEdge(Edge::Left, 20, 50);
    // Corner 0 is the bottom-left one, so the difference in x is the inset itself, wherever the
    // parent stands on the screen.
    EXPECT_FLOAT_EQ(rect.GetWorldCorners()[0].x - RectOf(*parent).GetWorldCorners()[0].x, 20);
    EXPECT_FLOAT_EQ(rect.Size().x, 50);
    // Moving the pivot keeps the anchored position: the rectangle moves.
    auto before = rect.GetWorldCorners()[0];
    // The pivot goes from the right edge to the left one while its point stays put, so the
    // rectangle shifts right by its width: its left edge moves from 20 to 70 inside the parent.
    rect.SetPivot({0, 1});
    EXPECT_NE(rect.GetWorldCorners()[0].x, before.x);
}

TEST_F(Layouts, APanelMadeWithoutAParentKeepsItsCornersWhenParented) {
    // A stretched panel built on its own has no size yet: what is anchored to its corners, also
    // through a bar stretched along its top, sits at its middle.
    auto panel = CreateUIObject("Panel", nullptr);
    RectOf(*panel).SetAnchors({0, 0}, {1, 1});
    RectOf(*panel).SetSizeDelta({0, 0});
    auto corner = Child(*panel, {50, 50});
    RectOf(*corner).SetAnchors({1, 0}, {1, 0});
    RectOf(*corner).SetAnchoredPosition({-40, 40});
    auto bar = Child(*panel, {0, 60});
    RectOf(*bar).SetAnchors({0, 1}, {1, 1});
    RectOf(*bar).SetPivot({0.5f, 1});
    RectOf(*bar).SetAnchoredPosition({0, 0});
    auto end = Child(*bar, {40, 40});
    RectOf(*end).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(*end).SetAnchoredPosition({30, 0});
    auto holder = Child(*canvas, {400, 200});
    // The panel takes the holder's size only now, so everything below it, including the end two
    // levels down, has to be placed again from its anchors.
    panel->SetParent(holder.Get(), false);
    EXPECT_EQ(RectOf(*panel).Size(), glm::vec2(400, 200));
    // The panel's bottom-right corner is (200, -100) from its middle, and the offset (-40, 40)
    // leads to (160, -60).
    EXPECT_EQ(glm::vec2(RectOf(*corner).LocalPosition()), glm::vec2(160, -60));
    EXPECT_EQ(glm::vec2(RectOf(*bar).LocalPosition()), glm::vec2(0, 100));
    // Local positions count from the parent's pivot, here the middle of the bar's top edge. The
    // bar's left end is at x -200, plus 30 gives -170, and the middle of its height of 60 is at y
    // -30.
    EXPECT_EQ(glm::vec2(RectOf(*end).LocalPosition()), glm::vec2(-170, -30));
    // A later change of the panel's size moves them again.
    RectOf(*holder).SetSizeDelta({600, 300});
    // With 600 by 300 the corner is (300, -150), which gives (260, -110). The bar keeps its height
    // of 60, so the end changes in x alone.
    EXPECT_EQ(glm::vec2(RectOf(*corner).LocalPosition()), glm::vec2(260, -110));
    EXPECT_EQ(glm::vec2(RectOf(*end).LocalPosition()), glm::vec2(-270, -30));
    EXPECT_EQ(RectOf(*end).AnchoredPosition(), glm::vec2(30, 0));
}

TEST_F(Layouts, HorizontalGroupsShareTheFreeSpaceByFlexibility) {
    auto row = Child(*canvas, {500, 100});
    auto& group = row->AddComponent<HorizontalLayoutGroup>();
    group.Spacing = 10;
    group.SetPadding({20, 20, 5, 5});
    // With forced expansion off, the flexible widths decide the shares, and a cell of flexibility
    // 0 stays at its preferred 60.
    group.ChildForceExpandWidth = false;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        auto cell = Child(*row);
        auto& element = cell->AddComponent<LayoutElement>();
        element.SetPreferredWidth(60);
        element.SetFlexibleWidth(i == 2 ? 2.0f : (i == 1 ? 1.0f : 0.0f));
        cells.push_back(&RectOf(*cell));
    }
    UIScreen::Step();
    // 500 - 40 padding - 20 spacing - 180 preferred = 260 free: thirds to the flexible ones.
    EXPECT_NEAR(cells[0]->Size().x, 60, 1e-3);
    EXPECT_NEAR(cells[1]->Size().x, 60 + 260 / 3.0f, 1e-3);
    EXPECT_NEAR(cells[2]->Size().x, 60 + 520 / 3.0f, 1e-3);
    EXPECT_NEAR(cells[0]->GetWorldCorners()[0].x - RectOf(*row).GetWorldCorners()[0].x, 20, 1e-3);
    // Across the row the cells fill its height less the padding: 100 - 5 - 5 = 90. The 100 they
    // were created with is overwritten.
    EXPECT_NEAR(cells[0]->Size().y, 90, 1e-3);
    // An ignored child keeps its place and size.
    cells[1]->Owner().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    UIScreen::Step();
    // Two cells and one gap remain: 500 - 40 - 10 - 120 = 330 free, and all of it goes to the last
    // cell, the one flexible cell left in the layout.
    EXPECT_NEAR(cells[2]->Size().x, 60 + 330, 1e-3);
    // A deactivated child leaves the row, and the row lays out again without being asked.
    auto layouts = CanvasSystem::Stats().LayoutRebuilds;
    cells[2]->Owner().SetActive(false);
    UIScreen::Step();
    EXPECT_GT(CanvasSystem::Stats().LayoutRebuilds, layouts);
}

TEST_F(Layouts, GridsFillFromTheirStartCornerAndFittersSizeToContent) {
    auto panel = Child(*canvas, {300, 10});
    auto& grid = panel->AddComponent<GridLayoutGroup>();
    grid.CellSize = {80, 40};
    grid.Spacing = {10, 5};
    grid.ConstraintMode = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.ConstraintCount = 3;
    grid.StartCorner = GridLayoutGroup::Corner::UpperRight;
    panel->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    // The Ref returned by Child goes away at once, so these pointers rely on the panel keeping its
    // children alive.
    for (int i = 0; i < 7; ++i)
        cells.push_back(&RectOf(*Child(*panel)));
    UIScreen::Step();
    // Seven cells in three columns need three rows, the last holding one cell. The fitter replaces
    // the panel's initial height of 10 with 130.
    EXPECT_FLOAT_EQ(RectOf(*panel).Size().y, 3 * 40 + 2 * 5);
    auto top = RectOf(*panel).GetWorldCorners()[1];
    // The first cell is in the upper right; the fourth starts the second row there.
    EXPECT_NEAR(cells[0]->GetWorldCorners()[2].y, top.y, 1e-3);
    // Starting from the upper right, a row fills leftwards, so the second cell lies to the left of
    // the first.
    EXPECT_GT(cells[0]->Position().x, cells[1]->Position().x);
    EXPECT_NEAR(cells[3]->Position().x, cells[0]->Position().x, 1e-3);
    // One row down is the cell height plus the gap, 40 + 5 = 45.
    EXPECT_NEAR(cells[3]->Position().y, cells[0]->Position().y - 45, 1e-3);
    EXPECT_EQ(cells[6]->Size(), glm::vec2(80, 40));
}

TEST_F(Layouts, AspectRatioFittersFollowTheirRule) {
    auto parent = Child(*canvas, {400, 200});
    auto child = Child(*parent, {300, 50});
    auto& fitter = child->AddComponent<AspectRatioFitter>();
    fitter.SetAspectRatio(2);
    fitter.SetMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    UIScreen::Step();
    // The width of 300 is kept and the height follows from the ratio: 300 / 2 = 150, in place of
    // the 50 it was created with.
    EXPECT_EQ(RectOf(*child).Size(), glm::vec2(300, 150));
    fitter.SetAspectRatio(1);
    fitter.SetMode(AspectRatioFitter::AspectMode::FitInParent);
    UIScreen::Step();
    // The largest square inside 400 by 200 is bound by the shorter side, hence 200.
    EXPECT_EQ(RectOf(*child).Size(), glm::vec2(200, 200));
    fitter.SetMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    UIScreen::Step();
    // Enveloping takes the smallest square that covers the parent, so here the longer side
    // decides.
    EXPECT_EQ(RectOf(*child).Size(), glm::vec2(400, 400));
    // The parent grows: the fitter follows by itself.
    RectOf(*parent).SetSizeDelta({600, 300});
    UIScreen::Step();
    EXPECT_EQ(RectOf(*child).Size(), glm::vec2(600, 600));
    // A ratio of zero has no usable height for a given width, so the setter throws instead of
    // storing it.
    EXPECT_THROW(fitter.SetAspectRatio(0), InvalidArgumentError);
}

TEST_F(Layouts, TextsAskForTheirSizeAndForcedRebuildsRunAtOnce) {
    auto column = Child(*canvas, {300, 10});
    auto& group = column->AddComponent<VerticalLayoutGroup>();
    group.ChildForceExpandHeight = false;
    column->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto label = Child(*column);
    auto& text = label->AddComponent<UIText>();
    text.SetFontSize(30);
    text.SetText("one line");
    // The rebuild starts at the column, since its height depends on the label's. No UI step runs
    // in this test, so the sizes read next come from the forced rebuild alone.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*column));
    float oneLine = RectOf(*column).Size().y;
    EXPECT_GT(oneLine, 30);
    text.SetText("a text long enough to wrap onto three lines in this narrow column");
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*column));
    // Two lines would give about twice the height of one, so a factor of 2.5 demands a third line
    // without tying the test to the font's exact line height.
    EXPECT_GT(RectOf(*column).Size().y, oneLine * 2.5f);
    EXPECT_FALSE(text.IsTextOverflowing());
}

TEST_F(Layouts, GroupsCombineAlphaAndInteractabilityUpToOneThatIgnoresTheRest) {
    auto outer = Child(*canvas, {200, 200});
    auto inner = Child(*outer, {100, 100});
    auto& image = inner->AddComponent<Image>();
    outer->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    // Alphas multiply up the tree: 0.5 * 0.5 = 0.25. No step is needed in between, as the answer
    // reflects the groups' current values.
    EXPECT_FLOAT_EQ(CanvasGroup::For(*inner).Alpha, 0.25f);
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::For(*inner).Alpha, 0.5f);
    outer->GetComponent<CanvasGroup>()->SetInteractable(false);
    // The inner group still ignores its parents, so the outer group's refusal does not reach it
    // until the flag is cleared below.
    EXPECT_TRUE(CanvasGroup::For(*inner).Interactable);
    innerGroup.SetIgnoreParentGroups(false);
    EXPECT_FALSE(CanvasGroup::For(*inner).Interactable);
    // Groups act downwards only: the canvas above the outer group keeps its interactability.
    EXPECT_TRUE(CanvasGroup::For(*outer->Parent()).Interactable);
    (void)image;
}

} // namespace
} // namespace Engine::UI
