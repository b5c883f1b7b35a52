/*
 * Runs tweens on real scene objects and plain values with a clock set by hand, then checks where
 * they land and which events they raise. Frame() sets the clock, runs the two tween steps and
 * flushes destroyed objects, so a frame count turns directly into elapsed time. The test of steps
 * and time scales passes its own deltas to Step instead, and the curves are sampled without any
 * tween. Tweens live in static state that no fixture resets here, so a check that Count() is zero
 * covers the whole list.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/Enum.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {
/// One frame as the loop runs it: the update step, then the late step.
void Frame(float seconds = 1.0f / 60.0f) {
    // The steps below take no delta of their own, so the clock has to be set before them.
    Time::BeginFrame(seconds);
    Tweener::Step();
    Tweener::LateStep();
    // Flushing comes last: an object passed to Destroy before a frame is flushed only after both
    // tween steps of that frame.
    SceneManager::FlushDestroyed();
}
void Frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i)
        Frame(seconds);
}
// A linear curve makes progress equal to elapsed time over length, so expected values can be
// worked out by hand: 15 frames of 1/60 s in a 0.5 s tween is exactly half way.
TweenOptions Linear(float time, float delay = 0) {
    TweenOptions options;
    options.Time = time;
    options.Delay = delay;
    options.Ease = EaseType::Linear;
    return options;
}
} // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndLandsOnOne) {
    // Walking the enum's own members brings a newly added curve under these checks without a
    // change here.
    for (const auto& member : EnumType::Of<EaseType>().Members()) {
        auto type = static_cast<EaseType>(member.Value);
        EXPECT_EQ(Ease(type, 0), 0.0f) << member.Name;
        // Punch is an offset that swings out and returns, so it ends on 0 where the others end on
        // 1.
        EXPECT_EQ(Ease(type, 1), type == EaseType::Punch ? 0.0f : 1.0f) << member.Name;
        // Just short of the end the curve must already be near its last value; a curve that only
        // special-cases 1 would jump on its final frame.
        EXPECT_NEAR(Ease(type, 0.999f), type == EaseType::Punch ? 0.0f : 1.0f, 0.05f) << member.Name;
    }
    EXPECT_EQ(static_cast<int>(EaseType::InOutBounce), 25);
    EXPECT_FLOAT_EQ(Ease(EaseType::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Ease(EaseType::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Ease(EaseType::InOutCubic, 0.5f), 0.5f);
    // The second arc of the bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75.
    EXPECT_FLOAT_EQ(Ease(EaseType::OutBounce, 0.5f), 0.765625f);
    EXPECT_LT(Ease(EaseType::InBack, 0.2f), 0.0f); // overshoots backwards first
    EXPECT_GT(Ease(EaseType::OutElastic, 0.1f), 1.0f);
}

TEST(TweenTest, MoveLandsExactlyOnItsTargetAndRaisesItsEventsOnce) {
    auto object = SceneObject::Create("Mover");
    int completed = 0, ended = 0;
    // 1/3 and -7.1 have no exact binary form, so the exact comparison below fails if the last
    // frame leaves any rounding error.
    auto tween = Tweener::MoveTo(*object, {1.0f / 3, 2, -7.1f}, Linear(0.5f));
    tween->Completed.Add([&] { ++completed; });
    tween->Ended.Add([&] { ++ended; });
    Frames(15);
    glm::vec3 halfway = object->GetTransform().Position();
    EXPECT_NEAR(halfway.y, 1.0f, 1e-4f);
    EXPECT_FALSE(tween->IsDone());
    // 35 frames in all, five more than the tween needs, so an event raised again after the end
    // would be counted.
    Frames(20);
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(1.0f / 3, 2, -7.1f));
    EXPECT_TRUE(tween->IsCompleted());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Tweener::Count(), 0u);
}

TEST(TweenTest, DelaysWaitAndStartFromWhereTheObjectIsThen) {
    auto object = SceneObject::Create("Mover");
    bool started = false;
    auto options = Linear(0.2f, 0.5f);
    options.OnStart = [&] { started = true; };
    Tweener::MoveBy(*object, {0, 1, 0}, options);
    // 20 frames is about 0.33 s, still inside the 0.5 s delay.
    Frames(20);
    EXPECT_FALSE(started);
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0));
    // Moved during the delay: the start is read when the delay runs out, so adding (0, 1, 0) gives
    // (5, 1, 0) and not (0, 1, 0).
    object->GetTransform().SetPosition({5, 0, 0});
    Frames(30);
    EXPECT_TRUE(started);
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(5, 1, 0));
}

TEST(TweenTest, LocalAndWorldSpaces) {
    auto parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    auto child = SceneObject::Create("Child", parent.Get());
    auto local = Linear(0.1f);
    local.IsLocal = true;
    Tweener::MoveTo(*child, {1, 0, 0}, local);
    Frames(10);
    EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
    // The same numbers now name a world position; under a parent at x = 10 that is a local x of 1
    // - 10 = -9.
    Tweener::MoveTo(*child, {1, 0, 0}, Linear(0.1f));
    Frames(10);
    EXPECT_EQ(child->GetTransform().Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(-9, 0, 0));
}

TEST(TweenTest, PausingByObjectFreezesItsTweensAndItsChildrensOnRequest) {
    auto parent = SceneObject::Create("Parent");
    auto child = SceneObject::Create("Child", parent.Get());
    auto other = SceneObject::Create("Other");
    auto childTween = Tweener::ScaleTo(*child, glm::vec3(2), Linear(1));
    Tweener::ScaleTo(*other, glm::vec3(2), Linear(1));
    Tweener::Pause(*parent);
    Frames(6);
    EXPECT_GT(child->GetTransform().LocalScale().x, 1.0f); // only the parent's own tweens pause
    Tweener::Pause(*parent, true);
    glm::vec3 frozen = child->GetTransform().LocalScale();
    Frames(30);
    EXPECT_EQ(child->GetTransform().LocalScale(), frozen);
    EXPECT_TRUE(childTween->IsPaused());
    // This tween was never paused, so it has run 6 + 30 frames, 0.6 s, and the scale is 1 + 0.6.
    EXPECT_NEAR(other->GetTransform().LocalScale().x, 1.6f, 1e-3f);
    Tweener::Resume(*parent, true);
    Frames(120);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(2));
}

TEST(TweenTest, StoppingAndDestroyingEndWithoutCompleting) {
    auto object = SceneObject::Create("Mover");
    int completed = 0, ended = 0;
    auto first = Tweener::ScaleTo(*object, glm::vec3(3), Linear(1));
    first->Completed.Add([&] { ++completed; });
    first->Ended.Add([&] { ++ended; });
    Frames(3);
    Tweener::Stop(*object);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(object->GetTransform().LocalScale().x, 3.0f);

    Tweener::ScaleTo(*object, glm::vec3(4), Linear(1));
    // The last argument puts the end value in place on stopping; no frame runs between the start
    // and the check.
    Tweener::Stop(*object, false, true);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(4));

    auto doomed = Tweener::MoveTo(*object, {1, 1, 1}, Linear(1));
    bool doomedEnded = false;
    doomed->Ended.Add([&] { doomedEnded = true; });
    SceneObject::Destroy(*object);
    Frame();
    EXPECT_TRUE(doomedEnded);
    EXPECT_FALSE(doomed->IsCompleted());
    EXPECT_EQ(Tweener::Count(), 0u);

    // A paused tween whose object goes ends as well, and leaves the list.
    auto frozen = SceneObject::Create("Frozen");
    auto paused = Tweener::ScaleTo(*frozen, glm::vec3(2), Linear(1));
    Tweener::Pause(*frozen);
    Frame();
    SceneObject::Destroy(*frozen);
    Frame();
    EXPECT_TRUE(paused->IsDone());
    EXPECT_FALSE(paused->IsCompleted());
    EXPECT_EQ(Tweener::Count(), 0u);
}

TEST(TweenTest, ValueTweensReportEveryStepAndZeroLengthOnesFinishAtOnce) {
    std::vector<float> values;
    auto tween = Tweener::ValueTo(nullptr, 1.0f, 0.0f, Linear(0.1f), [&](float v) { values.push_back(v); });
    Frames(10);
    // 0.1 s takes six frames at 1/60 s, each of which must report a value.
    ASSERT_GE(values.size(), 6u);
    EXPECT_EQ(values.back(), 0.0f);
    // The values fall from 1 to 0, so read backwards they must be in ascending order.
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));

    Color seen;
    auto instant =
        Tweener::ValueTo(nullptr, Color(0, 0, 0), Color(1, 0.5f, 0), Linear(0), [&](Color c) { seen = c; });
    // No frame has run: a tween of zero length reports its end value and completes inside the call
    // that starts it.
    EXPECT_TRUE(instant->IsCompleted());
    EXPECT_EQ(seen, Color(1, 0.5f, 0));
}

TEST(TweenTest, RotationsTakeTheShortWayOrAddWholeTurns) {
    auto object = SceneObject::Create("Turner");
    object->GetTransform().SetEulerAngles({0, 350, 0});
    Tweener::RotateTo(*object, {0, 10, 0}, Linear(0.2f));
    // Half way along the 20 degree arc from 350 to 10 the yaw is about 0, which may read as just
    // under 360 or just over 0.
    Frames(6);
    float y = object->GetTransform().EulerAngles().y;
    EXPECT_TRUE(y > 350 || y < 10) << y; // through 0, not back through 180
    Frames(10);
    EXPECT_NEAR(object->GetTransform().EulerAngles().y, 10, 1e-3f);

    auto spinner = SceneObject::Create("Spinner");
    std::vector<float> yaw;
    auto spin = Linear(1.5f);
    // 1080 degrees in 90 frames is 12 a frame. Start and end are the same orientation, so blending
    // between the two rotations alone would show no turning.
    Tweener::RotateBy(*spinner, {0, 1080, 0}, spin);
    for (int i = 0; i < 90; ++i) {
        Frame();
        yaw.push_back(spinner->GetTransform().EulerAngles().y);
    }
    int wraps = 0;
    // With yaw rising 12 degrees a frame, a drop of more than 180 can only be the step from near
    // 360 to near 0.
    for (size_t i = 1; i < yaw.size(); ++i)
        wraps += yaw[i] < yaw[i - 1] - 180;
    EXPECT_EQ(wraps, 2); // three turns cross 360 twice before landing on the third
    Frames(5);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(glm::abs(glm::dot(spinner->GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST(TweenTest, LookPunchAndShakeEndWhereTheyShould) {
    auto object = SceneObject::Create("Looker");
    object->GetTransform().SetPosition({1, 0, 1});
    Tweener::LookTo(*object, {1, 0, 10}, Linear(0.3f));
    Frames(30);
    glm::vec3 forward = object->GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);

    auto punched = SceneObject::Create("Punched");
    Tweener::PunchScale(*punched, glm::vec3(0.3f), Linear(1));
    // The scale is back at 1 by the end, so the peak has to be caught while the frames run.
    float largest = 1;
    for (int i = 0; i < 70; ++i) {
        Frame();
        largest = std::max(largest, punched->GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.15f);
    EXPECT_EQ(punched->GetTransform().LocalScale(), glm::vec3(1));

    auto shaken = SceneObject::Create("Shaken");
    shaken->GetTransform().SetPosition({2, 2, 0});
    Tweener::ShakePosition(*shaken, {0.05f, 0.05f, 0}, Linear(0.35f));
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        Frame();
        glm::vec3 p = shaken->GetTransform().Position();
        ASSERT_LE(std::abs(p.x - 2), 0.05f);
        ASSERT_EQ(p.z, 0.0f);
        // Without this a shake that never moved the object would pass the bounds above.
        moved |= p != glm::vec3(2, 2, 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(shaken->GetTransform().Position(), glm::vec3(2, 2, 0));
}

TEST(TweenTest, StepsTimeScalesAndLateTweens) {
    auto object = SceneObject::Create("Mover");
    Ref<Tween> second;
    // The callback starts a second tween while the list is being stepped, and only on its first
    // call.
    auto first = Tweener::ValueTo(object.Get(), 0.0f, 1.0f, Linear(1), [&](float) {
        if (!second)
            second = Tweener::MoveTo(*object, {0, 1, 0}, Linear(1));
    });
    Tweener::Step(TweenStep::Update, 0.1f, 0.1f);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Elapsed(), 0.0f); // started during the pass: first advanced in the next
    Tweener::Step(TweenStep::Update, 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(second->Elapsed(), 0.1f);

    auto late = Linear(1);
    late.Step = TweenStep::Late;
    late.IgnoreTimeScale = true;
    auto lateTween = Tweener::ScaleTo(*object, glm::vec3(2), late);
    Tweener::Step(TweenStep::Update, 0.5f, 0.5f);
    EXPECT_EQ(lateTween->Elapsed(), 0.0f);
    // The first delta is scaled time and the second unscaled: with the first at zero, only a tween
    // that ignores the time scale advances.
    Tweener::Step(TweenStep::Late, 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(lateTween->Elapsed(), 0.25f);
    // 0.1 + 0.1 + 0.5 = 0.7 s of its one second has passed; the late step did not count.
    EXPECT_TRUE(first->IsDone() == false);
}

TEST(TweenTest, AThrowingCallbackEndsItsTweenOnly) {
    auto object = SceneObject::Create("Mover");
    auto bad =
        Tweener::ValueTo(nullptr, 0.0f, 1.0f, Linear(1), [](float) { throw std::runtime_error("bad"); });
    auto good = Tweener::MoveTo(*object, {1, 0, 0}, Linear(0.1f));
    // The exception leaves through Frame(), which cuts that frame short; the ten frames below
    // still give the other tween its full 0.1 s.
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_TRUE(bad->IsDone());
    EXPECT_NO_THROW(Frames(10));
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(1, 0, 0));
}

TEST(TweenTest, MoveUpdateApproachesByTheFramesShare) {
    auto object = SceneObject::Create("Pulled");
    // MoveUpdate moves the object in the call itself, so only the clock is set and no step runs.
    // The share is 0.1 / 0.4 = 0.25, and a quarter of the way to 10 is 2.5.
    Time::BeginFrame(0.1);
    Tweener::MoveUpdate(*object, {10, 0, 0}, 0.4f);
    EXPECT_NEAR(object->GetTransform().Position().x, 2.5f, 1e-5f);
    // Here the share would be 0.1 / 0.05 = 2; it is held to the whole distance, so the object
    // lands on the target and does not pass it.
    Tweener::MoveUpdate(*object, {10, 0, 0}, 0.05f);
    EXPECT_EQ(object->GetTransform().Position().x, 10.0f);
}
