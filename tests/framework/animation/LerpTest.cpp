/*
 * Tests interpolation over time by setting the shared frame time and stepping the transients by
 * hand, so the elapsed milliseconds are known exactly. Lerps report values through callbacks
 * during those steps and count as deleted once they finish, which the tests observe through the
 * references they hold. Groups and sequences build on the same steps, joining lerps side by side
 * or one after another. The callbacks write to locals of the test, so those locals must outlive
 * the running lerp.
 */
#include "framework/animation/Lerper.h"

#include <gtest/gtest.h>

using namespace Tech::Vexel::Lerps;
using Tech::Flow::Transient;
using F = Easings::Functions;

namespace {

void Frame(float ms) {
    Transient::DeltaTimeMS = ms;
    Transient::StepAll();
    // Objects deleted during the step are freed after it, once no transient is being stepped.
    Engine::Object::FreePending();
}

class LerpTest : public testing::Test {
protected:
    void TearDown() override { Transient::DeltaTimeMS = 16.666666f; }
};

TEST_F(LerpTest, ReportsEachFrameThenExactlyTheEnd) {
    std::vector<float> values;
    int completed = 0;
    // Four frames of 30 ms give 3, 6 and 9, then 120 ms passes the 100 and exactly 10 is reported,
    // not 12.
    auto lerp = Lerper::Lerp(
        0.0f, 10.0f, 100, F::Linear, [&](const float& v) { values.push_back(v); }, [&] { ++completed; });
    EXPECT_TRUE(values.empty()); // no value at creation
    for (int i = 0; i < 4; ++i)
        Frame(30);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 3, 1e-5);
    EXPECT_NEAR(values[1], 6, 1e-5);
    EXPECT_NEAR(values[2], 9, 1e-5);
    EXPECT_EQ(values[3], 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(lerp->IsDeleted());
    // The finishing step does not move the fraction, which stays at the 90 of 100 ms reached
    // before it.
    EXPECT_FLOAT_EQ(lerp->PercentageComplete(), 0.9f);
}

TEST_F(LerpTest, OvershootingCurvesStayBetweenStartAndEnd) {
    // These curves leave the range 0 to 1 on their way, yet the reported value has to stay within
    // 2 to 5.
    for (auto curve : {F::BackEaseIn, F::ElasticEaseIn, F::ElasticEaseOut, F::BackEaseOut}) {
        float low = 1e9f, high = -1e9f;
        Lerper::Lerp(2.0f, 5.0f, 1000, curve, [&](const float& v) {
            low = std::min(low, v);
            high = std::max(high, v);
        });
        // 70 frames of 16 ms make 1120 ms, so the curve is run past its 1000 ms end and the lerp
        // is over before low and high go out of scope.
        for (int i = 0; i < 70; ++i)
            Frame(16);
        EXPECT_GE(low, 2.0f) << Engine::EnumName(curve);
        EXPECT_LE(high, 5.0f) << Engine::EnumName(curve);
    }
}

TEST_F(LerpTest, CurveValues) {
    // The value 31, one past the range looped over below, must act as linear. QuadraticEaseInOut
    // at 0.25 gives 2 * 0.25 * 0.25 = 0.125.
    struct Case {
        float P;
        F Curve;
        float Expected;
    } cases[] = {
        {0.7f, F::Linear, 0.7f},
        {0.7f, static_cast<F>(31), 0.7f},
        {0.0f, F::ExponentialEaseIn, 0.0f},
        {1.0f, F::ExponentialEaseOut, 1.0f},
        {0.5f, F::QuadraticEaseInOut, 0.5f},
        {0.25f, F::QuadraticEaseInOut, 0.125f},
        {1.0f, F::BounceEaseOut, 1.0f},
        {0.0f, F::BounceEaseIn, 0.0f},
        {0.5f, F::SineEaseInOut, 0.5f},
        {1.0f, F::ElasticEaseOut, 1.0f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Easings::Interpolate(c.P, c.Curve), c.Expected, 1e-5) << Engine::EnumName(c.Curve);
    // Whatever a curve does in between, it has to start at 0 and end at 1, or a lerp would jump at
    // its ends.
    for (int f = 0; f <= 30; ++f) {
        EXPECT_NEAR(Easings::Interpolate(0, static_cast<F>(f)), 0, 1e-3) << f;
        EXPECT_NEAR(Easings::Interpolate(1, static_cast<F>(f)), 1, 1e-3) << f;
    }
}

TEST_F(LerpTest, ZeroDurationEndsOnTheFirstStep) {
    std::vector<float> values;
    Lerper::Lerp(1.0f, 4.0f, 0, F::Linear, [&](const float& v) { values.push_back(v); });
    Frame(16);
    // With no duration there is no fraction to work out: the end value is reported once and the
    // start value not at all.
    EXPECT_EQ(values, std::vector<float>{4.0f});
}

TEST_F(LerpTest, DelayEndsOnStrictlyGreaterAValueLerpOnReaching) {
    auto delay = Lerper::Delay(100);
    auto lerp = Lerper::Lerp(0.0f, 1.0f, 100);
    // After two frames exactly 100 ms have passed: enough for the lerp, which ends on reaching its
    // duration, but not for the delay, which needs more and ends at 150.
    Frame(50);
    Frame(50);
    EXPECT_TRUE(lerp->IsDeleted());
    EXPECT_FALSE(delay->IsDeleted());
    Frame(50);
    EXPECT_TRUE(delay->IsDeleted());
}

TEST_F(LerpTest, UpdateDurationKeepsTheFractionDone) {
    auto lerp = Lerper::Lerp(0.0f, 1.0f, 400, F::Linear);
    Frame(100);
    // 100 of 400 ms is a quarter done, and a quarter of 2000 ms is 500, so the value does not jump
    // when the duration changes.
    lerp->UpdateDuration(2000);
    EXPECT_FLOAT_EQ(lerp->ElapsedMs(), 500);
}

TEST_F(LerpTest, SuspendAndResumeAreIdempotent) {
    auto lerp = Lerper::Lerp(0.0f, 1.0f, 1000, F::Linear);
    Frame(100);
    lerp->Suspend();
    lerp->Suspend(); // a second suspension must not lose the running state
    Frame(100);
    // The frame that passed while suspended is not counted, then or later.
    EXPECT_FLOAT_EQ(lerp->ElapsedMs(), 100);
    lerp->Resume();
    lerp->Resume();
    Frame(100);
    // One frame after two resumes adds its 100 ms once.
    EXPECT_FLOAT_EQ(lerp->ElapsedMs(), 200);

    auto other = Lerper::Lerp(0.0f, 1.0f, 1000, F::Linear);
    other->Resume(); // without a suspension: changes nothing
    Frame(100);
    EXPECT_FLOAT_EQ(other->ElapsedMs(), 100);
}

TEST_F(LerpTest, GroupsAndSequences) {
    auto owner = Engine::New<Transient>("owner");
    // A group without members has nothing to wait for and ends on its first step.
    auto empty = Engine::New<LerpGroup>(owner.Get());
    Frame(16);
    EXPECT_TRUE(empty->IsDeleted());

    auto a = Lerper::Lerp(0.0f, 1.0f, 30, F::Linear);
    auto b = Lerper::Lerp(0.0f, 1.0f, 60, F::Linear);
    auto group = Engine::New<LerpGroup>(owner.Get(), std::vector<Ref<Lerp<>>>{a, b});
    Frame(30);
    EXPECT_FALSE(group->IsDeleted());
    Frame(30);
    // b finishes at 60 ms; one more short step lets the group notice it, whichever of the two is
    // stepped first.
    Frame(1);
    EXPECT_TRUE(group->IsDeleted());

    std::vector<float> seen;
    float position = 0;
    auto step = [&](float to) {
        // Returns a factory, not a lerp, so position is read when the sequence reaches that part:
        // the second runs from 1, where the first ended, to 3. The target is captured by value
        // because the parameter is gone by then.
        return [&, to]() -> Ref<Lerp<>> {
            return Lerper::Lerp(position, to, 20, F::Linear, [&](const float& v) { position = v; });
        };
    };
    auto sequence =
        Engine::New<LerpSequence>(owner.Get(), std::vector<LerpSequence::Factory>{step(1), step(3)});
    // Two parts of 20 ms get eight frames, which leaves room for steps spent passing from one to
    // the next.
    for (int i = 0; i < 8; ++i) {
        Frame(20);
        seen.push_back(position);
    }
    EXPECT_EQ(position, 3.0f);
    EXPECT_TRUE(sequence->IsDeleted());

    LerpSettings<float> settings{
        .Dependency = owner.Get(), .Start = 0, .End = 1, .DurationInMilliseconds = 100};
    float mid = -1;
    Lerper::Lerp(settings, [&](const float& v) { mid = v; });
    Frame(25);
    // The settings name no curve, so this pins the default: a quarter of the way in time gives
    // 0.125.
    EXPECT_NEAR(mid, Easings::QuadraticEaseInOut(0.25f), 1e-6);
    // The last lerp is just 25 of 100 ms in and its callback writes to mid; the owner it depends
    // on is deleted before mid goes.
    owner->Delete();
}

TEST_F(LerpTest, VectorsColoursAndRotations) {
    glm::vec3 last{};
    Lerper::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 100, F::Linear, [&](const glm::vec3& v) { last = v; });
    Frame(50);
    EXPECT_NEAR(last.y, 2, 1e-5);
    Engine::Color colour;
    Lerper::Lerp(Engine::Color::Black(), Engine::Color::White(), 100, F::Linear,
                 [&](const Engine::Color& c) { colour = c; });
    Frame(50);
    EXPECT_NEAR(colour.g, 0.5f, 1e-5);
    glm::vec3 arc{};
    Lerper::Slerp(nullptr, glm::vec3(1, 0, 0), glm::vec3(0, 0, 2), 100, F::Linear,
                  [&](const glm::vec3& v) { arc = v; });
    Frame(50);
    // Half way, the length lies between 1 and 2 and the direction midway between the axes, so x
    // and z are equal; a straight blend would give a length of about 1.12.
    EXPECT_NEAR(glm::length(arc), 1.5f, 1e-4);
    EXPECT_NEAR(arc.x, arc.z / 1.0f, 1e-4);
    // Takes the rotation to 110 ms, past its 100, so that it is over before arc goes out of scope.
    Frame(60);
}

} // namespace
