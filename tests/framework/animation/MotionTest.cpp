/*
 * Runs motions on a bare physical object with a fixed time step and checks where it stands after a
 * known number of frames. The fixture loads a scope that creates and places the boat, and the
 * tests start motions through RunMotion. That call already advances a motion by one step, so the
 * frame counts below are one short of the time they cover. The last test needs no scene and checks
 * the curve, ease and equality functions directly.
 */
#include "framework/animation/MotionEase.h"
#include "framework/animation/MotionGroups.h"
#include "framework/animation/MotionKinds.h"
#include "framework/animation/MotionPhysical.h"

#include "framework/flow/Flow.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace Tech::Vexel;
using namespace Tech::Vexel::Motions;
using Engine::New;
using Engine::Ref;

namespace {

constexpr double Step = 0.1;

// One tick: the engine frame sets the time, then the transient flows step, and last the objects
// waiting for deletion are freed.
void Frame() {
    Engine::Testing::Frame(Step);
    Tech::Flow::Transient::StepAll();
    Engine::Object::FreePending();
}
void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

class Boat : public MotionPhysical {
public:
    using MotionPhysical::MotionPhysical;
    std::optional<Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

class Harbour : public Scope {
public:
    Ref<Boat> TheBoat;

protected:
    // The boat is created during loading but instantiated in PostLoad, so tests must wait until
    // the harbour has loaded.
    void CreatePhysicals() override { TheBoat = New<Boat>(*this); }
    void PostLoad() override { TheBoat->Instantiate(glm::vec3(0)); }
};

class MotionTest : public testing::Test {
protected:
    void SetUp() override {
        _harbour = New<Harbour>();
        // Loading is spread over frames. The cap of five makes a stuck load fail at the assertion
        // instead of hanging.
        for (int i = 0; i < 5 && _harbour->IsLoading(); ++i)
            Frame();
        ASSERT_TRUE(_harbour->TheBoat->IsInstatiated());
        Frame(); // the frame time is Step from here on
    }
    void TearDown() override {
        _harbour->Delete();
        // Lets the deletion run through before the next test builds its own harbour.
        Frames(2);
    }
    Boat& TheBoat() { return *_harbour->TheBoat; }
    Ref<Harbour> _harbour;
};

TEST_F(MotionTest, AnEasedMoveStandsOnItsCurveAndEndsExactly) {
    auto move = New<MoveTo>(glm::vec3(8, 0, 0), 1.0f, &MotionEase::InQuad);
    auto running = TheBoat().RunMotion(move);
    EXPECT_TRUE(TheBoat().IsMotionRunning());
    Frames(4); // 0.1 s inside RunMotion, then four frames
    // Half the duration has passed, and InQuad gives 0.5 * 0.5 = 0.25 of the 8 units.
    EXPECT_NEAR(TheBoat().Position().x, 2.0f, 1e-3);
    Frames(8);
    // Exact equality holds only if the end value itself is set; a last eased step could miss it by
    // rounding or overshoot.
    EXPECT_EQ(TheBoat().Position(), glm::vec3(8, 0, 0));
    EXPECT_TRUE(running->IsDeleted());
    EXPECT_FALSE(TheBoat().IsMotionRunning());
}

TEST_F(MotionTest, ScaleIsLinearAndRotationTurnsAngleByAngle) {
    TheBoat().RunMotion(New<ScaleTo>(glm::vec3(3), 1.0f));
    Frames(4);
    // Half way from scale 1 to 3.
    EXPECT_NEAR(TheBoat().LocalScale().x, 2.0f, 1e-3);

    // The operator fixes the direction of turn. INCREMENT goes from 0 up to 180, so half way is
    // 90, while DECREMENT goes down to -180, so half way is -90.
    EXPECT_EQ(
        RotateTo::GetCustomVector3AtProgress({0, 350, 0}, {0, 10, 0}, 0.5f, RotateTo::Operator::INCREMENT),
        glm::vec3(0, 180, 0));
    EXPECT_EQ(
        RotateTo::GetCustomVector3AtProgress({0, 0, 0}, {0, 180, 0}, 0.5f, RotateTo::Operator::DECREMENT),
        glm::vec3(0, -90, 0));
    EXPECT_EQ(
        RotateTo::GetCustomVector3AtProgress({0, 0, 0}, {0, 180, 0}, 0.5f, RotateTo::Operator::INCREMENT),
        glm::vec3(0, 90, 0));

    TheBoat().GetTransform().SetEulerAngles({0, 350, 0});
    TheBoat().RunMotion(New<RotateTo>(glm::vec3(0, 10, 0), 1.0f));
    Frames(4);
    // Half way from 350 back to 10 is 180, not 0.
    EXPECT_TRUE(
        Motion::QuaternionEqual(TheBoat().Rotation(), glm::quat(glm::radians(glm::vec3(0, 180, 0))), 0.1f));
    Frames(8);
    EXPECT_TRUE(
        Motion::QuaternionEqual(TheBoat().Rotation(), glm::quat(glm::radians(glm::vec3(0, 10, 0))), 0.1f));
}

TEST_F(MotionTest, BlinkTogglesAndEndsActive) {
    auto& node = TheBoat().SceneNode();
    // The interval equals the frame step, so the node flips once a frame.
    TheBoat().RunMotion(New<Blink>(1.0f, 0.1f)); // the first toggle happens inside the call
    std::vector<bool> seen{node.ActiveSelf()};
    for (int i = 0; i < 3; ++i) {
        Frame();
        seen.push_back(node.ActiveSelf());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    Frames(10);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_FALSE(TheBoat().IsMotionRunning());
}

TEST_F(MotionTest, SequencesConsumeTheirListAndCallbacksTakeOneCallEach) {
    int called = 0;
    // The motions are taken out of this very list as they finish, so a list that has run cannot be
    // run again as it was.
    auto list = MakeMotionList({New<Callback>([&](MotionPhysical&) { ++called; }),
                                New<MoveBy>(glm::vec3(0, 0, 1), 0.2f),
                                New<Callback>([&](MotionPhysical&) { ++called; })});
    auto running = TheBoat().RunMotion(list);
    EXPECT_EQ(called, 1);        // the first callback runs inside RunMotion
    EXPECT_EQ(list->size(), 2u); // started, found done and removed in that one call
    Frames(8);
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(running->IsDeleted());
    EXPECT_EQ(TheBoat().Position(), glm::vec3(0, 0, 1));
}

TEST_F(MotionTest, AForeverMoveByMovesOnFromWhereItEnded) {
    auto forever = New<Forever>(New<MoveBy>(glm::vec3(1, 0, 0), 0.2f));
    TheBoat().RunMotion(forever);
    Frames(10);
    // The start and ten frames cover 1.1 s, about five passes of 0.2 s. A pass that began again at
    // the origin would never get beyond 1; the bound of 3 leaves room for frames spent between
    // passes.
    EXPECT_GE(TheBoat().Position().x, 3.0f);
    EXPECT_TRUE(TheBoat().IsMotionRunning());

    // A parallel lasts as long as its longest member, here the 0.5 s scaling, which the six frames
    // below outlast.
    auto parallel = New<Parallel>(MakeMotionList({New<DelayTime>(0.3f), New<ScaleTo>(glm::vec3(2), 0.5f)}));
    TheBoat().RunMotion(parallel);
    // Stopping a motion that was not started here returns false and leaves the others running.
    EXPECT_FALSE(TheBoat().StopMotion(*New<DelayTime>(1.0f)));
    EXPECT_TRUE(TheBoat().StopMotion(*forever));
    EXPECT_TRUE(forever->Coroutine.Get() == nullptr || forever->Coroutine->IsDeleted());
    Frames(6);
    EXPECT_EQ(TheBoat().LocalScale(), glm::vec3(2));
    EXPECT_FALSE(TheBoat().IsMotionRunning());
}

TEST_F(MotionTest, PausedMotionsStandStillAndStoppingAllEndsThem) {
    auto a = New<MoveTo>(glm::vec3(10, 0, 0), 1.0f);
    auto b = New<DelayTime>(5.0f);
    auto runA = TheBoat().RunMotion(a);
    auto runB = TheBoat().RunMotion(b);
    TheBoat().PauseMotion();
    // The start has already moved the boat, so the paused position is sampled rather than taken to
    // be 0.
    float x = TheBoat().Position().x;
    Frames(3);
    EXPECT_EQ(TheBoat().Position().x, x);
    TheBoat().ResumeMotion();
    Frames(2);
    EXPECT_GT(TheBoat().Position().x, x);
    TheBoat().StopAllMotions();
    EXPECT_FALSE(TheBoat().IsMotionRunning());
    EXPECT_TRUE(runA->IsDeleted());
    EXPECT_TRUE(runB->IsDeleted());
}

TEST(MotionMathTest, EqualityCurvesAndEases) {
    EXPECT_TRUE(Motion::Vector3Equal({0, 0, 0}, {0.03f, 0, 0}));
    EXPECT_FALSE(Motion::Vector3Equal({0, 0, 0}, {0.04f, 0, 0}));
    auto a = glm::quat(1, 0, 0, 0);
    // Half a degree apart: too far for the default tolerance, near enough for a tolerance of 1.
    auto b = glm::angleAxis(glm::radians(0.5f), glm::vec3(0, 1, 0));
    EXPECT_FALSE(Motion::QuaternionEqual(a, b));
    EXPECT_TRUE(Motion::QuaternionEqual(a, b, 1));

    // Three points make a quadratic curve with weights 0.25, 0.5 and 0.25: x is 0.25 * 2 = 0.5 and
    // y is 0.5 * 2 + 0.25 * 2 = 1.5.
    EXPECT_EQ(BezierCurveTo::MakeBezierCurve({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}}, 0.5f),
              glm::vec3(0.5f, 1.5f, 0));
    // The swing starts at its full height above the path, not on it. A quarter of the way along a
    // distance of 2π it is back at height 0.
    EXPECT_EQ(SwingTo::GetPositionAtProgress({0, 0, 0}, {4, 2, 0}, 1, 3, 0.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(SwingTo::GetPositionAtProgress({0, 0, 0}, {2 * 3.14159265f, 0, 0}, 1, 3, 0.25f).y, 0, 1e-5);

    struct Case {
        float (*Ease)(float);
        float At, Expected;
    };
    // The second half of an in-out ease mirrors the first: InOutCubic at 0.75 is 1 - 4 * 0.25³ =
    // 0.9375.
    for (auto [ease, t, expected] :
         {Case{MotionEase::InOutQuad, 0.5f, 0.5f}, Case{MotionEase::InOutQuad, 0.25f, 0.125f},
          Case{MotionEase::OutQuad, 0.5f, 0.75f}, Case{MotionEase::InOutCubic, 0.75f, 0.9375f},
          Case{MotionEase::OutQuart, 0.5f, 0.9375f}, Case{MotionEase::InOutQuint, 0.25f, 0.015625f},
          Case{MotionEase::OutQuint, 1.0f, 1.0f}, Case{MotionEase::InOutQuart, 0.75f, 0.96875f}})
        EXPECT_FLOAT_EQ(ease(t), expected) << t;
}

} // namespace
