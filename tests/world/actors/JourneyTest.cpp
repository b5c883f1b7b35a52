/*
 * Sends children walking over a baked ground and checks how each journey starts, ends and reports
 * itself. A walk is asked for through the child's controller, which returns a journey; the test
 * then adds its handlers and steps frames until the journey is deleted. Success, refusal and
 * outside deletion all end in that deletion, so the handlers' flags tell them apart. Options set
 * before the call limit corners and length or end the walk early, and the walker's animation state
 * decides when it may start.
 */
#include "ActorFixture.h"

#include "world/actors/NavigationHelper.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"

#include <glm/geometric.hpp>

namespace Client::Physicals::Testing {
namespace {

using Reason = Journey::JourneyFailReason;

class JourneyTest : public ActorFixture {};

TEST_F(JourneyTest, WalksRoundAWallToTheTappedPointAndTurnsAlongTheWay) {
    // The box is 1 wide and 6 deep around the origin, so it blocks the straight line from x = -3
    // to x = 3 for z between -3 and 3.
    Ground(20, {{{0, 0.5f, 0}, {1, 1, 6}}});
    auto kid = Kid({-3, 0, 0});
    bool found = false, succeeded = false, failed = false;
    auto journey = kid->Controller().WalkToWorldPoint({3, 0, 0});
    ASSERT_TRUE(journey);
    journey->PathFound.Add([&](Journey& j) {
        auto path = Engine::New<Engine::NavMeshPath>();
        // CanDoJourney fills in the path it is given. A straight path has two corners, its start
        // and its end, so a third proves the bend; the direct line would be 6 units long.
        EXPECT_TRUE(j.CanDoJourney(*path));
        EXPECT_GT(path->Corners().size(), 2u) << "the path bends round the wall";
        EXPECT_GT(NavigationHelper::GetTotalDist(*path), 6.5f);
        found = true;
    });
    journey->JourneySucceeded.Add([&](Journey&) { succeeded = true; });
    journey->JourneyFailed.Add([&](Journey&, Reason) { failed = true; });
    EXPECT_TRUE(kid->IsMoving());
    float walkSpeedSeen = 0;
    ASSERT_TRUE(FramesUntil([&] {
        // The highest value is kept because the speed has dropped again by the time the journey is
        // deleted.
        walkSpeedSeen = std::max(walkSpeedSeen, kid->Animator()->GetFloat("WalkSpeed"));
        return journey->IsDeleted();
    }));
    EXPECT_TRUE(found);
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(kid->IsMoving());
    glm::vec3 at = kid->Position();
    // Only x and z are compared, so the height at which the child stands does not count.
    EXPECT_LT(glm::length(glm::vec2(at.x - 3, at.z)), 0.05f);
    EXPECT_GT(walkSpeedSeen, 0.5f) << "the walking speed reaches the animator";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(JourneyTest, AfterAWalkTheWalkingSpeedComesToRestAndARefusedWalkThenEnds) {
    // The walking speed eases towards the agent's; easing by a fraction a frame once left it on
    // the smallest number above zero for good, and a walk that finds no path waits for the
    // walking animation to stop before it gives up, so it never ended.
    Ground(20, {});
    auto kid = Kid({-3, 0, 0});
    auto walk = kid->Controller().WalkToWorldPoint({3, 0, 0});
    ASSERT_TRUE(walk);
    ASSERT_TRUE(FramesUntil([&] { return walk->IsDeleted(); }));
    // Compared with exactly zero, since a tiny remainder is just what this test must catch.
    EXPECT_TRUE(FramesUntil([&] { return kid->Animator()->GetFloat("WalkSpeed") == 0.0f; }))
        << "the walking speed stays at " << kid->Animator()->GetFloat("WalkSpeed");
    Journey::Options options;
    // Even a straight path has two corners, so a limit of 0 refuses every path; the target itself
    // lies on open ground.
    options.MaxCorners = 0;
    auto refused = kid->Controller().WalkToWorldPoint({-3, 0, 4}, options);
    ASSERT_TRUE(refused);
    // Stays empty if the event is not raised, which then differs from every reason.
    std::optional<Reason> failure;
    refused->JourneyFailed.Add([&](Journey&, Reason r) { failure = r; });
    EXPECT_TRUE(FramesUntil([&] { return refused->IsDeleted(); }));
    EXPECT_EQ(failure, Reason::CannotFindPath);
}

TEST_F(JourneyTest, LimitsOnLengthAndCornersRefuseThePath) {
    Ground(60, {{{0, 0.5f, 0}, {1, 1, 6}}});
    // An empty optional leaves that limit unset, so each row tries one limit alone.
    struct Case {
        const char* what;
        glm::vec3 to;
        std::optional<int> corners;
        std::optional<float> distance;
        bool succeeds;
    };
    // The length rows run along z = 5, past the wall's end at z = 3, so they are straight: from x
    // = -10 to 10.5 is 20.5 units, to 9.5 is 19.5. In the last row the path has exactly 2 corners,
    // which shows that the corner limit is inclusive.
    const Case cases[] = {
        {"20.5 units over a limit of 20", {10.5f, 0, 5}, {}, 20.0f, false},
        {"19.5 units within a limit of 20", {9.5f, 0, 5}, {}, 20.0f, true},
        {"a bend over a limit of 2 corners", {3, 0, 0}, 2, {}, false},
        {"a straight walk within 2 corners", {-3, 0, 4}, 2, {}, true},
    };
    for (const auto& c : cases) {
        auto kid = Kid({-3, 0, 0}, c.what);
        Journey::Options options;
        options.MaxCorners = c.corners;
        options.MaxDistance = c.distance;
        // Only the length rows start from x = -10; the corner rows walk from where the child was
        // made.
        if (c.distance) {
            kid->Controller().Warp({-10, 0, 5}, glm::quat(1, 0, 0, 0));
            Frame();
        }
        auto journey = kid->Controller().WalkToWorldPoint(c.to, options);
        std::optional<Reason> failure;
        bool succeeded = false;
        journey->JourneyFailed.Add([&](Journey&, Reason r) { failure = r; });
        journey->JourneySucceeded.Add([&](Journey&) { succeeded = true; });
        ASSERT_TRUE(FramesUntil([&] { return journey->IsDeleted(); })) << c.what;
        EXPECT_EQ(succeeded, c.succeeds) << c.what;
        if (!c.succeeds)
            EXPECT_EQ(failure, Reason::CannotFindPath) << c.what;
        // Removed before the next row so that one child at a time stands on the ground.
        kid->Delete();
        Frame();
    }
}

// The change from walking to running lies between 1.3 and 1.4 units. Only Best is chosen by
// distance here: an explicit Sprint stays a sprint even over 0.1 units.
TEST_F(JourneyTest, BestSpeedWalksShortHopsAndRunsLongerOnes) {
    EXPECT_EQ(Journey::AdjustJourneySpeed(JourneySpeed::Best, {0, 0, 0}, {1.3f, 0, 0}), JourneySpeed::Walk);
    EXPECT_EQ(Journey::AdjustJourneySpeed(JourneySpeed::Best, {0, 0, 0}, {1.4f, 0, 0}), JourneySpeed::Run);
    EXPECT_EQ(Journey::AdjustJourneySpeed(JourneySpeed::Sprint, {0, 0, 0}, {0.1f, 0, 0}),
              JourneySpeed::Sprint);
    Ground(20);
    auto kid = Kid({0, 0, 0});
    auto& controller = kid->Controller();
    float full = controller.DefaultSpeed;
    auto hop = controller.WalkToWorldPoint({1.3f, 0, 0});
    // The 1.3 unit hop is a walk, which goes at half the controller's default speed; the 5 unit
    // one below runs at the full speed.
    EXPECT_FLOAT_EQ(hop->MaxAgentSpeed(), full / 2);
    auto run = controller.WalkToWorldPoint({-5, 0, 0});
    EXPECT_TRUE(hop->IsDeleted()) << "a new walk replaces the last";
    EXPECT_FLOAT_EQ(run->MaxAgentSpeed(), full);
    // With the multiplier at 1.5 even a walk of 1 unit becomes a sprint, although its distance
    // alone would make it a walk.
    controller.SetSpeedMultiplier(1.5f);
    auto sprint = controller.WalkToWorldPoint({1, 0, 0});
    EXPECT_EQ(sprint->MoveType(), JourneySpeed::Sprint);
}

// Handlers can only be added once the call has returned, so an event raised inside it would go
// unheard.
TEST_F(JourneyTest, NoEventBeforeTheCallReturnsAndNoneAfterOutsideDeletion) {
    Ground(20);
    auto kid = Kid({0, 0, 0});
    int events = 0;
    auto journey = kid->Controller().WalkToWorldPoint({5, 0, 0});
    journey->PathFound.Add([&](Journey&) { ++events; });
    journey->JourneySucceeded.Add([&](Journey&) { ++events; });
    journey->JourneyFailed.Add([&](Journey&, Reason) { ++events; });
    EXPECT_EQ(events, 0);
    journey->Delete();
    // Thirty frames give a journey that was still running time to find its path, so the count of 0
    // shows that deletion silenced it.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(kid->IsMoving());
}

TEST_F(JourneyTest, ACloseEnoughTestEndsTheWalkEarly) {
    Ground(20);
    auto kid = Kid({-5, 0, 0});
    Journey::Options options;
    // Starting at x = -5, the test turns true about 3 units into a 10 unit walk.
    options.CloseEnough = [&] { return kid->Position().x > -2; };
    auto journey = kid->Controller().WalkToWorldPoint({5, 0, 0}, options);
    bool succeeded = false;
    journey->JourneySucceeded.Add([&](Journey&) { succeeded = true; });
    ASSERT_TRUE(FramesUntil([&] { return journey->IsDeleted(); }));
    EXPECT_TRUE(succeeded);
    // Leaves up to 2 units for slowing down and is still far short of the target at 5.
    EXPECT_LT(kid->Position().x, 0);
}

TEST_F(JourneyTest, AWalkWaitsForTheRestingStateBeforeItStarts) {
    Ground(20);
    auto kid = Kid({0, 0, 0});
    kid->PlayAnimation(ActorAnimations::Dialogue());
    Frame();
    auto journey = kid->Controller().WalkToWorldPoint({4, 0, 0});
    // The dialogue state holds the walk back: after twenty frames it has not started and the child
    // has not moved.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(journey->CurrentState, Journey::JourneyState::NotStarted);
    EXPECT_NEAR(kid->Position().x, 0, 0.01f);
    kid->PlayAnimation(ActorAnimations::Default());
    ASSERT_TRUE(FramesUntil([&] { return journey->IsDeleted(); }));
    EXPECT_GT(kid->Position().x, 3.9f);
}

TEST_F(JourneyTest, AWalkWhoseWalkerNeverComesToRestStartsAfterAWhile) {
    // A game may leave the child in a state that never gives way to the resting one.
    Ground(20);
    auto kid = Kid({0, 0, 0});
    kid->PlayAnimation(ActorAnimations::Dialogue());
    Frame();
    auto journey = kid->Controller().WalkToWorldPoint({4, 0, 0});
    // Default is not played here, so only the journey's own patience can start it. The 600 frames
    // must cover both the wait and the 4 unit walk.
    ASSERT_TRUE(FramesUntil([&] { return journey->IsDeleted(); }, 600)) << "the walk is not held for good";
    EXPECT_GT(kid->Position().x, 3.9f);
}

// Length is summed between neighbouring corners, so without a pair of them it must be 0.
TEST(NavigationHelperTest, APathOfOneCornerHasNoLength) {
    auto path = Engine::New<Engine::NavMeshPath>();
    EXPECT_EQ(NavigationHelper::GetTotalDist(*path), 0.0f);
}

} // namespace
} // namespace Client::Physicals::Testing
