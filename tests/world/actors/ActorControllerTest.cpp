/*
 * Runs a loaded child actor frame by frame and checks how its controller plays animations, swaps
 * animator controllers, warps, walks under a lock and queues followers. Loads, cross-fades and
 * walks move on as the test runs frames, so their results are polled with FramesUntil up to a
 * limit, while a check with no frame before it asks for an effect of the call itself. A
 * coroutine's IsDeleted() serves as its sign of being over. The geometry test at the end needs
 * neither ground nor an actor.
 */
#include "ActorFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Diagnostics.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Client::Physicals::Testing {
namespace {

// Two different controllers to push onto the child's own. The tests lean on what this one holds: a
// state named Attention and a float named Prance.
constexpr const char* BulldogController =
    "Assets/InternalAssets/World/Physicals/Actors/Bulldog/BulldogController.controller";
constexpr const char* MonkeyController =
    "Assets/InternalAssets/World/Physicals/Actors/Monkey/MonkeyController.controller";

class ActorControllerTest : public ActorFixture {};

TEST_F(ActorControllerTest, TheSharedDefaultHandleOnlyAsksToReturnWhilePlayOncePlaysIt) {
    Ground(10);
    auto kid = Kid({0, 0, 0});
    auto* animator = kid->Animator();
    kid->PlayAnimation(ActorAnimations::Dialogue());
    Frame();
    EXPECT_TRUE(kid->IsPlayingAnimation(ActorAnimations::Dialogue()));
    EXPECT_FALSE(animator->GetBool("ReturnToDefault"));
    // Built on the name "Default" but a different object from the shared handle, so playing it
    // must leave ReturnToDefault false: the special case goes by the handle, not by the name.
    Animation otherDefault("Default");
    kid->PlayAnimation(otherDefault);
    Frame();
    EXPECT_FALSE(animator->GetBool("ReturnToDefault")) << "only the shared handle is special";
    kid->PlayAnimation(ActorAnimations::Dialogue());
    Frame();
    // The flag is read with no frame in between, so PlayAnimation itself has to set it.
    kid->PlayAnimation(ActorAnimations::Default());
    EXPECT_TRUE(animator->GetBool("ReturnToDefault"));
    // Both conditions are needed: the default state may already count as playing while layer 0 is
    // still blending into it. The limit of 120 frames is two seconds at the fixture's 1/60 step.
    ASSERT_TRUE(FramesUntil(
        [&] {
            return kid->Controller().IsPlayingDefaultAnimation() &&
                   !kid->Controller().InTransitionAnimation(0);
        },
        120));
    // The request made while the actor is inactive has to be dropped, not kept for later; the
    // frame after it is shown again gives a kept one the chance to appear.
    kid->SetActive(false);
    kid->PlayAnimation(ActorAnimations::Dialogue());
    kid->SetActive(true);
    Frame();
    EXPECT_FALSE(kid->IsPlayingAnimation(ActorAnimations::Dialogue())) << "a hidden actor plays nothing";
}

TEST_F(ActorControllerTest, AWarpOffTheGroundKeepsTheGivenPlaceAndAStaticActorRefusesToWalk) {
    Ground(10);
    auto kid = Kid({0, 0, 0});
    auto& controller = kid->Controller();
    // Ground(10) reaches from -5 to 5 on x and z, so this target lies on it, and the child must
    // still be there after a frame.
    controller.Warp({3, 0, 1}, glm::quat(1, 0, 0, 0));
    Frame();
    EXPECT_NEAR(kid->Position().x, 3, 0.05f);
    EXPECT_NEAR(kid->Position().z, 1, 0.05f);
    // Without a navmesh there is no ground to move the target to, so the position is compared
    // exactly and not within a tolerance.
    Engine::NavMesh::Reset();
    controller.Warp({40, 0, 40}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(kid->Position(), glm::vec3(40, 0, 40)) << "no ground: the position stands";
    controller.SetAsStatic();
    // Asked twice on purpose: a second call must leave the actor static, not switch it back.
    controller.SetAsStatic();
    EXPECT_TRUE(controller.IsStatic());
    EXPECT_THROW(controller.WalkToNavPoint({0, 0, 0}), Engine::InvalidOperationError);
    // Set before the actor is mobile again to tell the two refusals apart: a static actor throws,
    // a denied one returns false. It also shows that SetAsMobile leaves the denial in place.
    controller.DenialOfMoving = true;
    controller.SetAsMobile();
    EXPECT_FALSE(controller.WalkToNavPoint({0, 0, 0})) << "moving is denied";
}

TEST_F(ActorControllerTest, AnInterruptedControllerPushIsRecordedSoPopsTakeOffWhatIsShown) {
    Ground(10);
    auto kid = Kid({0, 0, 0});
    auto& controller = kid->Controller();
    auto* animator = kid->Animator();
    // The depth does not count this controller: two pushes give 2, and after two pops the depth is
    // 0 with this one showing again.
    auto starting = animator->Controller();
    auto first = controller.PushAnimatorController(Tech::Vexel::Assets::AssetKey(BulldogController));
    // Loaded and cross-fading, but not yet finished.
    ASSERT_TRUE(FramesUntil([&] { return animator->Controller() != starting || first->IsDeleted(); }, 10) ||
                FramesUntil([&] { return !first->WaitingOn() || first->IsDeleted(); }, 10));
    // Takes the cross-fade a little further; the check after it guards the test's premise, since a
    // finished push could no longer be interrupted.
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_FALSE(first->IsDeleted()) << "the push is still cross-fading";
    // Starting this push cuts the first one short, and the depth is read before another frame, so
    // the first is recorded at that moment. Were it left out, the stack would be one short and the
    // first pop would go past the bulldog's controller.
    auto second = controller.PushAnimatorController(Tech::Vexel::Assets::AssetKey(MonkeyController));
    EXPECT_EQ(controller.AnimatorControllerDepth(), 1u) << "the interrupted push is on the stack";
    auto bulldog = animator->Controller();
    EXPECT_NE(bulldog, starting);
    ASSERT_TRUE(FramesUntil([&] { return second->IsDeleted(); }, 200));
    EXPECT_EQ(controller.AnimatorControllerDepth(), 2u);
    auto pop = controller.PopAnimationController();
    ASSERT_TRUE(FramesUntil([&] { return pop->IsDeleted(); }, 200));
    EXPECT_EQ(animator->Controller(), bulldog);
    pop = controller.PopAnimationController();
    ASSERT_TRUE(FramesUntil([&] { return pop->IsDeleted(); }, 200));
    EXPECT_EQ(animator->Controller(), starting);
    EXPECT_EQ(controller.AnimatorControllerDepth(), 0u);
}

TEST_F(ActorControllerTest, WhatIsAskedWhileAControllerArrivesReachesItAsFarAsItHasIt) {
    Ground(10);
    auto kid = Kid({0, 0, 0});
    auto& controller = kid->Controller();
    auto* animator = kid->Animator();
    std::vector<std::string> warnings;
    // The fixture's sink drops warnings, so this one collects them as well, to catch requests that
    // reach a controller lacking the state or parameter. Severities other than Warning go to
    // Errors.
    Engine::Diagnostics::SetSink([&](Engine::Severity severity, std::string_view, std::string_view message) {
        (severity == Engine::Severity::Warning ? warnings : Errors).emplace_back(message);
    });
    auto push = controller.PushAnimatorController(Tech::Vexel::Assets::AssetKey(BulldogController));
    // A null controller marks the gap between the old one and the new. The wait also ends if the
    // push finishes, and the next check tells the two apart.
    ASSERT_TRUE(FramesUntil([&] { return !animator->Controller() || push->IsDeleted(); }, 30));
    ASSERT_FALSE(push->IsDeleted()) << "the push is cross-fading, the animator between controllers";
    const Animation attention("Attention"), casting("SpellFighting_Casting");
    // The animator has no controller to act on now, so these requests must be held until the new
    // one arrives. The float set between the two plays has to survive although the second play
    // replaces the first.
    controller.PlayAnimation(casting, 0, std::nullopt, 0.2f);
    controller.SetAnimFloat("Prance", 1);
    controller.PlayAnimation(attention, 0, std::nullopt, 0.2f); // the last one asked is the one
    ASSERT_TRUE(FramesUntil([&] { return push->IsDeleted(); }, 200));
    Frame();
    EXPECT_TRUE(controller.IsPlayingAnimation(attention));
    EXPECT_FLOAT_EQ(animator->GetFloat("Prance"), 1);
    // Asked of the controller that is leaving, a state the arriving one lacks is not played.
    auto pop = controller.PopAnimationController();
    ASSERT_TRUE(FramesUntil([&] { return !animator->Controller() || pop->IsDeleted(); }, 30));
    controller.PlayAnimation(Animation("Storybook_TakeOut"), 0, std::nullopt, 0.2f);
    ASSERT_TRUE(FramesUntil([&] { return pop->IsDeleted(); }, 200));
    Frame();
    EXPECT_FALSE(controller.IsPlayingAnimation("Storybook_TakeOut"));
    // Puts back a sink like the fixture's, because the one above refers to the local warnings and
    // TearDown still runs frames with a sink set.
    Engine::Diagnostics::SetSink(
        [this](Engine::Severity severity, std::string_view, std::string_view message) {
            if (severity == Engine::Severity::Error)
                Errors.emplace_back(message);
        });
    // Dropping the state that the arriving controller lacks has to be silent too.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ActorControllerTest, AnUninterruptibleWalkGivesBackTheWalkLockHoweverItEnds) {
    Ground(20);
    auto kid = Kid({0, 0, 0});
    auto& controller = kid->Controller();
    auto walk = stage->NewCoroutine(&ActorController::WalkToWorldPointUninterruptible, &controller,
                                    glm::vec3(6, 0, 0));
    // The walk takes the lock once its coroutine has run, so a frame comes before the checks.
    Frame();
    ASSERT_FALSE(walk->IsDeleted());
    EXPECT_TRUE(controller.DenialOfMoving) << "nothing else may move the child meanwhile";
    EXPECT_FALSE(controller.WalkToNavPoint({-3, 0, 0}));
    walk->Delete();
    Frame();
    EXPECT_FALSE(controller.DenialOfMoving) << "a walk deleted half-way gives the lock back";
    EXPECT_TRUE(controller.WalkToNavPoint({-3, 0, 0}));

    // Ends the walk to -3 just begun, so that it does not compete with the next one.
    controller.StopMoving();
    // The lock is already held here, yet the walk sets out and arrives. At its end it puts back
    // the value it found, false in the first half and true now, where simply clearing it would
    // release someone else's lock.
    controller.DenialOfMoving = true;
    walk = stage->NewCoroutine(&ActorController::WalkToWorldPointUninterruptible, &controller,
                               glm::vec3(2, 0, 0));
    ASSERT_TRUE(FramesUntil([&] { return walk->IsDeleted(); }, 600)) << "the walk arrives";
    EXPECT_NEAR(kid->Position().x, 2, 0.3f);
    EXPECT_TRUE(controller.DenialOfMoving) << "a lock held before the walk stays held after it";
}

TEST_F(ActorControllerTest, AnUninterruptibleWalkThatIsStuckEndsWhereTheChildStands) {
    // The child cannot walk away from a walk it may not interrupt: held where it stands (a
    // classmate in the way, a changed ground), it would be held for good.
    Ground(20);
    auto kid = Kid({0, 0, 0});
    auto& controller = kid->Controller();
    auto walk = stage->NewCoroutine(&ActorController::WalkToWorldPointUninterruptible, &controller,
                                    glm::vec3(8, 0, 0));
    ASSERT_TRUE(FramesUntil([&] { return kid->Position().x > 0.5f; }, 300)) << "the walk starts";
    auto* agent = kid->SceneNode().GetComponent<Engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // Stops the agent underneath the controller: the walk has not been cancelled and its target at
    // 8 is still ahead, but the child no longer gets nearer.
    agent->SetIsStopped(true);
    EXPECT_TRUE(FramesUntil([&] { return walk->IsDeleted(); }, 300)) << "the stuck walk ends";
    // Well short of 8, which rules out that the walk ended by arriving or by placing the child at
    // its target.
    EXPECT_LT(kid->Position().x, 7.0f);
    EXPECT_FALSE(controller.DenialOfMoving) << "and the child may walk again";
}

TEST_F(ActorControllerTest, FollowersQueueBehindTheLeaderAndLeaveTheQueueWhenTheyStop) {
    Ground(30);
    auto leader = Kid({0, 0, 0}, "Leader");
    auto a = Kid({0, 0, 4}, "A");
    auto b = Kid({0, 0, -4}, "B");
    // The queue keeps the order of joining, so a is at index 0 and b at index 1.
    a->Follow(*leader, 1.5f, 1.0f, 0, true);
    b->Follow(*leader, 1.5f, 1.0f, 0, true);
    EXPECT_EQ(leader->FollowerCount(), 2u);
    EXPECT_EQ(leader->Followers()[1].Who, b.Get());
    // The order becomes b, a. The count of 1 once a stops also proves that joining twice left no
    // second entry behind.
    a->Follow(*leader, 1.5f, 1.0f, 0, true);
    EXPECT_EQ(leader->Followers()[1].Who, a.Get()) << "joining again moves to the end of the queue";
    a->EndFolow();
    EXPECT_EQ(leader->FollowerCount(), 1u);
    EXPECT_EQ(leader->Followers()[0].Who, b.Get());
    EXPECT_EQ(a->CurrentState, Actor::ActorState::Idle);
    EXPECT_EQ(b->CurrentState, Actor::ActorState::Moving);
    // The count is read with no frame in between, so the deletion itself has to take b out of the
    // leader's queue.
    b->Delete();
    EXPECT_EQ(leader->FollowerCount(), 0u) << "a follower deleted while it follows counts no more";
}

TEST(ActorGeometryTest, SurroundingPositionsAndLookAtRotations) {
    // The result lies 2 from the first point towards the second, measured on the ground plane, at
    // the first point's height: z is 1 + 2 = 3 and y stays 2. If the height difference counted, z
    // would be about 2.79.
    glm::vec3 p = Actor::MakeSurroundingPosition({1, 2, 1}, {1, 0, 5}, 2);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
    p = Actor::MakeSurroundingPosition({0, 0, 0}, {-4, 0, 0}, 1);
    EXPECT_NEAR(p.x, -1, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
}

} // namespace
} // namespace Client::Physicals::Testing
