/*
 * Checks components that size, place or show objects according to something else: a ratio, a
 * parent, a target, children, a sprite or product flags. Most tests fill in the component's
 * fields, call its fitting method directly and read the rectangle back; the flow layout works
 * through frames and the flag gate through activation. The order matters, since a fitting method
 * uses the fields as they stand when it is called.
 */
#include "app/widgets/ConstrainedAspectRationFitter.h"
#include "app/widgets/ContentFitter.h"
#include "app/widgets/InsideLine.h"
#include "app/widgets/LayoutGroupElement.h"
#include "app/widgets/RequireProductFlag.h"
#include "app/widgets/SizeByAspectRatio.h"
#include "app/widgets/SizeFitter.h"
#include "app/widgets/SizeSpriteByRectTransform.h"
#include "app/widgets/WidgetScene.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace {

using Client::UiExtensions::ConstrainedAspectRationFitter;
using Client::UiExtensions::LayoutGroupElement;
using Engine::UI::RectTransform;
using Engine::UI::Testing::Place;

// The cast to a reference throws when the object has a plain transform, so a wrong object fails
// here and not in a later comparison.
RectTransform& RectOf(Engine::SceneObject& object) {
    return dynamic_cast<RectTransform&>(object.GetTransform());
}

class Fitters : public Client::Testing::WidgetScene {
protected:
    // A null parent means the fixture's canvas.
    Engine::Ref<Engine::SceneObject> Make(const char* name, Engine::SceneObject* parent, glm::vec2 size) {
        auto object = Engine::UI::CreateUIObject(name, parent ? parent : Canvas.Get());
        Place(*object, {0, 0}, size);
        return object;
    }
};

TEST_F(Fitters, TheConstrainedFitterKeepsItsRatioWithinItsParentAndItsSprite) {
    using Mode = ConstrainedAspectRationFitter::Mode;
    auto wide = Make("Wide", nullptr, {300, 40});
    auto& byWidth = wide->AddComponent<ConstrainedAspectRationFitter>();
    byWidth._aspectMode = Mode::WidthControlled;
    byWidth.SetAspectRatio(2);
    // The width of 300 leads: 300 / 2 gives 150, and the height of 40 is overwritten.
    EXPECT_FLOAT_EQ(RectOf(*wide).GetRect().height, 150);

    auto parent = Make("Parent", nullptr, {400, 200});
    auto inside = Make("Inside", parent.Get(), {10, 10});
    auto& fit = inside->AddComponent<ConstrainedAspectRationFitter>();
    fit._aspectMode = Mode::FitParent;
    fit.SetAspectRatio(1);
    // The largest square inside 400 by 200 has sides of 200, so the parent's shorter side decides.
    EXPECT_EQ(RectOf(*inside).GetRect().Size(), glm::vec2(200, 200));
    // With stretched anchors a size delta is added to the parent's size, so a width of 200 in a
    // parent of 400 means a delta of -200.
    EXPECT_EQ(RectOf(*inside).AnchorMax(), glm::vec2(1, 1)) << "inside the stretched anchors";

    auto pictured = Make("Pictured", nullptr, {300, 40});
    auto& image = pictured->AddComponent<Engine::UI::Image>();
    image.SetSprite(Engine::UI::Testing::SolidSprite(Engine::Color::White(), 8));
    auto& limited = pictured->AddComponent<ConstrainedAspectRationFitter>();
    limited._restrictToSpriteSize = true;
    limited._imageComponent = Engine::Weak<Engine::UI::Image>(&image);
    limited.Fit();
    // The rectangle was 300 wide and the sprite is 8, so the width is cut to 8 and the height
    // comes down with it.
    EXPECT_FLOAT_EQ(RectOf(*pictured).GetRect().width, 8) << "no wider than the sprite";
    EXPECT_FLOAT_EQ(RectOf(*pictured).GetRect().height, 8);
}

TEST_F(Fitters, ContentAndSizeFittersFollowTheirTargetAndTheirChildren) {
    auto target = Make("Target", nullptr, {120, 60});
    auto own = Make("Own", nullptr, {10, 10});
    auto& fitter = own->AddComponent<Client::UiExtensions::ContentFitter>();
    fitter._transformToMatch = Engine::Weak<RectTransform>(&RectOf(*target));
    fitter._horizontalPadding = 8;
    fitter._matchVertical = false;
    fitter.Fit();
    // The padding is added once and not for each side: 120 + 8 = 128. The height keeps its 10
    // because vertical matching is off.
    EXPECT_EQ(RectOf(*own).SizeDelta(), glm::vec2(128, 10));
    // A stretched axis fills its parent again, whatever the target's size.
    RectOf(*own).SetAnchors({0.2f, 0}, {0.8f, 0});
    fitter.Fit();
    // The anchors at 0.2 and 0.8 are pulled out to 0 and 1, and a delta of 0 then makes the width
    // exactly the parent's.
    EXPECT_EQ(RectOf(*own).AnchorMin().x, 0);
    EXPECT_EQ(RectOf(*own).AnchorMax().x, 1);
    EXPECT_EQ(RectOf(*own).SizeDelta().x, 0);

    auto box = Make("Box", nullptr, {50, 50});
    RectOf(*box).SetLocalPosition({0, 0, 0});
    auto& sizes = box->AddComponent<Client::UiExtensions::SizeFitter>();
    sizes.Fit();
    EXPECT_EQ(RectOf(*box).SizeDelta(), glm::vec2(0, 0)) << "no children";
    auto child = Make("Child", box.Get(), {40, 20});
    RectOf(*child).SetLocalPosition({30, 0, 0});
    sizes.Fit();
    // A child 40 wide centred on x = 30 spans 10 to 50. The width of 50 is therefore measured from
    // the box's own origin; the child's width alone would give 40.
    EXPECT_EQ(RectOf(*box).SizeDelta(), glm::vec2(50, 20));
}

TEST_F(Fitters, ANestedFlowOrdersItsElementsAndHidesRowsPastItsLimit) {
    auto panel = Make("Panel", nullptr, {100, 300});
    auto& container = panel->AddComponent<LayoutGroupElement>();
    container._isContainer = true;
    container._spacing = {10, 5};
    std::vector<LayoutGroupElement*> chips;
    // The chips join with the orders 2, 2 and 1, so the expected sequence is the third, the first
    // and then the second.
    for (int order : {2, 2, 1}) {
        auto chip = Make("Chip", panel.Get(), {40, 20});
        auto& element = chip->AddComponent<LayoutGroupElement>();
        element._order = order;
        chips.push_back(&element);
    }
    Frames(2);
    ASSERT_EQ(container.Elements().size(), 3u);
    EXPECT_EQ(container.Elements()[0].Get(), chips[2]) << "a smaller order joining later goes first";
    EXPECT_EQ(container.Elements()[1].Get(), chips[0]) << "equal orders keep their joining order";
    // Two 40-wide chips with 10 between fit a 100-wide row; the third starts the next row.
    EXPECT_EQ(chips[2]->Position(), glm::vec2(0, 0));
    // The second place starts after one chip and one gap: 40 + 10 = 50.
    EXPECT_EQ(chips[0]->Position(), glm::vec2(50, 0));
    // A third chip in this row would run from 100 to 140, past the panel's 100. It drops by a row
    // and a gap, 20 + 5, and y points up, hence -25.
    EXPECT_EQ(chips[1]->Position(), glm::vec2(0, -25));
    // 20 + 5 + 20 = 45 replaces the panel's first height of 300.
    EXPECT_FLOAT_EQ(RectOf(*panel).SizeDelta().y, 45) << "two rows and the gap between them";

    // Zero is a real limit here and does not stand for unlimited rows.
    container._maxNumRows = 0;
    Frame();
    for (auto* chip : chips)
        EXPECT_FALSE(chip->IsElementActive) << "no row may show";
}

TEST_F(Fitters, AnInsideLineSitsAlongTheEdgeItNames) {
    auto parent = Make("Card", nullptr, {200, 100});
    auto line = Engine::UI::CreateUIObject("Line", parent.Get());
    auto& inside = line->AddComponent<Client::UiExtensions::InsideLine>();
    inside.Anchor = Client::UiExtensions::InsideLine::AnchorType::Top;
    inside.Height = 4;
    inside.ForceRefresh();
    auto& rect = RectOf(*line);
    // Both anchors lie at the parent's top edge and span its full width, so the line takes 200
    // from the card and 4 from its own Height.
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect.GetRect().Size(), glm::vec2(200, 4));
    EXPECT_EQ(inside.GetColor(), Client::TeacherPlatform::TeacherPlatformColours::GetColor(inside.Style));
}

} // namespace

namespace {

TEST_F(Fitters, AProductFlagGateShowsItsPartsOnlyWhenTheFlagsAllow) {
    // No account service is started here, so no flag is set.
    struct Case {
        std::vector<std::string> ifSet, ifUnset;
        bool shown;
    };
    // With no flag set, an empty gate lets its parts show, a flag that must be set keeps them
    // hidden, and a flag that must be unset lets them show.
    for (const Case& c :
         {Case{{}, {}, true}, Case{{"Shop"}, {}, false}, Case{{}, {"OrvaneMartDisabled"}, true}}) {
        auto holder = Make("Holder", nullptr, {10, 10});
        auto part = Make("Part", holder.Get(), {10, 10});
        auto bystander = Make("Bystander", holder.Get(), {10, 10});
        // The holder is switched off before the gate is added, so the gate's lists are complete
        // when activation makes it act.
        holder->SetActive(false);
        auto& gate = holder->AddComponent<Client::UiExtensions::RequireProductFlag>();
        gate._enableIfTrueFlags = c.ifSet;
        gate._enableIfFalseFlags = c.ifUnset;
        gate._objectsToEnable.emplace_back(part.Get());
        // The part starts in the opposite state to the expected one, so the check passes only if
        // the gate really switched it.
        part->SetActive(!c.shown);
        holder->SetActive(true);
        EXPECT_EQ(part->ActiveSelf(), c.shown) << c.ifSet.size() << " flags to be set";
        EXPECT_TRUE(bystander->ActiveSelf()) << "what is not listed is left alone";
        EXPECT_TRUE(holder->ActiveSelf());
        // Each case removes its own holder, so no gate is left over for the next one.
        Engine::SceneObject::Destroy(*holder);
        Frame();
    }
}

} // namespace

namespace {

TEST_F(Fitters, AspectLayoutsBlendBetweenFourThreeAndSixteenNine) {
    using Client::UiExtensions::SizeByAspectRatio;
    auto panel = Make("Panel", nullptr, {10, 10});
    auto& sized = panel->AddComponent<SizeByAspectRatio>();
    sized.FourThreeRect = {0, 10, 400, 300};
    sized.SixteenNineRect = {100, 20, 600, 300};
    // Ratios outside the two shapes are held at the nearer one: 2.0 lies above 16:9 and 1.25 below
    // 4:3. The last ratio is halfway between 1.3333 and 1.7778, so each number is the mean of the
    // two rectangles, such as (0 + 100) / 2 = 50.
    const std::pair<float, Engine::Rect> cases[] = {
        {2.0f, sized.SixteenNineRect}, {1.25f, sized.FourThreeRect}, {1.5555556f, {50, 15, 500, 300}}};
    for (auto [ratio, expected] : cases) {
        sized.UpdateSize(SizeByAspectRatio::CalculateLerp(ratio));
        auto& rect = RectOf(*panel);
        EXPECT_NEAR(rect.AnchoredPosition().x, expected.x, 1e-3) << ratio;
        EXPECT_NEAR(rect.AnchoredPosition().y, expected.y, 1e-3) << ratio;
        EXPECT_NEAR(rect.SizeDelta().x, expected.width, 1e-3) << ratio;
    }
}

TEST_F(Fitters, ASpriteFollowsItsRectangleAsASlicedSpriteAFrameLater) {
    auto parent = Make("Frame", nullptr, {300, 120});
    auto child = Make("Sprite", parent.Get(), {100, 50});
    auto& renderer = child->AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::UI::Testing::SolidSprite(Engine::Color::White(), 8));
    auto& sizer = child->AddComponent<Client::Scripts::SizeSpriteByRectTransform>();
    sizer._childRectTransform = Engine::Weak<RectTransform>(&RectOf(*child));
    sizer._parentRectTransform = Engine::Weak<RectTransform>(&RectOf(*parent));
    sizer._renderer = Engine::Weak<Engine::SpriteRenderer>(&renderer);
    sizer._scale = 0.5f;
    sizer.Resize();
    EXPECT_EQ(renderer.DrawMode(), Engine::SpriteDrawMode::Sliced) << "a simple sprite becomes sliced";
    // The first call still sees the child's 100 by 50, and half of that is 50 by 25.
    EXPECT_EQ(renderer.Size(), glm::vec2(50, 25)) << "the child's size of this frame, scaled";
    sizer.Resize();
    // Now the parent's 300 by 120 has arrived, halved to 150 by 60. A change of the parent thus
    // reaches the sprite one call late.
    EXPECT_EQ(renderer.Size(), glm::vec2(150, 60)) << "the parent's size, a frame later";
}

} // namespace
