/*
 * Tests a curve component that lays key points across its rectangle, smooths them into a Bezier
 * curve, draws that as a line and spreads the children of its Content object along it. The fixture
 * builds a curve with three key points; tests add children, then call Rebuild or PlaceObjects and
 * read back the points, times and line. Further tests move the colour split along the line, create
 * the outline copy, and check the gradient and line renderer on their own.
 */
#include "app/widgets/CurveCreator.h"
#include "app/widgets/BezierCurve.h"
#include "app/widgets/WidgetComponents.h"
#include "app/widgets/WidgetScene.h"

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILineRenderer.h"

namespace {

using namespace Client::UiExtensions;
using Client::Testing::WidgetScene;

class CurveDrawing : public WidgetScene {
protected:
    void SetUp() override {
        // The base fixture goes first because it provides the Canvas used as the parent below, and
        // components are registered before any is added.
        WidgetScene::SetUp();
        Engine::UI::RegisterComponents();
        RegisterWidgetComponents();
        CurveObject = Engine::UI::CreateUIObject("Curve", Canvas.Get());
        Engine::UI::Testing::Place(*CurveObject, {0, 0}, {300, 100});
        Curve = &CurveObject->AddComponent<CurveCreator>();
        Curve->NumPoints = 3;
        Curve->SmoothnessFactor = 0.5f;
    }
    /// A "Content" child with `count` children of its own.
    void AddContent(int count) {
        // The child must be called Content, the name under which the curve's ContentParent is set
        // up here; without this call the curve has nothing to place.
        auto content = Engine::UI::CreateUIObject("Content", CurveObject.Get());
        for (int i = 0; i < count; ++i)
            Engine::UI::CreateUIObject("Dot " + std::to_string(i), content.Get());
    }
    // As the tests read them, corner 0 is the lower left, 1 the upper left and 3 the lower right.
    glm::vec3 Corner(int i) const { return Engine::UI::RectOf(*CurveObject).GetWorldCorners()[size_t(i)]; }

    Engine::Ref<Engine::SceneObject> CurveObject;
    CurveCreator* Curve = nullptr;
};

TEST_F(CurveDrawing, KeyPointsZigZagAcrossTheRectangleAndTheChildrenSitAtEvenSteps) {
    AddContent(5);
    Curve->Rebuild();
    auto& bezier = Curve->Bezier();
    ASSERT_EQ(bezier.PointCount(), 3);
    const glm::vec3 lowerLeft = Corner(0), upperLeft = Corner(1), lowerRight = Corner(3);
    // Three key points leave two gaps, so the step is half the width: a width of 300 puts the
    // points at 0, 150 and 300 from the left edge, on the bottom, top and bottom edges.
    const float third = (lowerRight.x - lowerLeft.x) / 2;
    EXPECT_FLOAT_EQ(bezier.Point(0).Position.x, lowerLeft.x);
    EXPECT_FLOAT_EQ(bezier.Point(0).Position.y, lowerLeft.y);
    EXPECT_FLOAT_EQ(bezier.Point(1).Position.x, lowerLeft.x + third);
    EXPECT_FLOAT_EQ(bezier.Point(1).Position.y, upperLeft.y);
    EXPECT_FLOAT_EQ(bezier.Point(2).Position.x, lowerRight.x);
    EXPECT_FLOAT_EQ(bezier.Point(2).Position.y, lowerLeft.y);
    // The curve leaves every key point level: handles of length × factor / points.
    const float s = bezier.GetApproximateLength() * 0.5f / 3.0f;
    // With a smoothness of 0.5 and three points, a curve about 360 long would get handles of 360 ×
    // 0.5 / 3 = 60 to either side, with no vertical part.
    EXPECT_FLOAT_EQ(bezier.Point(1).HandleRight.x, s);
    EXPECT_FLOAT_EQ(bezier.Point(1).HandleLeft.x, -s);
    EXPECT_FLOAT_EQ(bezier.Point(1).HandleRight.y, 0);

    // Child i of n sits at i / (n - 1), so five children are a quarter apart and the last lands
    // exactly on the end.
    const float expected[] = {0, 0.25f, 0.5f, 0.75f, 1};
    auto* content = Curve->ContentParent();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Curve->Times[size_t(i)], expected[i]);
        const glm::vec3 at = bezier.GetPointAt(expected[i]);
        const glm::vec3 placed = content->Children()[size_t(i)]->GetTransform().Position();
        EXPECT_NEAR(placed.x, at.x, 1e-3f);
        EXPECT_NEAR(placed.y, at.y, 1e-3f);
    }
    // The middle child rides the crest, the ends the bottom corners.
    EXPECT_NEAR(content->Children()[2]->GetTransform().Position().y, upperLeft.y, 1e-3f);
    EXPECT_NEAR(content->Children()[4]->GetTransform().Position().x, lowerRight.x, 1e-3f);

    auto& line = Curve->LineRenderer();
    // The fixture sets neither the segment count nor the width, so 100 and 5 are the component's
    // defaults.
    EXPECT_EQ(line.PositionCount(), 100);
    EXPECT_FLOAT_EQ(line.Width(), 5);
}

TEST_F(CurveDrawing, OneChildSitsAtTheStartAndManyGrowTheTimesTenAtATime) {
    AddContent(1);
    Curve->PlaceObjects();
    // For a single child i / (n - 1) would be 0 / 0, so it has to be placed at the start instead.
    EXPECT_FLOAT_EQ(Curve->Times[0], 0);
    EXPECT_EQ(Curve->Times.size(), 10u);

    // The old Content is removed at once, so that the new object of the same name is the one
    // found.
    Engine::SceneObject::DestroyImmediate(*Curve->ContentParent());
    AddContent(25);
    Curve->PlaceObjects();
    // The array grows in blocks of ten, so 25 children need 30 entries. The steps still follow the
    // child count: 24 / 24 = 1 and 12 / 24 = 0.5.
    EXPECT_EQ(Curve->Times.size(), 30u);
    EXPECT_FLOAT_EQ(Curve->Times[24], 1);
    EXPECT_FLOAT_EQ(Curve->Times[12], 0.5f);
}

// One key point has no gap to divide the width by, so it falls back to the lower left corner. One
// segment must still give two positions, and the finite check catches any NaN or infinity from a
// zero divisor.
TEST_F(CurveDrawing, OneKeyPointAndOneSegmentStillDrawWithoutDividingByZero) {
    Curve->NumPoints = 1;
    Curve->NumLineSegments = 1;
    Curve->Rebuild();
    EXPECT_EQ(Curve->Bezier().PointCount(), 1);
    EXPECT_FLOAT_EQ(Curve->Bezier().Point(0).Position.x, Corner(0).x);
    ASSERT_EQ(Curve->LineRenderer().PositionCount(), 2);
    for (const auto& p : Curve->LineRenderer().Positions())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(CurveDrawing, TheSplitIsSharpAtItsPositionAndGlidesToAChild) {
    AddContent(5);
    Frame(); // starts the component: its gradient holds each key's colour up to the key
    Curve->Rebuild();
    Curve->SetGradientPosition(0.5f);
    const auto& gradient = Curve->LineRenderer().Gradient();
    EXPECT_EQ(gradient.GradientMode, Engine::UI::ColourGradient::Mode::Fixed);
    // The part before the split takes the secondary colour and the part after it the main one.
    EXPECT_EQ(gradient.Evaluate(0.49f), Curve->SecondaryLineColor);
    EXPECT_EQ(gradient.Evaluate(0.51f), Curve->LineColor);

    // Unlike SetGradientPosition, this leaves a short blend from 0.5 to 0.51, so 0.505 has the
    // average of both colours.
    Curve->SetGradient(0.5f);
    const auto& blended = Curve->LineRenderer().Gradient();
    EXPECT_EQ(blended.Evaluate(0.5f), Curve->SecondaryLineColor);
    EXPECT_EQ(blended.Evaluate(0.51f), Curve->LineColor);
    const auto halfway = blended.Evaluate(0.505f);
    EXPECT_NEAR(halfway.r, (Curve->SecondaryLineColor.r + Curve->LineColor.r) / 2, 1e-3f);

    // From wherever the split is, after the delay it glides to 0.1 short of the third child...
    Curve->SetEnabled(false);
    Curve->SetGradientPosition(0);
    // The third child of five sits at 0.5, so the glide aims for 0.4. It waits 1.2 s and runs for
    // 1 s: 1150 ms is still before the start, 1750 ms is on the way and 2550 ms is past the end.
    auto glide = Curve->DoLine(2, 0.1f, 1.2f, 1);
    EXPECT_EQ(Curve->GradientIndex(), 2);
    RunFor(1150);
    EXPECT_FLOAT_EQ(Curve->LineRenderer().Gradient().ColourKeys.front().Time, 0);
    RunFor(600);
    const float midway = Curve->LineRenderer().Gradient().ColourKeys.front().Time;
    // The bounds are loose, so the test holds for different easing curves as long as the split is
    // moving.
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.4f);
    // ...and then stands at the child itself.
    RunFor(800);
    EXPECT_TRUE(glide->IsDeleted());
    EXPECT_FLOAT_EQ(Curve->LineRenderer().Gradient().ColourKeys.front().Time, 0.5f);
}

TEST_F(CurveDrawing, TheOutlineIsAWiderPlainCopyDrawnBehind) {
    AddContent(3);
    Curve->Rebuild();
    Curve->CreateOutline();
    auto* outline = Curve->OutlineCurve.Get();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->IsOutlineOnly);
    EXPECT_EQ(outline->Owner().Name(), "Outline");
    EXPECT_LT(outline->Owner().SiblingIndex(), CurveObject->SiblingIndex()) << "drawn first, so behind";
    EXPECT_EQ(outline->ContentParent(), nullptr) << "the copy places nothing";
    // The outline is twice as wide as the curve's 5, so an even border shows on both sides.
    EXPECT_FLOAT_EQ(outline->LineRenderer().Width(), 10);
    EXPECT_EQ(outline->LineRenderer().Gradient().Evaluate(0.3f), Curve->OutlineColor);
    Curve->CreateOutline();
    EXPECT_EQ(Curve->OutlineCurve.Get(), outline) << "one outline only";
}

TEST(UILine, AFixedGradientSplitsTheLineExactlyAtItsKey) {
    // The split gets a vertex of its own: no quad straddles it.
    Engine::UI::ColourGradient gradient;
    gradient.GradientMode = Engine::UI::ColourGradient::Mode::Fixed;
    gradient.ColourKeys = {{0.3f, Engine::Color(1, 0, 0, 1)}, {1, Engine::Color(0, 0, 1, 1)}};
    // A fixed key's colour holds up to and including its time, so 0.3 is still red and 0.31
    // already blue. Past the last key its colour goes on, and a gradient without keys gives white.
    EXPECT_EQ(gradient.Evaluate(0), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(gradient.Evaluate(0.3f), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(gradient.Evaluate(0.31f), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(gradient.Evaluate(2), Engine::Color(0, 0, 1, 1));
    Engine::UI::ColourGradient none;
    EXPECT_EQ(none.Evaluate(0.5f), Engine::Color(1, 1, 1, 1));
}

TEST_F(CurveDrawing, TheLineIsBuiltAsQuadsThatChangeColourAtTheCut) {
    auto object = Engine::UI::CreateUIObject("Line", Canvas.Get());
    auto& line = object->AddComponent<Engine::UI::UILineRenderer>();
    line.SetPositions({{0, 0, 0}, {100, 0, 0}});
    line.SetWidth(10);
    Engine::UI::ColourGradient gradient;
    gradient.GradientMode = Engine::UI::ColourGradient::Mode::Fixed;
    gradient.ColourKeys = {{0.3f, Engine::Color(1, 0, 0, 1)}, {1, Engine::Color(0, 0, 1, 1)}};
    line.SetGradient(gradient);
    line.Rebuild();
    const auto& triangles = line.Renderer().Triangles();
    ASSERT_EQ(triangles.size(), 12u) << "two quads: up to the cut and after it";
    EXPECT_FLOAT_EQ(triangles[2].Position.x, 30);
    EXPECT_FLOAT_EQ(triangles[1].Position.y, 5) << "half the width on either side";
    EXPECT_FLOAT_EQ(triangles[0].Position.y, -5);
    EXPECT_EQ(triangles[0].Colour, (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(triangles[6].Colour, (Engine::Color32{0, 0, 255, 255}));
}

} // namespace
