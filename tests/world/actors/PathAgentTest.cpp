/*
 * Walks a bare agent and animator through a path agent and checks the reason with which each walk
 * ends. MoveToFuture returns a future that receives that reason, so tests either listen for its
 * arrival or step frames until it is deleted and read the value. Starting another walk, deleting
 * the future, parking the agent or hiding the walker each ends or prevents walking in its own way.
 */
#include "ActorFixture.h"

#include "world/actors/PathAgent.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace Client::Physicals::Testing {
namespace {

using Reason = PathAgent::StopReason;

/// A bare walker on the ground: an agent and an animator, and nothing of an actor.
class PathAgentTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // The ground comes first so that the agent has something to stand on. The wall reaches
        // from z = -4 to 4, across the straight way from x = -4 to x = 4.
        Ground(20, {{{0, 0.5f, 0}, {1, 1, 8}}});
        walker = Engine::SceneObject::Create("Walker");
        walker->GetTransform().SetPosition({-4, 0, 0});
        agent = &walker->AddComponent<Engine::NavMeshAgent>();
        agent->SetSpeed(3);
        animator = &walker->AddComponent<Engine::Animator>();
        Frame();
        path = Engine::New<PathAgent>(*agent, *animator);
    }
    void TearDown() override {
        // The path agent was built on the walker's components, so it goes before the walker does.
        if (!path->IsDeleted())
            path->Delete();
        Engine::SceneObject::DestroyImmediate(*walker);
        ActorFixture::TearDown();
    }

    std::optional<Reason> WalkTo(glm::vec3 to, int frames = 900) {
        auto journey = path->MoveToFuture(to);
        FramesUntil([&] { return journey->IsDeleted(); }, frames);
        // Nothing is returned if the walk has no result within the given frames, so a timeout
        // differs from every stop reason.
        return journey->Available() ? std::optional<Reason>(journey->Value()) : std::nullopt;
    }

    Engine::Ref<Engine::SceneObject> walker;
    // The walker owns both components; these pointers are good only while it exists.
    Engine::NavMeshAgent* agent = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Ref<PathAgent> path;
};

TEST_F(PathAgentTest, AWalkRoundAWallArrivesAndEasesTheWalkingSpeed) {
    float highest = 0;
    bool fullAtStart = false;
    auto journey = path->MoveToFuture({4, 0, 0});
    std::optional<Reason> ended;
    journey->Arrived.Add([&](Tech::Flow::Future<Reason>& f) { ended = f.Value(); });
    for (int i = 0; i < 900 && !ended; ++i) {
        Frame();
        highest = std::max(highest, path->Animator()->CurrentAnimSpeed());
        // The first step is pending only briefly, so it is looked for on every frame.
        if (path->Animator()->FirstStepPending())
            fullAtStart = true;
    }
    ASSERT_EQ(ended, Reason::Arrived);
    EXPECT_NEAR(walker->GetTransform().Position().x, 4, 0.2f);
    EXPECT_TRUE(fullAtStart) << "a walk starts at full walking speed";
    EXPECT_GE(highest, 0.8f);
    EXPECT_TRUE(path->IsStopped());
    EXPECT_LE(path->PathAttempts(), PathAgent::PathSearchAttempts);
}

TEST_F(PathAgentTest, ANewWalkOrAGivenUpFutureEndsTheOldOne) {
    auto first = path->MoveToFuture({4, 0, 3});
    std::optional<Reason> firstEnded;
    first->Arrived.Add([&](Tech::Flow::Future<Reason>& f) { firstEnded = f.Value(); });
    Frame();
    auto second = path->MoveToFuture({4, 0, -3});
    // The first walk is ended inside the second call: no frame passes between the two.
    EXPECT_EQ(firstEnded, Reason::NewJourney);
    EXPECT_FALSE(path->IsStopped());
    // Whoever waited gives the walk up: the agent stops where it is.
    second->Delete();
    EXPECT_TRUE(path->IsStopped());
    EXPECT_TRUE(agent->IsStopped());
}

TEST_F(PathAgentTest, AParkedAgentIsAnObstacleUntilItWalksAgain) {
    path->Stop(Reason::Stopped, true);
    EXPECT_TRUE(path->IsStatic());
    EXPECT_FALSE(agent->Enabled());
    auto* obstacle = walker->GetComponent<Engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_FLOAT_EQ(obstacle->Radius(), agent->Radius());
    // The walker's origin is at its feet, so an obstacle covering its body is centred at half its
    // height.
    EXPECT_FLOAT_EQ(obstacle->Center().y, agent->Height() / 2);
    // A clear walk of 4 units along z on the walker's own side of the wall; asking for it is
    // enough to switch the agent on again.
    EXPECT_EQ(WalkTo({-4, 0, 4}), Reason::Arrived);
    EXPECT_FALSE(path->IsStatic());
    EXPECT_TRUE(agent->Enabled());
}

TEST_F(PathAgentTest, AHiddenWalkerOrOneOffTheGroundStops) {
    walker->SetActive(false);
    EXPECT_EQ(WalkTo({4, 0, 0}, 10), Reason::SceneNodeOrNavMeshInactive);
    walker->SetActive(true);
    // Far off the ground the nearest walkable point stands in for the destination.
    EXPECT_NEAR(PathAgent::GetNavMeshPosition({5, 40, 5}).y, 0, 0.3f);
    // At x = 5000 there is no walkable ground near enough, so the point comes back unchanged.
    EXPECT_EQ(PathAgent::GetNavMeshPosition({5000, 0, 0}).x, 5000);
}

} // namespace
} // namespace Client::Physicals::Testing
