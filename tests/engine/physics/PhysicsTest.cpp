/*
 * Places colliders in the 3D and 2D physics worlds and checks what queries, triggers, collisions
 * and layer rules report. Tests build objects with Make, advance both worlds with Step, and read
 * either a query result or the notifications gathered by a component on one of the objects.
 * Queries are expected to see a change at once, while enter, stay and exit are checked after a
 * Step. The worlds are reached through static calls and so are shared between tests, which is why
 * TearDown empties and resets them.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

/// Records the notifications its object hears.
class Listener : public Cloneable<Listener, Component>, public ICollisionHandler, public ICollisionHandler2D {
public:
    // Entries stand in the order they were heard. Tests compare the whole list, so a repeated or
    // misplaced notification fails as surely as a missing one.
    std::vector<std::string> Heard;
    void OnTriggerEnter(Collider& other) override { Heard.push_back("enter " + other.Owner().Name()); }
    void OnTriggerStay(Collider& other) override { Heard.push_back("stay " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { Heard.push_back("exit " + other.Owner().Name()); }
    void OnCollisionEnter(const Collision& c) override { Heard.push_back("hit " + c.Other->Owner().Name()); }
    // The 2D side records no stay, so an overlap held over several steps leaves a single entry.
    void OnTriggerEnter2D(Collider2D& other) override { Heard.push_back("enter2d " + other.Owner().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { Heard.push_back("exit2d " + other.Owner().Name()); }
};

class PhysicsTest : public testing::Test {
protected:
    // The objects go first, then a frame runs, and only then are the worlds reset, so the
    // colliders are destroyed while their worlds are still in use.
    void TearDown() override {
        for (auto& o : _objects)
            SceneObject::DestroyImmediate(*o);
        _objects.clear();
        Testing::Frame();
        Physics::Reset();
        Physics2D::Reset();
    }
    // Sets layer and position before adding the component, so the collider starts out with both.
    // The Ref kept in _objects holds the object until TearDown, which keeps the returned reference
    // usable for the whole test.
    template <class C>
    C& Make(const char* name, glm::vec3 position, int layer = 0) {
        auto object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        _objects.push_back(object);
        return object->AddComponent<C>();
    }
    // Runs the frame before the simulations, so moves made by the test come before both. 180 calls
    // make three simulated seconds.
    void Step() {
        Testing::Frame();
        Physics::Simulate(1.0f / 60.0f);
        Physics2D::Simulate(1.0f / 60.0f);
    }
    std::vector<Ref<SceneObject>> _objects;
};

TEST_F(PhysicsTest, RaycastFindsTheNearestHitByLayer) {
    Make<BoxCollider>("near", {0, 0, 5}, 8);
    Make<SphereCollider>("far", {0, 0, 10}, 9);
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetCollider()->Owner().Name(), "near");
    // The box reaches half a unit from its centre, so its near face lies at 5 - 0.5 = 4.5; the
    // sphere below gives 10 - 0.5 = 9.5 in the same way.
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit->Normal.z, -1, 1e-3);

    // The mask has only bit 9 set, so the ray passes through the nearer box on layer 8.
    auto onlyFar = Physics::Raycast(ray, 100, 1u << 9);
    ASSERT_TRUE(onlyFar);
    EXPECT_EQ(onlyFar->GetCollider()->Owner().Name(), "far");
    EXPECT_NEAR(onlyFar->Distance, 9.5f, 1e-3);

    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].Distance, all[1].Distance);
    // A reach of 3 ends before the box's face at 4.5.
    EXPECT_FALSE(Physics::Raycast(ray, 3));
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, {0, 0, 1}}));
}

// No Step runs between a change and the query after it, so the queries themselves must pick up
// activity, position and scale.
TEST_F(PhysicsTest, InactiveObjectsAndMovedOnesAreSeenAsTheyAreNow) {
    auto& box = Make<BoxCollider>("box", {0, 0, 5});
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    box.Owner().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box.Owner().SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));
    // The box now spans x from 2.5 to 3.5, and the ray runs along x = 0.
    box.GetTransform().SetPosition({3, 0, 5});
    EXPECT_FALSE(Physics::Raycast(ray));
    box.GetTransform().SetLocalScale({8, 1, 1}); // now wide enough to reach the ray again
    EXPECT_TRUE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, TriggersReportEnterStayAndExitOnce) {
    auto& trigger = Make<BoxCollider>("door", {0, 0, 0});
    trigger.SetIsTrigger(true);
    auto& listener = trigger.Owner().AddComponent<Listener>();
    auto& walker = Make<CapsuleCollider>("kid", {0, 0, -5});
    // The five steps are outside, enter, stay, exit and nothing. The step that reports an enter
    // reports no stay, and the second 5.0 shows that the exit isn't repeated.
    for (float z : {-5.0f, -0.2f, 0.0f, 5.0f, 5.0f}) {
        walker.GetTransform().SetPosition({0, 0, z});
        Step();
    }
    EXPECT_EQ(listener.Heard, (std::vector<std::string>{"enter kid", "stay kid", "exit kid"}));
}

TEST_F(PhysicsTest, MoreTouchingPairsThanTheWorldKeepsReadyAreAllHeard) {
    auto& trigger = Make<BoxCollider>("yard", {0, 0, 0});
    trigger.SetIsTrigger(true);
    trigger.SetSize({40, 2, 40});
    auto& listener = trigger.Owner().AddComponent<Listener>();
    constexpr int kids = 700;
    // Lays the kids out 26 to a row, 1.5 apart. The last one, i = 699, is in row 26, column 23, at
    // x = 15.5 and z = 20, so its centre is right on the yard's edge and it still overlaps.
    for (int i = 0; i < kids; ++i)
        Make<CapsuleCollider>("kid", {float(i % 26) * 1.5f - 19, 0, float(i / 26) * 1.5f - 19});
    Step();
    EXPECT_EQ(std::count(listener.Heard.begin(), listener.Heard.end(), "enter kid"), kids);
}

TEST_F(PhysicsTest, LayersThatAreToldNotToMeetNeverTouch) {
    // A door's trigger on layer 10 that only the child (layer 11) opens, not a trolley (12).
    Physics::IgnoreLayerCollision(10, 12);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 10)) << "the matrix is symmetric";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 11));
    // A layer meets all 32 layers until told otherwise, so just bit 12 is cleared.
    EXPECT_EQ(Physics::LayerCollisionMask(10), ~(1u << 12));
    auto& door = Make<BoxCollider>("door", {0, 0, 0}, 10);
    door.SetIsTrigger(true);
    auto& listener = door.Owner().AddComponent<Listener>();
    Make<CapsuleCollider>("trolley", {0, 0, 0}, 12);
    auto& kid = Make<CapsuleCollider>("kid", {0, 0, 0}, 11);
    // Trolley and kid stand on the same spot inside the door, so the layer rule alone decides
    // which one is heard.
    Step();
    EXPECT_EQ(listener.Heard, (std::vector<std::string>{"enter kid"}));

    // Letting them meet again takes effect for bodies already in the world.
    Physics::IgnoreLayerCollision(10, 12, false);
    kid.GetTransform().SetPosition({0, 0, 9});
    Step();
    // The trolley hasn't moved since the first step; its enter comes from the changed rule alone.
    // The order matters here: the enter is expected before the exit of the same step.
    EXPECT_EQ(listener.Heard, (std::vector<std::string>{"enter kid", "enter trolley", "exit kid"}));
    // Valid layers are 0 to 31, one for each bit of the mask, so 32 is the first one refused.
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 1), InvalidArgumentError);
}

TEST_F(PhysicsTest, ABodyMovedToAnotherLayerMeetsWhatItsNewLayerMeets) {
    // The door and the trolley get their layers only after their bodies are in the world, as
    // a game sets the layers of what its templates made.
    Physics::IgnoreLayerCollision(10, 12);
    auto& door = Make<BoxCollider>("door", {0, 0, 0});
    door.SetIsTrigger(true);
    auto& listener = door.Owner().AddComponent<Listener>();
    // The trolley starts 9 away, so that nothing touches until both layers have been set.
    auto& trolley = Make<CapsuleCollider>("trolley", {0, 0, 9});
    door.Owner().SetLayer(10);
    trolley.Owner().SetLayer(12);
    trolley.GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(listener.Heard.empty()) << "the trolley's layer never meets the door's";
    // Only the layer changes here. An overlap that already exists must be noticed without any
    // movement.
    trolley.Owner().SetLayer(11);
    Step();
    EXPECT_EQ(listener.Heard, (std::vector<std::string>{"enter trolley"}));
}

TEST_F(PhysicsTest, ClosestPointOverlapAndAFallingBody) {
    auto& floor = Make<BoxCollider>("floor", {0, -0.5f, 0});
    floor.SetSize({20, 1, 20});
    // The floor's top is at -0.5 + 0.5 = 0, so the point above it drops straight down to (3, 0,
    // 0).
    auto p = floor.ClosestPoint({3, 4, 0});
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_NEAR(p.x, 3, 1e-3);
    // A point inside the collider comes back as it is and isn't pushed out to the surface.
    auto inside = floor.ClosestPoint({1, -0.5f, 1});
    EXPECT_NEAR(inside.y, -0.5f, 1e-4);
    auto near = Physics::OverlapSphere({0, 0.2f, 0}, 0.5f);
    EXPECT_EQ(near.size(), 1u);

    auto& ball = Make<SphereCollider>("ball", {0, 3, 0});
    ball.Owner().AddComponent<Rigidbody>();
    auto& heard = ball.Owner().AddComponent<Listener>();
    for (int i = 0; i < 180; ++i)
        Step();
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    // Only the first entry is compared, which leaves room for further hits while the ball settles.
    EXPECT_EQ(heard.Heard.front(), "hit floor");
}

TEST_F(PhysicsTest, TwoDimensionalPointsRaysAndTriggers) {
    auto& back = Make<BoxCollider2D>("back", {0, 0, 0}, 3);
    back.SetSize({4, 4});
    auto& front = Make<CircleCollider2D>("front", {0, 0, 0}, 3);
    front.SetRadius(1);
    // (0.5, 0.5) is about 0.71 from the centre, inside both shapes. (1.8, 1.8) is about 2.55 away,
    // outside the circle but within the box's half-width of 2.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->Owner().Name(), "front");
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 1.8f})->Owner().Name(), "back");
    EXPECT_FALSE(Physics2D::OverlapPoint({5, 5}));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}, 1u << 4));

    // The box's left side at x = -2 is met after 8 units, before the circle's edge at -1.
    auto hit = Physics2D::Raycast({-10, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 8, 1e-3);
    // A ray without direction tests its origin: the topmost collider there, by layer.
    auto point = Physics2D::Raycast({0.5f, 0.5f}, {0, 0}, 10000);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->GetCollider()->Owner().Name(), "front");
    EXPECT_EQ(point->Distance, 0);
    EXPECT_EQ(Physics2D::RaycastAll({0.5f, 0.5f}, {0, 0}).size(), 2u);
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0.5f}, {0, 0}, 10000, 1u << 4));
    EXPECT_FALSE(Physics2D::Raycast({5, 5}, {0, 0}));

    auto& l = Make<PolygonCollider2D>("ell", {10, 0, 0});
    // Points are relative to the object at x = 10, so the world point (10.5, 1.5) below is tested
    // as (0.5, 1.5), in the upright arm.
    l.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    l.SetIsTrigger(true);
    auto& heard = l.Owner().AddComponent<Listener>();
    EXPECT_TRUE(l.OverlapPoint({10.5f, 1.5f}));
    EXPECT_FALSE(l.OverlapPoint({11.5f, 1.5f})); // the notch of the L
    auto& probe = Make<CircleCollider2D>("probe", {20, 0, 0});
    probe.SetRadius(0.2f);
    // The second step enters, the third stays inside unheard, and the fourth leaves.
    for (float x : {20.0f, 10.5f, 10.5f, 20.0f}) {
        probe.GetTransform().SetPosition({x, 0.5f, 0});
        Step();
    }
    EXPECT_EQ(heard.Heard, (std::vector<std::string>{"enter2d probe", "exit2d probe"}));
}

} // namespace

namespace Engine {
namespace {

class Bump : public Cloneable<Bump, Component>, public ICollisionHandler2D {
public:
    int Hits = 0;
    // Counts beginnings of contact, so a ball that lands and stays down leaves Hits at 1.
    void OnCollisionEnter2D(Collider2D&) override { ++Hits; }
};

TEST_F(PhysicsTest, RigidBodiesFallLandAndStopWhenKinematic) {
    auto& ground = Make<BoxCollider2D>("ground", {0, 0, 0});
    ground.SetSize({10, 1});
    ground.Owner().AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    auto& ball = Make<CircleCollider2D>("ball", {0, 3, 0});
    ball.SetRadius(0.5f);
    auto& body = ball.Owner().AddComponent<Rigidbody2D>();
    auto& bump = ball.Owner().AddComponent<Bump>();
    auto& ghost = Make<CircleCollider2D>("ghost", {3, 3, 0});
    for (int i = 0; i < 180; ++i)
        Step();
    // The ground's top is at 0.5 and the ball's radius is 0.5, which puts the resting centre at
    // 1.0.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f) << "it rests on the ground's top";
    EXPECT_EQ(bump.Hits, 1);
    EXPECT_EQ(ghost.GetTransform().Position().y, 3)
        << "a collider without a rigid body stays where it is put";

    ball.GetTransform().SetPosition({-2, 4, 0});
    body.SetKinematic(true);
    EXPECT_TRUE(body.IsKinematic());
    for (int i = 0; i < 30; ++i)
        Step();
    // Compared exactly: half a second of steps must not let gravity shift the body at all.
    EXPECT_EQ(ball.GetTransform().Position().y, 4) << "kinematic bodies follow their transform";
    body.SetKinematic(false);
    // A single step must show both effects, the given velocity in x and gravity in y.
    body.SetVelocity({1, 0});
    Step();
    EXPECT_GT(ball.GetTransform().Position().x, -2);
    EXPECT_LT(ball.GetTransform().Position().y, 4);
}

} // namespace
} // namespace Engine
