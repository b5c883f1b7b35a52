/*
 * Checks four layout helpers with real UI objects on the canvas that the WidgetScene fixture
 * supplies. The flow tests build a group through one shared helper, which forces the layout at
 * once, and then compare chip corners measured from the group's upper-left corner. The toggle,
 * popup and column tests use the fixture only for its canvas, frames and taps and build their own
 * objects. The expected values are worked out by hand from widths, spacing and margins, so
 * changing an input size means working them out again.
 */
#include "app/widgets/CustomVerticalLayout.h"
#include "app/widgets/FlowLayoutGroup.h"
#include "app/widgets/ResizablePopupProperty.h"
#include "app/widgets/TeacherDashboardToggle.h"
#include "app/widgets/WidgetScene.h"

#include "engine/core/Errors.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace {

using Client::UiExtensions::FlowLayoutGroup;
using Client::UiExtensions::TeacherDashboardToggle;
using Engine::UI::RectTransform;
using Engine::UI::Testing::Place;

// Holds the group under test and raw pointers to its children. The pointers own nothing: they stay
// valid only while the hierarchy under the group keeps the children alive.
class FlowLayout : public Client::Testing::WidgetScene {
protected:
    // Builds a group of the given width with one child for each size, then lays it out at once so
    // that a test can read positions without running a frame. Children are appended to Chips, so a
    // test that builds a second group must empty Chips first, or index 0 would still mean a child
    // of the old group.
    FlowLayoutGroup& MakeGroup(float width, const std::vector<glm::vec2>& children) {
        Group = Engine::UI::CreateUIObject("Chips", Canvas.Get());
        Place(*Group, {100, 100}, {width, 200});
        auto& flow = Group->AddComponent<FlowLayoutGroup>();
        flow.SetSpacing({10, 5});
        for (size_t i = 0; i < children.size(); ++i) {
            auto chip = Engine::UI::CreateUIObject("Chip" + std::to_string(i), Group.Get());
            Place(*chip, {0, 0}, children[i]);
            Chips.push_back(&dynamic_cast<RectTransform&>(chip->GetTransform()));
        }
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(flow.Rect());
        return flow;
    }
    /// A chip's lower-left corner relative to the group's upper-left corner.
    glm::vec2 Corner(size_t i) const {
        // Both corners go through TransformPoint, so they are compared in one common space
        // whatever the pivots are. The y difference is taken as group minus chip, which makes
        // distances down the group positive.
        auto group = dynamic_cast<RectTransform&>(Group->GetTransform()).GetRect();
        auto chip = Chips[i]->GetRect();
        glm::vec2 groupTopLeft =
            dynamic_cast<RectTransform&>(Group->GetTransform()).TransformPoint({group.x, group.YMax(), 0});
        glm::vec2 chipTopLeft = Chips[i]->TransformPoint({chip.x, chip.YMax(), 0});
        return {chipTopLeft.x - groupTopLeft.x, groupTopLeft.y - chipTopLeft.y};
    }

    Engine::Ref<Engine::SceneObject> Group;
    std::vector<RectTransform*> Chips;
};

TEST_F(FlowLayout, ChildrenFlowInRowsAtTheirOwnSizesAndTheGroupFitsItsHeight) {
    // 0 + 40 + 10 + 40 = 90, and 90 + 10 + 40 = 140 > 100: two on the first row, then a new row.
    auto& flow = MakeGroup(100, {{40, 20}, {40, 30}, {40, 20}});
    EXPECT_EQ(Corner(0), glm::vec2(0, 0));
    EXPECT_EQ(Corner(1), glm::vec2(50, 0));
    // The first row is as tall as its tallest child, 30, and the vertical spacing adds 5, so the
    // second row starts at 35.
    EXPECT_EQ(Corner(2), glm::vec2(0, 35)) << "below the taller child of the first row, 5 apart";
    EXPECT_EQ(Chips[1]->GetRect().Size(), glm::vec2(40, 30)) << "children keep their sizes";
    EXPECT_FLOAT_EQ(flow.TotalHeight(), 35);
    EXPECT_FLOAT_EQ(flow.Rect().GetRect().height, 35) << "fitted to the top of the last row";

    // The pointers are dropped before the objects they point to are destroyed; the next MakeGroup
    // fills the list again.
    Chips.clear();
    Engine::SceneObject::Destroy(*Group);
    // In a group 95 wide the second child already starts a new row (50 + 10 + 40 = 100 > 95).
    MakeGroup(95, {{40, 20}, {40, 20}});
    // The first row now holds only the child of height 20, so the second starts at 20 + 5 = 25.
    EXPECT_EQ(Corner(1), glm::vec2(0, 25));
}

TEST_F(FlowLayout, SizeRequestsCountColumnsByTheSquareRootAndAnEmptyGroupFitsItsExtras) {
    // The square root of ten is about 3.16, and the next whole number gives the four columns. The
    // children's own width of 20 plays no part in the request, and neither does the group's 400,
    // which is less than the 430 asked for.
    std::vector<glm::vec2> ten(10, glm::vec2(20, 20));
    auto& flow = MakeGroup(400, ten);
    // Cell 100 wide, spacing 10: four columns for ten children.
    EXPECT_FLOAT_EQ(flow.PreferredWidth(), 4 * 110 - 10);
    // The least width is a single cell, with no spacing.
    EXPECT_FLOAT_EQ(flow.MinWidth(), 100);

    Chips.clear();
    Engine::SceneObject::Destroy(*Group);
    auto& empty = MakeGroup(400, {});
    empty._sizeToAddToFitting = 12;
    empty._itemHeight = 30;
    // The fields are written directly, so the fit is asked for by hand. With no children the
    // height is the extra plus one item height: 12 + 30 = 42.
    empty.Recalculate();
    EXPECT_FLOAT_EQ(empty.Rect().GetRect().height, 42);
}

TEST_F(FlowLayout, AToggleFlipsOnEveryPressAndRecoloursItsGraphics) {
    auto object = Engine::UI::CreateUIObject("Filter", Canvas.Get());
    // The object covers 100 to 300 across and 100 to 180 up, so the taps at (200, 140) land in its
    // centre.
    Place(*object, {100, 100}, {200, 80});
    object->AddComponent<Engine::UI::Image>().SetSprite(Engine::UI::Testing::RoundedSprite());
    auto label = Engine::UI::CreateUIObject("Label", object.Get());
    auto& text = label->AddComponent<Engine::UI::Image>();
    auto& toggle = object->AddComponent<TeacherDashboardToggle>();
    using Client::TeacherPlatform::FontColour;
    using Client::TeacherPlatform::TeacherPlatformColours;
    // In each entry the first colour is shown while the toggle is on and the second while it is
    // off.
    toggle.SwitchableGraphics().push_back(
        {Engine::Weak<Engine::UI::Graphic>(&text), FontColour::White, FontColour::NearBlack});
    Frame();
    EXPECT_EQ(text.GetColor(), TeacherPlatformColours::GetColor(FontColour::NearBlack)) << "off at start";
    Tap({200, 140});
    EXPECT_TRUE(toggle.ToggleState());
    EXPECT_EQ(text.GetColor(), TeacherPlatformColours::GetColor(FontColour::White));
    Tap({200, 140});
    EXPECT_FALSE(toggle.ToggleState());

    // Without graphics the state is kept all the same.
    toggle.SwitchableGraphics().clear();
    toggle.SetToggleState(true);
    EXPECT_TRUE(toggle.ToggleState());
}

// The window is fitted as it will stand also while the popup grows open from nothing: only the
// scale between the window and its body counts.
TEST_F(FlowLayout, APopupGrowsWithItsBodyBetweenItsHeightAndFourTimesIt) {
    auto opening = Engine::UI::CreateUIObject("Popup", Canvas.Get());
    auto window = Engine::UI::CreateUIObject("Window", opening.Get());
    Place(*window, {300, 100}, {400, 200});
    auto body = Engine::UI::CreateUIObject("Body", window.Get());
    Place(*body, {20, 40}, {360, 120});
    auto& windowRect = dynamic_cast<RectTransform&>(window->GetTransform());
    auto& bodyRect = dynamic_cast<RectTransform&>(body->GetTransform());
    // The limits come from the window's height at construction: 200 is the least, and 4 * 200 =
    // 800 the most.
    Client::UIs::ResizablePopupProperty popup(4, bodyRect, windowRect);
    EXPECT_FLOAT_EQ(popup.MinSize, 200);
    EXPECT_FLOAT_EQ(popup.MaxSize, 800);
    // Each pair is a body height and the window height it should give. The window starts 80 taller
    // than the body (200 - 120), and that margin is kept: 300 + 80 = 380, 900 + 80 = 980 is cut to
    // 800, and 50 + 80 = 130 is raised to 200.
    const std::pair<float, float> cases[] = {{300, 380}, {900, 800}, {50, 200}};
    for (float opened : {1.0f, 0.1f})
        for (auto [bodyHeight, windowHeight] : cases) {
            // The scale is set on the parent of the window, so it shrinks window and body alike
            // and must not change the fitted height.
            opening->GetTransform().SetLocalScale(glm::vec3(opened));
            bodyRect.SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, bodyHeight);
            popup.Update(true);
            EXPECT_FLOAT_EQ(windowRect.GetRect().height, windowHeight)
                << "a body of " << bodyHeight << ", opened " << opened;
            EXPECT_EQ(windowRect.AnchoredPosition(), glm::vec2(0, 0));
        }
    opening->GetTransform().SetLocalScale(glm::vec3(1));
    bodyRect.SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, 300);
    try {
        popup.Update(false);
        ADD_FAILURE() << "a width fit is not offered";
    } catch (const Engine::NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "[ResizablePopupProperty] Width resizing has not been implemented");
    }
    // The last case left the window at 200, so 380 can only come from the call that threw: the
    // height was set before the exception.
    EXPECT_FLOAT_EQ(windowRect.GetRect().height, 380) << "the height is fitted first";
}

TEST_F(FlowLayout, AVerticalLayoutFillsItsHeightHandingTheLeftoverToTheFirstChildren) {
    auto column = Engine::UI::CreateUIObject("Column", Canvas.Get());
    Place(*column, {0, 0}, {200, 100});
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i) {
        auto row = Engine::UI::CreateUIObject("Row" + std::to_string(i), column.Get());
        rows.push_back(&dynamic_cast<RectTransform&>(row->GetTransform()));
    }
    // The fourth row is switched off and given an odd size, so that any resizing of it would show
    // at the end.
    rows[3]->Owner().SetActive(false);
    rows[3]->SetSizeDelta({7, 7});
    auto& layout = column->AddComponent<Assets::Scripts::CustomVerticalLayout>();
    auto& columnRect = dynamic_cast<RectTransform&>(column->GetTransform());
    struct Case {
        float height;
        std::vector<float> heights;
    };
    // Three active rows share the height in whole units. 100 gives 33 each with 1 left over, for
    // the first row; 101 leaves 2, for the first two rows.
    for (const Case& c : {Case{100, {34, 33, 33}}, Case{101, {34, 34, 33}}}) {
        columnRect.SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, c.height);
        layout.Layout();
        EXPECT_FLOAT_EQ(layout.ElementHeight, 33);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(layout.FinalHeights[k], c.heights[k]) << "height " << c.height << ", row " << k;
        // Positions run downwards from the top, so the second row stands at minus the first row's
        // height.
        EXPECT_FLOAT_EQ(rows[1]->AnchoredPosition().y, -c.heights[0]);
    }
    EXPECT_EQ(rows[3]->SizeDelta(), glm::vec2(7, 7)) << "an inactive child keeps its size";
    // Spacing is in screen pixels: at a scale factor of 2, 10 pixels are 5 canvas units.
    Canvas->GetComponent<Engine::UI::CanvasScaler>()->ScaleFactor = 2;
    layout.Spacing = 10;
    // The loop left the column at 101, so it is set back to 100 before the spacing is measured.
    columnRect.SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, 100);
    layout.Layout();
    // Three rows have two gaps of 5 units, which leaves 100 - 10 = 90 for the rows themselves.
    EXPECT_FLOAT_EQ(layout.TotalHeight, 90);
    EXPECT_FLOAT_EQ(rows[1]->AnchoredPosition().y, -(layout.FinalHeights[0] + 5));
}

} // namespace
