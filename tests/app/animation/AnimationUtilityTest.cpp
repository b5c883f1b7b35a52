/*
 * Exercises the animation helpers on the baked child's animator. Plain queries need only Advance,
 * which moves the animator by itself. Waits and coroutines also need the scheduler, so those tests
 * use Frame, which steps both. The waits and the coroutine belong to a shared scope, which
 * TearDown deletes so that none of them outlives its test.
 */
#include "app/animation/AnimationUtility.h"

#include "engine/animation/Fixtures.h"
#include "framework/flow/FlowTestSupport.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include "framework/flow/Flow.h"

#include <gtest/gtest.h>

namespace {

using namespace Client;
using AnimationTests::Advance;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

/// The baked child on a frame that steps the scheduler and then the animator, as the game does.
class AnimationUtilityTest : public AnimationTests::AnimationTest {
protected:
    void TearDown() override {
        // A test may have deleted the scope itself, so it is deleted here only if still alive, and
        // before the base class tears down.
        if (scope && !scope->IsDeleted())
            scope->Delete();
        scope = nullptr;
        AnimationTest::TearDown();
    }
    void Frame(Engine::Animator& animator, int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The scheduler goes first, so a coroutine sees the animator as the previous frame
            // left it; the animator then moves by a sixtieth of a second.
            FlowTest::Frame();
            Advance(animator, 1.0f / 60.0f);
        }
    }
    Engine::Ref<Tech::Flow::Transient> scope = Engine::New<Tech::Flow::Transient>("scope");
};

TEST_F(AnimationUtilityTest, AOneShotPlaysUntilItsEndAndALoopForEver) {
    auto& kid = Kid();
    AnimationUtility::Play(kid, Kid::Wave1, 0);
    Advance(kid, 0.05f);
    EXPECT_TRUE(AnimationUtility::CurrentStateIs(kid, Kid::Wave1, 0));
    EXPECT_TRUE(AnimationUtility::IsPlaying(kid, Kid::Wave1));
    EXPECT_FALSE(AnimationUtility::NextStateIs(kid, Kid::Wave1, 0));
    // Half a second beyond the clip's length makes sure the one-shot has ended.
    Advance(kid, AnimationUtility::GetAnimationLengthSeconds(kid, "Wave_1") + 0.5f);
    EXPECT_FALSE(AnimationUtility::IsPlaying(kid, Kid::Wave1));

    AnimationUtility::Play(kid, Kid::YoyoLoop, 0);
    Advance(kid, 10.0f);
    EXPECT_TRUE(AnimationUtility::IsPlaying(kid, Kid::YoyoLoop));

    // A state being faded to counts as playing while the one it leaves still plays.
    AnimationUtility::Play(kid, Kid::Point, 0, 0.5f);
    // Only 0.02 s in, the fade is still under way, so Point is the next state and not yet the
    // current one.
    Advance(kid, 0.02f);
    EXPECT_TRUE(AnimationUtility::NextStateIs(kid, Kid::Point, 0));
    EXPECT_TRUE(AnimationUtility::IsPlaying(kid, Kid::Point));
}

TEST_F(AnimationUtilityTest, PlayOnAnInactiveObjectChangesNothing) {
    auto& kid = Kid();
    kid.Owner().SetActive(false);
    // A Play on an inactive object is dropped, not kept for later: after reactivation the animator
    // is still in Default.
    AnimationUtility::Play(kid, Kid::Dance, 0);
    kid.Owner().SetActive(true);
    Advance(kid, 0.05f);
    EXPECT_FALSE(AnimationUtility::CurrentStateIs(kid, Kid::Dance, 0));
    EXPECT_TRUE(AnimationUtility::CurrentStateIs(kid, ActorAnimations::Default(), 0));
}

TEST_F(AnimationUtilityTest, LengthsAreSecondsOrWholeMilliseconds) {
    auto& kid = Kid();
    float wave = AnimationUtility::GetAnimationLengthSeconds(kid, "Wave_1");
    // Guards the comparisons below, which would also hold if the clip were not found and both
    // lengths were 0.
    ASSERT_GT(wave, 0.0f);
    // The conversion cuts off the fraction: 1.2345 s would give 1234 ms.
    EXPECT_EQ(AnimationUtility::GetAnimationLength(kid, "Wave_1"), int(wave * 1000.0f));
    EXPECT_EQ(AnimationUtility::GetAnimationLength(kid, "No_Such_Clip"), 0);
    AnimationUtility::Play(kid, Kid::Wave1, 0);
    Advance(kid, 0.05f);
    EXPECT_FLOAT_EQ(AnimationUtility::GetCurrentClipLengthSeconds(kid), wave);
    EXPECT_EQ(AnimationUtility::GetCurrentAnimationLength(kid), int(wave * 1000.0f));
}

TEST_F(AnimationUtilityTest, TheWaitEndsWhenTheStateStopsAndNeverBeforeItsThirdStep) {
    auto& kid = Kid();
    // The state does not exist, so nothing ever plays it; the wait still lasts two steps and ends
    // on the third, which gives a freshly requested state time to begin.
    auto missing = AnimationUtility::WaitWhileAnimStateIs(kid, *scope, *Animation::FromText("No_Such_State"));
    Frame(kid, 2);
    EXPECT_FALSE(missing->IsDeleted());
    Frame(kid);
    EXPECT_TRUE(missing->IsDeleted());

    auto wave = AnimationUtility::NewAnimation(kid, *scope, Kid::Wave1);
    Frame(kid, 10);
    EXPECT_FALSE(wave->IsDeleted());
    // The clip's length in frames plus 30 to spare: a 2 s clip would get 120 + 30 = 150 frames.
    Frame(kid, int(AnimationUtility::GetAnimationLengthSeconds(kid, "Wave_1") * 60) + 30);
    EXPECT_TRUE(wave->IsDeleted());

    // The scope's end ends the wait too.
    auto loop = AnimationUtility::NewAnimation(kid, *scope, Kid::YoyoLoop);
    // No frame runs after this, so the wait has to end within the Delete call itself.
    scope->Delete();
    EXPECT_TRUE(loop->IsDeleted());
}

TEST_F(AnimationUtilityTest, TheChangeOfClipCallsBackOnce) {
    auto& kid = Kid();
    AnimationUtility::Play(kid, Kid::YoyoLoop, 0);
    Advance(kid, 0.05f);
    int calls = 0;
    Engine::Weak<Engine::Animator> weak(&kid);
    scope->NewCoroutine(
        [weak, &calls] { return AnimationUtility::TriggerUponAnimationChange(weak, [&calls] { ++calls; }); });
    // The looping clip repeats without changing, which must not count as a change.
    Frame(kid, 20);
    EXPECT_EQ(calls, 0);
    AnimationUtility::Play(kid, Kid::Wave1, 0);
    Frame(kid, 5);
    EXPECT_EQ(calls, 1);
    // A second change of clip leaves the count at 1, because the watcher ends after its first
    // call.
    AnimationUtility::Play(kid, Kid::YoyoLoop, 0);
    Frame(kid, 5);
    EXPECT_EQ(calls, 1);
}

} // namespace
