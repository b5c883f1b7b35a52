/*
 * Tests how an alert is placed on a canvas so that it follows a target in the world and is held at
 * the edge when the target is outside. Canvas positions count from the centre, so 1000 x 600 runs
 * from -500 to 500 and from -300 to 300, and the projection just takes x and y, which lets
 * expected positions be worked out by hand. The fixture makes one target and two alerts, one with
 * an arrow. Tests move the target, then clamp directly or through a service, and read the alert's
 * anchored position.
 */
#include "activities/shop/alerts/ScreenClamping.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

class Stage : public Tech::Vexel::Scope {
protected:
    // Nothing to create: the fixture builds the target and the alerts itself and passes this scope
    // to them.
    void CreatePhysicals() override {}
};

/// A target standing at a world point; its arrow aims at the same point.
class Spot : public Tech::Vexel::Physical, public IIndicatable {
public:
    Spot(Engine::SceneObject& object, Tech::Vexel::Scope& scope) : Physical(object, scope, false) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    Tech::Vexel::Physical& IndicatedPhysical() override { return *this; }
    glm::vec3 IndicationGoal() const override { return At; }
    glm::vec3 ArrowGoal() const override { return At; }
    // Tests write this directly; both goals read it when asked, so a move shows at the next clamp
    // or step.
    glm::vec3 At{0};
};

/// An alert of 100 x 50 on the canvas, with or without an arrow child.
class Bubble : public Tech::Vexel::Physical, public IIndicatorBase {
public:
    Bubble(Engine::SceneObject& object, Tech::Vexel::Scope& scope, bool arrow)
        : Physical(object, scope, false) {
        _rect = &object.AddComponent<Engine::UI::RectTransform>();
        _rect->SetSizeDelta({100, 50});
        if (arrow)
            _arrow = Engine::SceneObject::Create("Arrow", &object).Get();
    }
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    Tech::Vexel::Physical& PositionedPhysical() override { return *this; }
    Engine::UI::RectTransform& Rect() override { return *_rect; }
    // Null for an alert built without an arrow, the case in which ClampStateSwitched is not
    // called.
    Engine::SceneObject* Arrow() override { return _arrow; }
    // Dereferences Target, so Target must be set before a clamper or service uses the alert; SetUp
    // does this for both alerts.
    IIndicatable& Indicatable() override { return *Target; }
    Spot* Target = nullptr;

private:
    Engine::UI::RectTransform* _rect = nullptr;
    Engine::SceneObject* _arrow = nullptr;
};

/// A canvas of 1000 x 600 on which a world point shows at its x and y.
CanvasSpace Canvas() {
    return {{1000, 600}, [](glm::vec3 point) { return glm::vec2(point.x, point.y); }};
}

class Clamping : public testing::Test {
protected:
    void SetUp() override {
        stage = Engine::New<Stage>();
        for (auto* name : {"Customer", "Bubble", "Plain"})
            objects.push_back(Engine::SceneObject::Create(name));
        spot = Engine::New<Spot>(*objects[0], *stage);
        bubble = Engine::New<Bubble>(*objects[1], *stage, true);
        plain = Engine::New<Bubble>(*objects[2], *stage, false);
        bubble->Target = plain->Target = spot.Get();
    }
    void TearDown() override {
        // The scope goes before the scene objects that its physicals stand on.
        stage->Delete();
        for (auto& object : objects)
            Engine::SceneObject::DestroyImmediate(*object);
        Engine::Testing::Frame();
    }
    Engine::Ref<Stage> stage;
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    Engine::Ref<Spot> spot;
    Engine::Ref<Bubble> bubble, plain;
};

TEST_F(Clamping, AnAlertStaysOverItsTargetOrAgainstTheNearestEdge) {
    std::vector<bool> told;
    bubble->ClampStateSwitched = [&](bool clamping) { told.push_back(clamping); };
    UIIndicatorClamper clamper(*spot, *bubble, Canvas());
    spot->At = {100, 50, 0};
    clamper.ClampToScreen();
    EXPECT_EQ(bubble->Rect().AnchoredPosition(), glm::vec2(100, 50));
    EXPECT_FALSE(clamper.ActivelyClamping());
    EXPECT_FALSE(bubble->Arrow()->ActiveSelf()) << "the target is on screen";

    // The alert's centre stops half its width short of the edge: 500 - 100 / 2 = 450. Its y is
    // within bounds and stays 0.
    spot->At = {2000, 0, 0};
    clamper.ClampToScreen();
    EXPECT_EQ(bubble->Rect().AnchoredPosition(), glm::vec2(450, 0)) << "against the right edge";
    EXPECT_TRUE(clamper.ActivelyClamping());
    ASSERT_TRUE(bubble->Arrow()->ActiveSelf());
    // The arrow points along its up axis; from (450, 0) to the goal at (2000, 0) that is straight
    // along x.
    glm::vec3 up = bubble->Arrow()->GetTransform().Up();
    EXPECT_NEAR(up.x, 1, 1e-4f) << "the arrow points right, at the target";

    spot->At = {500, 0, 0};
    clamper.ClampToScreen();
    EXPECT_TRUE(bubble->Arrow()->ActiveSelf()) << "a goal on the edge counts as off the canvas";
    EXPECT_EQ(told, (std::vector<bool>{false, true, true})) << "told at every clamp";

    std::vector<bool> plainTold;
    plain->ClampStateSwitched = [&](bool clamping) { plainTold.push_back(clamping); };
    UIIndicatorClamper noArrow(*spot, *plain, Canvas());
    // The target is still at x 500, where the alert with an arrow was told true, so the silence
    // here comes from the missing arrow and not from a lack of clamping.
    noArrow.ClampToScreen();
    EXPECT_TRUE(plainTold.empty()) << "an alert without an arrow is never told";

    // The bounds are half the canvas less half the element: 500 - 50 = 450 across and 300 - 25 =
    // 275 up and down.
    EXPECT_EQ(UIScreenClamper::Clamp({-900, -900}, {100, 50}, {1000, 600}), glm::vec2(-450, -275));
    // Wider than the canvas, the bounds cross (500 and -500): below the lower one an element
    // takes it, otherwise it takes the upper one.
    EXPECT_EQ(UIScreenClamper::Clamp({10, 10}, {2000, 50}, {1000, 600}), glm::vec2(500, 10));
    // 600 is not below the lower bound of 500, so the upper bound of -500 applies.
    EXPECT_EQ(UIScreenClamper::Clamp({600, 10}, {2000, 50}, {1000, 600}), glm::vec2(-500, 10));
}

TEST_F(Clamping, AHeldAlertKeepsOffThePanelsOverTheCanvas) {
    // A clock at the top in the middle, and two scores stacked at the top right.
    const std::vector<CanvasBox> panels{
        {{0, 260}, {250, 80}}, {{415, 262}, {190, 76}}, {{415, 180}, {190, 76}}};
    struct Case {
        glm::vec2 Clamped;
        glm::vec2 Kept;
        const char* Why;
    };
    // Boxes are a centre and a size, so the clock covers x -125 to 125 and y 220 to 300. Going
    // below puts the alert at 220 - 25 = 195, going beside it at 125 + 50 = 175. From x 100 the
    // way beside is 75 and the way down 80, so it goes beside; from x 0 down is shorter. The gap
    // between the scores is only 6 high, so the alert passes both: 142 - 25 = 117.
    const Case cases[] = {
        {{-300, 275}, {-300, 275}, "clear of every panel, it stays"},
        {{0, 275}, {0, 195}, "under the clock, it goes below it"},
        {{100, 275}, {175, 275}, "near the clock's end, it goes beside it"},
        {{450, 275}, {450, 117}, "under the scores, it goes below both, not onto the other"},
        {{450, 0}, {450, 0}, "below the scores it stays"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIScreenClamper::KeepOffPanels(c.Clamped, {100, 50}, {1000, 600}, panels), c.Kept) << c.Why;
    EXPECT_EQ(UIScreenClamper::KeepOffPanels({0, 0}, {100, 50}, {1000, 600}, {{{0, 0}, {1000, 600}}}),
              glm::vec2(0, 0))
        << "with no way off that stays on the canvas, it stays";

    auto canvas = Canvas();
    canvas.Panels = [&] { return panels; };
    // Clamping alone would hold the alert at y 275, which is under the clock; the panels then push
    // it down to 195.
    spot->At = {0, 900, 0};
    std::vector<bool> told;
    bubble->ClampStateSwitched = [&](bool clamping) { told.push_back(clamping); };
    auto service = Engine::New<UIIndicatorService>(*spot, *bubble, nullptr, nullptr, canvas);
    EXPECT_EQ(bubble->Rect().AnchoredPosition(), glm::vec2(0, 195)) << "held in below the clock";
    // One call, made while the service was constructed, since no step has run yet.
    EXPECT_EQ(told, std::vector<bool>{true});
}

TEST_F(Clamping, AServiceFollowsEveryFrameAndEndsWithItsTarget) {
    spot->At = {-100, 20, 0};
    auto service = Engine::New<UIIndicatorService>(*spot, *bubble, nullptr, nullptr, Canvas());
    EXPECT_EQ(bubble->Rect().AnchoredPosition(), glm::vec2(-100, 20)) << "placed at once";
    spot->At = {-100, 900, 0};
    // Moving the target does not move the alert by itself; the service places it again when the
    // routines are stepped.
    Tech::Flow::Transient::StepAll();
    EXPECT_EQ(bubble->Rect().AnchoredPosition(), glm::vec2(-100, 275));

    auto unclamped = Engine::New<UIIndicatorUnclampedService>(*spot, *plain, nullptr, Canvas());
    EXPECT_EQ(plain->Rect().AnchoredPosition(), glm::vec2(-100, 900)) << "followed, not clamped";

    // Both services end with the target although their alerts still exist, which leaves the plain
    // alert free for the next service.
    spot->Delete();
    EXPECT_TRUE(service->IsDeleted());
    EXPECT_TRUE(unclamped->IsDeleted());

    auto clamp = Engine::New<UIScreenClampService>(*plain, Canvas());
    // This service has no target and clamps the alert where it stands: y 900, left by the
    // unclamped service, becomes 275.
    EXPECT_EQ(plain->Rect().AnchoredPosition(), glm::vec2(-100, 275));
    plain->Delete();
    EXPECT_TRUE(clamp->IsDeleted()) << "a deleted alert ends its service";
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
