// The engine's second half together, as a character of the world uses it: a rigged child walks
// round a carving crate to a point, its animator blends from walk to idle and sends each
// footstep once, it walks into a trigger, and the camera blends to a close-up.

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <map>
#include <vector>

namespace Engine {
namespace {

// Both the length passed to the systems in each frame and the base of the loop limits below: 60 *
// 20 frames make 20 s, 60 * 3 make 3 s.
constexpr float Step = 1.0f / 60.0f;

/// Counts what walks into the trigger, and brings the close-up forward when the child does.
class CloseUpTrigger : public Cloneable<CloseUpTrigger, Component>, public ICollisionHandler {
public:
    Weak<VirtualCamera> CloseUp;
    int Entered = 0;
    // Entries are counted before the camera is looked up, so the count holds even when the weak
    // reference no longer leads to a camera.
    void OnTriggerEnter(Collider&) override {
        ++Entered;
        if (auto* camera = CloseUp.Get())
            camera->SetPriority(30);
    }
};

// What one run leaves behind. It holds plain values only, so it stays valid after the scene is
// destroyed, and two runs can be compared.
struct Outcome {
    std::vector<glm::vec3> path;
    int footsteps = 0;
    int footstepsTwiceInAFrame = 0;
    int triggerEntries = 0;
    bool arrived = false;
    bool idleAtTheEnd = false;
    bool cameraOnTheCloseUp = false;
};

// Builds the scene, plays it and tears it down again. The test calls it twice and compares the
// results, so a run must leave nothing behind that the next could notice.
Outcome WalkToTheCloseUp() {
    std::vector<Ref<SceneObject>> made;
    // Only objects without a parent go into `made`, and the teardown destroys just those roots;
    // "Floor" and the model hang under theirs. The returned references are used until that
    // teardown, so none may be touched after it.
    auto make = [&](const char* name, glm::vec3 at, SceneObject* parent = nullptr) -> SceneObject& {
        auto object = SceneObject::Create(name, parent);
        object->GetTransform().SetPosition(at);
        if (!parent)
            made.push_back(object);
        return *object;
    };
    SceneObject& ground = make("Ground", {0, 0, 0});
    ground.AddComponent<NavMeshBuilder>().SetSize({20, 6, 20});
    make("Floor", {0, -0.1f, 0}, &ground).AddComponent<BoxCollider>().SetSize({20, 0.2f, 20});
    // The mesh is built before the crate exists, so the crate can block the way only by carving.
    // The floor box is centred at y -0.1 and 0.2 high, which puts its top at y 0.
    ground.GetComponent<NavMeshBuilder>()->BuildNavMesh();
    auto& crate = make("Crate", {0, 1, 0}).AddComponent<NavMeshObstacle>();
    crate.SetShape(NavMeshObstacleShape::Box);
    // Centred on the origin, the crate covers x from -3 to 3 and z from -0.5 to 0.5. It stands
    // across the straight line from the start at z -7 to the goal at z 7, and the test's limits of
    // 0.5 and 3 come from this size.
    crate.SetSize({6, 2, 1});
    crate.SetCarving(true);

    SceneObject& kid = make("Kid", {0, 0, -7});
    SceneObject& model = make("kid_anim_default", {0, 0, 0}, &kid);
    Model::Load("Assets/InternalAssets/World/Physicals/Actors/Player/Models/Kid.glb")->Instantiate(&model);
    auto& animator = kid.AddComponent<Animator>();
    animator.SetAnimatedRoot(&model);
    animator.SetController(AnimatorController::Load(
        "Assets/InternalAssets/World/Physicals/Actors/Player/StudentAnimController.controller"));
    auto& agent = kid.AddComponent<NavMeshAgent>();
    auto& body = kid.AddComponent<CapsuleCollider>();
    body.SetCenter({0, 0.6f, 0});

    SceneObject& cameraObject = make("Main Camera", {0, 8, -14});
    cameraObject.AddComponent<Camera>();
    auto& brain = cameraObject.AddComponent<CameraBrain>();
    // The brain is updated by hand at the end of each frame, after navigation and physics, so the
    // camera works from where the child stands in that same frame.
    brain.UpdateMethod = CameraUpdateMethod::Manual;
    brain.DefaultBlend = {CameraBlendStyle::EaseInOut, 1};
    auto& wide = make("Wide", {0, 8, -14}).AddComponent<VirtualCamera>();
    wide.SetPriority(10);
    wide.SetLookAt(&kid);
    auto& close = make("CloseUp", {0, 0, 0}).AddComponent<VirtualCamera>();
    // Below the 10 of the wide camera, so the close-up waits until the trigger raises it to 30.
    close.SetPriority(5);
    close.SetFollow(&kid);
    close.SetLookAt(&kid);
    close.FollowOffset = {0, 1.2f, -2.5f};

    SceneObject& gate = make("Gate", {0, 0.5f, 5});
    auto& gateBox = gate.AddComponent<BoxCollider>();
    // The gate spans z 4.5 to 5.5 and x -4 to 4, beyond the crate and before the goal at z 7, so
    // the child enters it while still walking.
    gateBox.SetSize({8, 1, 1});
    gateBox.SetIsTrigger(true);
    auto& trigger = gate.AddComponent<CloseUpTrigger>();
    trigger.CloseUp = Weak<VirtualCamera>(&close);

    Outcome outcome;
    int64_t frameOfLastStep = -1;
    std::map<int64_t, int> stepsInFrame;
    // Steps are tallied under the frame number in which they fire. A second event in the same
    // frame raises footstepsTwiceInAFrame, so three in one frame would add 2.
    animator.EventFired.Add([&](const AnimationEvent& event, const AnimationClip&) {
        if (event.stringParameter.find("footstep") == std::string::npos)
            return;
        ++outcome.footsteps;
        if (++stepsInFrame[Time::FrameCount()] > 1)
            ++outcome.footstepsTwiceInAFrame;
        frameOfLastStep = Time::FrameCount();
    });

    // One frame, in a fixed order: the animator's speed comes from the velocity as it was before
    // this frame's navigation step, then navigation, physics and camera follow, and the position
    // is recorded last. Changing the order changes which state each system sees.
    auto frame = [&] {
        animator.SetFloat("WalkSpeed", glm::length(agent.Velocity()));
        Testing::Frame(Step);
        NavMesh::Step(Step);
        Physics::Simulate(Step);
        brain.UpdateBrain(Step);
        outcome.path.push_back(kid.GetTransform().Position());
    };
    frame();
    // A refused destination skips the walk, leaves `arrived` false and so fails the test's first
    // assertion.
    if (agent.SetDestination({0, 0, 7})) {
        for (int i = 0; i < 60 * 20 && !outcome.arrived; ++i) {
            frame();
            // The distance counts only once no path is pending, so a value read before the path
            // exists cannot pass for arrival.
            outcome.arrived = !agent.PathPending() && agent.RemainingDistance() == 0.0f;
        }
    }
    // 180 frames are 3 s, three times the 1 s camera blend, even if that began just before
    // arrival.
    for (int i = 0; i < 60 * 3; ++i) // the walk blends to idle; the camera blend ends
        frame();
    auto state = animator.GetCurrentAnimatorStateInfo(0);
    outcome.idleAtTheEnd =
        !animator.IsInTransition(0) && state.name == "Default" && animator.GetFloat("WalkSpeed") == 0.0f;
    outcome.triggerEntries = trigger.Entered;
    const Transform& shown = cameraObject.GetTransform();
    const Transform& wanted = close.Owner().GetTransform();
    // Positions and rotations are compared exactly: a finished blend has to land on the close-up's
    // pose, not merely near it.
    outcome.cameraOnTheCloseUp = brain.ActiveVirtualCamera() == &close && !brain.IsBlending() &&
                                 shown.Position() == wanted.Position() &&
                                 shown.Rotation() == wanted.Rotation();

    // All results were read above, because the references into the scene end here. One more frame
    // runs after the destruction, and then navigation and physics are reset for the next run.
    for (auto& object : made)
        SceneObject::DestroyImmediate(*object);
    Testing::Frame(Step);
    NavMesh::Reset();
    Physics::Reset();
    return outcome;
}

class WalkToCloseUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetStore::Mount(WF_TEST_ASSETS);
        RenderAssets::Register();
        Animation::RegisterComponentKinds();
    }
    void TearDown() override {
        StaticReset::ResetAll();
        AssetStore::Reset();
    }
};

TEST_F(WalkToCloseUpTest, TheChildWalksRoundTheCrateIntoTheCloseUpTheSameWayEveryRun) {
    Outcome first = WalkToTheCloseUp();
    ASSERT_TRUE(first.arrived) << "the child never reached the point";
    // Finds the smallest distance from the centre line while the child is level with the crate.
    // The start value of 100 lies far outside the floor, which ends at x 10.
    float nearest = 100;
    for (const glm::vec3& p : first.path)
        if (std::abs(p.z) < 0.5f)
            nearest = std::min(nearest, std::abs(p.x));
    EXPECT_GT(nearest, 3.0f) << "walked round the crate, not through it";
    EXPECT_NEAR(first.path.back().z, 7.0f, 1e-3f);
    EXPECT_TRUE(first.idleAtTheEnd) << "the walk blends back to the resting state";
    EXPECT_GT(first.footsteps, 10) << "14 m of walking makes footsteps";
    EXPECT_EQ(first.footstepsTwiceInAFrame, 0);
    EXPECT_EQ(first.triggerEntries, 1) << "one walk through the gate, one entry";
    EXPECT_TRUE(first.cameraOnTheCloseUp) << "the blend ends exactly on the close-up";

    Outcome second = WalkToTheCloseUp();
    // Compares every recorded position exactly, which also requires both runs to take the same
    // number of frames.
    EXPECT_EQ(second.path, first.path) << "the same run gives the same positions";
    EXPECT_EQ(second.footsteps, first.footsteps);
}

} // namespace
} // namespace Engine
