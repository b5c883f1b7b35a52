#include "NavigationFixture.h"

#include "engine/navigation/CrowdSteering.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/platform/Application.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <random>
#include <vector>

using namespace Engine;
using Engine::Testing::NavigationTest;

namespace {

/// Steps until the agent's remaining distance is exactly 0, or the frame budget runs out.
int WalkUntilArrived(NavMeshAgent& agent, int budget, const std::function<void()>& each = {}) {
    for (int frame = 1; frame <= budget; ++frame) {
        NavigationTest::Step();
        if (each)
            each();
        if (!agent.PathPending() && agent.RemainingDistance() == 0.0f)
            return frame;
    }
    return -1;
}

} // namespace

TEST_F(NavigationTest, AgentArrivesExactlyAndStops) {
    Builder({20, 0, 20}).BuildNavMesh();
    SceneObject& walker = Object("Walker", {-6, 0.3f, -6});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(walker.GetTransform().Position().y, 0.0f, 0.2f) << "placed on the ground";
    EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "nothing to walk yet";

    glm::vec3 target{5, 0, 4};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());
    float topSpeed = 0;
    int frames = WalkUntilArrived(agent, 60 * 20,
                                  [&] { topSpeed = std::max(topSpeed, glm::length(agent.Velocity())); });
    ASSERT_GT(frames, 0) << "the agent never arrived";
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_LE(topSpeed, agent.Speed() + 1e-3f);
    EXPECT_GT(topSpeed, agent.Speed() * 0.9f);
    // 15.6 m at 3.5 m/s is about 4.5 s; acceleration and braking add a little.
    EXPECT_LT(frames, 60 * 7);
    glm::vec3 end = walker.GetTransform().Position();
    EXPECT_EQ(glm::vec3(end.x, 0, end.z), glm::vec3(agent.Destination().x, 0, agent.Destination().z));
    EXPECT_NEAR(end.x, 5.0f, 1e-3f);
    Step(30);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "stays arrived";
    EXPECT_EQ(walker.GetTransform().Position(), end);
    // The agent faces the way it walked.
    EXPECT_GT(glm::dot(walker.GetTransform().Forward(), glm::normalize(glm::vec3(11, 0, 10))), 0.9f);

    // Stopped, it keeps its path and does not move; released, it walks on.
    ASSERT_TRUE(agent.SetDestination({-5, 0, 4}));
    agent.SetIsStopped(true);
    Step(60);
    EXPECT_LT(glm::length(walker.GetTransform().Position() - end), 0.05f);
    agent.SetIsStopped(false);
    EXPECT_GT(WalkUntilArrived(agent, 60 * 10), 0);
    EXPECT_NEAR(walker.GetTransform().Position().x, -5.0f, 1e-3f);

    // Warp puts it down elsewhere without a path; a warp off the ground fails.
    EXPECT_TRUE(agent.Warp({3, 0, -3}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(walker.GetTransform().Position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(agent.Warp({60, 0, 0}));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
}

TEST_F(NavigationTest, AgentFollowsAComputedPathAndAPartialOne) {
    Builder({20, 0, 20}).BuildNavMesh();
    SceneObject& walker = Object("Walker", {-6, 0, 0});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    auto path = New<NavMeshPath>();
    // Off the ground: the path is partial and the agent stops at the edge nearest the target.
    ASSERT_TRUE(agent.CalculatePath({30, 0, 0}, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Partial);
    ASSERT_TRUE(agent.SetPath(*path));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    EXPECT_GT(agent.RemainingDistance(), 15.0f);
    ASSERT_GT(WalkUntilArrived(agent, 60 * 10), 0);
    EXPECT_NEAR(walker.GetTransform().Position().x, 9.5f, 0.3f);
    // A new path from where the last one ended is not taken as walked already.
    ASSERT_TRUE(agent.CalculatePath({-6, 0, 0}, *path));
    ASSERT_TRUE(agent.SetPath(*path));
    EXPECT_GT(agent.RemainingDistance(), 14.0f);
    ASSERT_GT(WalkUntilArrived(agent, 60 * 10), 0);
    EXPECT_NEAR(walker.GetTransform().Position().x, -6.0f, 0.3f);
    // The same with a destination: the agent goes as near as it can and says the path is partial.
    ASSERT_TRUE(agent.SetDestination({-6, 0, 40}));
    ASSERT_GT(WalkUntilArrived(agent, 60 * 10), 0);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    EXPECT_NEAR(walker.GetTransform().Position().z, 9.5f, 0.3f);

    // A path made stale by carving is refused.
    ASSERT_TRUE(agent.CalculatePath({-6, 0, 0}, *path));
    SceneObject& block = Object("Block", {0, 0, 6});
    auto& obstacle = block.AddComponent<NavMeshObstacle>();
    obstacle.SetShape(NavMeshObstacleShape::Box);
    obstacle.SetCarving(true);
    Step();
    EXPECT_FALSE(agent.SetPath(*path));
}

TEST_F(NavigationTest, TheDistanceLeftFollowsALongWayAndItsChanges) {
    // Three walls make a winding way of many more corners than the crowd looks ahead. The
    // distance left is measured along the agent's corridor, which keeps within a metre of a
    // path searched afresh from where it stands.
    auto& builder = Builder({20, 0, 20});
    for (auto [x, z] : {std::pair{-2.0f, -4.0f}, {2.0f, 0.0f}, {-2.0f, 4.0f}})
        Box({x, 1, z}, {16, 2, 0.4f});
    builder.BuildNavMesh();
    SceneObject& walker = Object("Walker", {-8, 0, -8});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    glm::vec3 target{-8, 0, 8};
    auto length = [&] {
        auto path = New<NavMeshPath>();
        EXPECT_TRUE(agent.CalculatePath(target, *path));
        glm::vec3 at = walker.GetTransform().Position();
        float sum = 0;
        for (glm::vec3 corner : path->Corners())
            sum += glm::distance(corner, at), at = corner;
        return sum;
    };
    ASSERT_TRUE(agent.SetDestination(target));
    Step();
    ASSERT_FALSE(agent.PathPending());
    ASSERT_GT(length(), 45.0f) << "the way winds";
    SceneObject* crate = nullptr;
    for (int frame = 1; frame <= 60 * 6; ++frame) {
        Step();
        if (frame % 20 == 0)
            EXPECT_NEAR(agent.RemainingDistance(), length(), 1.0f) << "frame " << frame;
        // A crate is put across the last stretch, far beyond the corners the crowd looks at:
        // the way round it is longer.
        if (frame == 60 * 3) {
            float before = agent.RemainingDistance();
            crate = &Object("Crate", {-1, 1, 6});
            auto& obstacle = crate->AddComponent<NavMeshObstacle>();
            obstacle.SetShape(NavMeshObstacleShape::Box);
            obstacle.SetSize({0.6f, 2, 4});
            obstacle.SetCarving(true);
            Step(2);
            EXPECT_GT(agent.RemainingDistance(), before + 0.3f) << "the longer way is measured";
        }
    }
    // A new destination is measured afresh.
    target = {8, 0, -8};
    ASSERT_TRUE(agent.SetDestination(target));
    Step(2);
    EXPECT_NEAR(agent.RemainingDistance(), length(), 1.0f);
}

TEST_F(NavigationTest, TurningAnUprightCarverLeavesPathsAloneWhileTurningABoxCutsAgain) {
    Builder({20, 0, 20}).BuildNavMesh();
    SceneObject& walker = Object("Walker", {0, 0, -7});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    SceneObject& guard = Object("Guard", {3, 0, 0});
    auto& capsule = guard.AddComponent<NavMeshObstacle>();
    capsule.SetShape(NavMeshObstacleShape::Capsule);
    capsule.SetCarving(true);
    SceneObject& crate = Object("Crate", {-3, 0.5f, 0});
    auto& box = crate.AddComponent<NavMeshObstacle>();
    box.SetShape(NavMeshObstacleShape::Box);
    box.SetSize({2, 1, 0.5f});
    box.SetCarving(true);
    Step();
    auto path = New<NavMeshPath>();
    // A character that turns to face someone cuts the same round hole: a walk stays good.
    for (float yaw : {30.0f, 75.0f, 140.0f}) {
        ASSERT_TRUE(agent.CalculatePath({0, 0, 7}, *path));
        guard.GetTransform().SetEulerAngles({0, yaw, 0});
        Step();
        EXPECT_TRUE(agent.SetPath(*path)) << "turned to " << yaw;
    }
    ASSERT_TRUE(agent.CalculatePath({0, 0, 7}, *path));
    crate.GetTransform().SetEulerAngles({0, 60, 0});
    Step();
    EXPECT_FALSE(agent.SetPath(*path)) << "a turned box cuts another shape";
}

TEST_F(NavigationTest, AgentWalksRoundACarvingObstacle) {
    Builder({20, 0, 20}).BuildNavMesh();
    SceneObject& walker = Object("Walker", {0, 0, -7});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    // A crate of 6 x 2 x 1 m right across the straight line to the target.
    SceneObject& crate = Object("Crate", {0, 1, 0});
    auto& obstacle = crate.AddComponent<NavMeshObstacle>();
    obstacle.SetShape(NavMeshObstacleShape::Box);
    obstacle.SetSize({6, 2, 1});
    obstacle.SetCarving(true);
    EXPECT_TRUE(obstacle.IsCarved());
    Step();

    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas))
        << "the crate's ground is cut";
    ASSERT_TRUE(agent.SetDestination({0, 0, 7}));
    float nearest = 100;
    int frames = WalkUntilArrived(agent, 60 * 20, [&] {
        glm::vec3 p = walker.GetTransform().Position();
        if (std::abs(p.z) < 0.5f)
            nearest = std::min(nearest, std::abs(p.x));
    });
    ASSERT_GT(frames, 0) << "the agent never arrived";
    EXPECT_GT(nearest, 3.0f) << "walked round the crate, not through it";
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_NEAR(walker.GetTransform().Position().z, 7.0f, 1e-3f);

    // Taken away, the crate leaves its ground walkable again after a step.
    crate.SetActive(false);
    Step();
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(NavigationTest, AWalkerThatDoesNotRepathWalksOnWhenTheGroundChangesBesideItsWay) {
    Builder({20, 0, 20}).BuildNavMesh();
    SceneObject& walker = Object("Walker", {0, 0, -7});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    agent.SetAutoRepath(false);
    ASSERT_TRUE(agent.SetDestination({0, 0, 7}));
    Step(30);
    ASSERT_TRUE(agent.HasPath());
    ASSERT_LT(walker.GetTransform().Position().z, -2.0f);
    // Someone comes to stand beside the way and starts cutting the ground round them, and
    // later walks off again: each change makes the path stale.
    SceneObject& bystander = Object("Bystander", {2, 0, 0});
    auto& obstacle = bystander.AddComponent<NavMeshObstacle>();
    obstacle.SetShape(NavMeshObstacleShape::Capsule);
    obstacle.SetCarving(true);
    int changed = 0;
    int frames = WalkUntilArrived(agent, 60 * 20, [&] {
        if (++changed == 40)
            bystander.SetActive(false);
    });
    ASSERT_GT(frames, 0) << "the agent never arrived";
    EXPECT_NEAR(walker.GetTransform().Position().z, 7.0f, 1e-3f) << "stopped on the way";
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavigationTest, CrowdsAvoidEachOtherAndRepeatExactly) {
    auto run = [this] {
        Builder({20, 0, 20}).BuildNavMesh();
        std::vector<NavMeshAgent*> agents;
        // Two files of four walking head-on through each other.
        for (int i = 0; i < 8; ++i) {
            float side = i < 4 ? -1.0f : 1.0f;
            SceneObject& o = Object("Walker", {side * 7, 0, float(i % 4) * 1.5f - 2.25f});
            auto& agent = o.AddComponent<NavMeshAgent>();
            agent.SetAvoidancePriority(40 + i);
            agents.push_back(&agent);
        }
        for (auto* agent : agents) {
            glm::vec3 p = agent->GetTransform().Position();
            agent->SetDestination({-p.x, 0, p.z});
        }
        std::vector<glm::vec3> trace;
        float closest = 100;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            Step();
            for (size_t a = 0; a < agents.size(); ++a) {
                trace.push_back(agents[a]->GetTransform().Position());
                for (size_t b = a + 1; b < agents.size(); ++b)
                    closest = std::min(closest, glm::length(agents[a]->GetTransform().Position() -
                                                            agents[b]->GetTransform().Position()));
            }
        }
        int arrived = 0;
        for (auto* agent : agents)
            arrived += agent->RemainingDistance() == 0.0f;
        EXPECT_EQ(arrived, 8);
        EXPECT_GT(closest, 0.6f) << "agents of radius 0.5 kept apart";
        for (auto& o : _objects)
            SceneObject::DestroyImmediate(*o);
        _objects.clear();
        Step();
        NavMesh::Reset();
        return trace;
    };
    auto first = run();
    auto second = run();
    EXPECT_EQ(first, second);
}

TEST_F(NavigationTest, ADenseCrowdWalksRoundEachOtherAndKeepsArriving) {
    // A hundred agents walking to random points of a 24 m floor: many more than the crowd's
    // neighbour search takes in at once, so an agent sees its near neighbours only when the
    // search looks near it first.
    Builder({24, 0, 24}).BuildNavMesh();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> spread(-11.0f, 11.0f);
    auto point = [&] { return glm::vec3(spread(random), 0, spread(random)); };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        auto& agent = Object("Walker", point()).AddComponent<NavMeshAgent>();
        agent.SetDestination(point());
        agents.push_back(&agent);
    }
    float closest = 100;
    int arrivals = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        for (auto* agent : agents)
            if (!agent->PathPending() && agent->RemainingDistance() == 0.0f) {
                agent->SetDestination(point());
                ++arrivals;
            }
        if (frame < 60)
            continue; // the random start may put two agents on top of each other
        for (size_t a = 0; a < agents.size(); ++a)
            for (size_t b = a + 1; b < agents.size(); ++b) {
                glm::vec3 apart = agents[a]->GetTransform().Position() - agents[b]->GetTransform().Position();
                closest = std::min(closest, std::sqrt(apart.x * apart.x + apart.z * apart.z));
            }
    }
    EXPECT_GT(closest, 0.4f) << "agents of radius 0.5 walked into each other";
    EXPECT_GT(arrivals, 40) << "the crowd jammed";
}

TEST(CrowdSteering, AnAgentInACrowdSamplesFewerVelocities) {
    struct Case {
        int wanted, neighbours;
        bool pressed;
        int preset;
    };
    for (const Case& c : {Case{3, 0, false, 3}, Case{3, 2, false, 3}, Case{3, 3, false, 0},
                          Case{3, 6, false, 0}, Case{2, 2, false, 2}, Case{1, 4, false, 0},
                          Case{0, 6, false, 0}, Case{9, 0, false, 3}, Case{-1, 0, false, 0},
                          Case{3, 3, true, PressedAvoidancePreset}, Case{0, 6, true, PressedAvoidancePreset}})
        EXPECT_EQ(CrowdedAvoidancePreset(c.wanted, c.neighbours, c.pressed), c.preset)
            << "preset " << c.wanted << " with " << c.neighbours << " neighbours"
            << (c.pressed ? ", pressed" : "");
}

TEST(CrowdSteering, AnAgentIsPressedAmongFiveNearNeighboursUntilFewerThanThree) {
    struct Case {
        std::vector<float> nearest;
        bool wasPressed, pressed;
    };
    // Radius 0.5: near is within 4 m.
    for (const Case& c : {Case{{1, 1, 1, 1, 1}, false, true}, Case{{0.5f, 1, 2, 3, 3.9f}, false, true},
                          Case{{1, 1, 1, 1}, false, false}, Case{{1, 1, 1, 1, 4}, false, false},
                          Case{{1, 2, 3.9f}, true, true}, Case{{1, 2, 4}, true, false},
                          Case{{1, 1}, true, false}, Case{{}, false, false}})
        EXPECT_EQ(PressedByCrowd(0.5f, c.nearest, c.wasPressed), c.pressed)
            << c.nearest.size() << " neighbours" << (c.wasPressed ? ", pressed before" : "");
}

TEST(CrowdSteering, AnAgentInACrowdLooksNoFurtherThanItsNearestNeighbours) {
    struct Case {
        float previous;
        std::vector<float> nearest;
        bool pressed;
        float range;
    };
    // Radius 0.5, widest range 6 m.
    for (const Case& c : {Case{6, {1, 2, 5}, false, 6}, Case{6, {1, 1.5f, 2, 2}, true, 2.125f},
                          Case{6, {1, 1.5f, 2, 2}, false, 2.25f}, Case{6, {0.5f, 1, 1.5f}, true, 1.625f},
                          Case{6, {0.1f, 0.1f, 0.2f, 0.2f}, true, 1}, Case{2.25f, {3, 4.5f, 5, 9}, false, 6},
                          Case{2.25f, {1, 4.5f, 4.6f, 5}, false, 5.25f}, Case{2.25f, {1, 2}, false, 3.375f},
                          Case{2.25f, {1, 2}, true, 3.375f}, Case{5, {}, false, 6}, Case{0, {}, false, 1.5f}})
        EXPECT_FLOAT_EQ(CrowdedQueryRange(c.previous, 6, 0.5f, c.nearest, c.pressed), c.range)
            << "from " << c.previous << " m among " << c.nearest.size() << " neighbours"
            << (c.pressed ? ", pressed" : "");
}

TEST_F(NavigationTest, TheLessImportantAgentGivesWay) {
    Builder({20, 0, 20}).BuildNavMesh();
    // Head-on along one line; the first keeps it, the second steps aside.
    auto& important = Object("Important", {-7, 0, 0}).AddComponent<NavMeshAgent>();
    auto& other = Object("Other", {7, 0, 0.1f}).AddComponent<NavMeshAgent>();
    important.SetAvoidancePriority(10);
    other.SetAvoidancePriority(90);
    important.SetDestination({7, 0, 0});
    other.SetDestination({-7, 0, 0.1f});
    float importantSwerve = 0, otherSwerve = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        importantSwerve = std::max(importantSwerve, std::abs(important.GetTransform().Position().z));
        otherSwerve = std::max(otherSwerve, std::abs(other.GetTransform().Position().z - 0.1f));
    }
    EXPECT_EQ(important.RemainingDistance(), 0.0f);
    EXPECT_EQ(other.RemainingDistance(), 0.0f);
    EXPECT_GT(otherSwerve, 0.5f);
    EXPECT_LT(importantSwerve, otherSwerve * 0.5f);
}

TEST_F(NavigationTest, AgentsSteerRoundAnObstacleThatDoesNotCarve) {
    Builder({20, 0, 20}).BuildNavMesh();
    SceneObject& walker = Object("Walker", {0, 0, -7});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    SceneObject& post = Object("Post", {0, 0, 0});
    auto& obstacle = post.AddComponent<NavMeshObstacle>();
    obstacle.SetRadius(1.0f);
    EXPECT_FALSE(obstacle.IsCarved());
    ASSERT_TRUE(agent.SetDestination({0, 0, 7}));
    float nearest = 100;
    int frames = WalkUntilArrived(agent, 60 * 15, [&] {
        nearest =
            std::min(nearest, glm::length(walker.GetTransform().Position() - post.GetTransform().Position()));
    });
    ASSERT_GT(frames, 0);
    EXPECT_GT(nearest, 1.2f) << "kept clear of the post's radius and its own";
    EXPECT_EQ(post.GetTransform().Position(), glm::vec3(0, 0, 0)) << "the post is not pushed";
}

TEST_F(NavigationTest, TheFrameLoopStepsTheAgents) {
    Builder({20, 0, 20}).BuildNavMesh();
    ApplicationOptions options;
    options.Headless = true;
    options.FixedStep = 1.0 / 60.0;
    Application::Start(options);
    NavMesh::AttachToFrameLoop();
    SceneObject& walker = Object("Walker", {0, 0, -5});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    agent.SetDestination({0, 0, 5});
    for (int i = 0; i < 60; ++i)
        Application::Step();
    EXPECT_GT(walker.GetTransform().Position().z, -3.0f) << "a second of frames walked the agent";
    Application::Stop();
}
