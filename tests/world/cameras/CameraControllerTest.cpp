/*
 * Builds each kind of camera controller from plain data and checks the place, view and lens it
 * works out. Create picks the controller by the data's mode and throws when the mode is unknown or
 * the data it needs is absent. Controllers learn where to look and where the player stands through
 * static hooks, which the tests point at their own variables and must clear afterwards. Moving
 * such a variable, then calling Update or making a new controller, stands in for a moving player.
 */
#include "world/cameras/CameraControllers.h"

#include "framework/animation/BezierSpline.h"
#include "framework/flow/Transient.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Client::CameraControllers;
using Client::EditorWorldData::RuntimeObjectCamera;
using Tech::Vexel::CameraMode;

namespace {

// The lens values are chosen to be told apart from those of the scene cameras below: a field of
// view of 40 and a near plane of 0.3 mean that the data was used. The quaternion is written w
// first, so the default is no rotation.
Engine::Ref<RuntimeObjectCamera> Data(CameraMode mode, glm::vec3 position = {0, 0, 0},
                                      glm::quat rotation = {1, 0, 0, 0}) {
    auto data = Engine::New<RuntimeObjectCamera>();
    data->Mode = mode;
    data->Fov = 40;
    data->FollowDistance = 10;
    data->ClippingPlanes = {0.3f, 1000.0f};
    data->SetPosition(position);
    data->SetRotation(rotation);
    return data;
}

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class CameraControllerTest : public testing::Test {
protected:
    void SetUp() override {
        // The hook reads Target at each call, so a test can move the target under a controller
        // that already exists. It holds the fixture's address and must be cleared before the
        // fixture goes.
        CameraController::LookAtPosition() = [this] { return Target; };
    }
    void TearDown() override { CameraController::LookAtPosition() = nullptr; }
    glm::vec3 Target{0, 1, 0};
};

} // namespace

TEST_F(CameraControllerTest, FixedAndFollowingCamerasPlaceThemselvesFromTheData) {
    // A quarter turn about x swings forward from +z to -y, which is straight down.
    glm::quat down = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    auto fixed = CameraController::Create(Data(CameraMode::Fixed, {1, 2, 3}, down));
    ExpectNear(fixed->GetPosition(), {1, 2, 3});
    EXPECT_EQ(fixed->GetFOV(), 40.0f);
    EXPECT_EQ(fixed->GetNearPlane(), 0.3f);

    // Looking straight down from ten metres above the target.
    Target = {5, 0, 5};
    auto follow = CameraController::Create(Data(CameraMode::FollowPlayer, {}, down));
    // The camera stands back from the target against its view direction: (5, 0, 5) plus the data's
    // 10 metres upwards gives (5, 10, 5). Asking for a distance of 2 gives (5, 2, 5).
    ExpectNear(follow->GetPosition(), {5, 10, 5});
    ExpectNear(static_cast<FollowPlayer&>(*follow).GetPositionByDistance(2), {5, 2, 5});

    auto pivot = CameraController::Create(Data(CameraMode::Pivot, {0, 0, -4}));
    ExpectNear(pivot->GetPosition(), {0, 0, -4});
    glm::vec3 facing = pivot->GetRotation() * glm::vec3(0, 0, 1);
    // The pivot stays where it is and only turns: from (0, 0, -4) to the target (5, 0, 5) is (5,
    // 0, 9).
    ExpectNear(facing, glm::normalize(glm::vec3(5, 0, 9)));
}

TEST_F(CameraControllerTest, APathCameraSitsOnTheNearestPointOfItsLine) {
    auto data = Data(CameraMode::Path);
    data->CameraA = Data(CameraMode::Fixed, {0, 3, 0});
    data->CameraB = Data(CameraMode::Fixed, {10, 3, 0});
    // The nearest point is held to the stretch between the two end cameras, x from 0 to 10. A
    // target at x = 4 gives 4, one at -6 stops at 0 and one at 25 stops at 10; the height stays at
    // 3.
    struct Case {
        glm::vec3 Target, Expected;
    } cases[] = {{{4, 0, 5}, {4, 3, 0}}, {{-6, 0, 0}, {0, 3, 0}}, {{25, 0, -2}, {10, 3, 0}}};
    auto path = CameraController::Create(data);
    for (const auto& c : cases) {
        Target = c.Target;
        path->Update();
        ExpectNear(path->GetPosition(), c.Expected);
    }
    // A path has no line without its two end cameras, so it is refused on creation rather than at
    // the first update.
    EXPECT_THROW(CameraController::Create(Data(CameraMode::Path)), Engine::InvalidArgumentError);
}

TEST_F(CameraControllerTest, TheOrbitKeepsToItsHalfCircle) {
    auto data = Data(CameraMode::OrbitalOffset, {7, 7, 7});
    data->LimitToHemisphere = true;
    // The allowed half circle runs 180 degrees on from the start, here from 90 to 270. An angle
    // outside it is turned by half a circle and not stopped at the nearer edge: 300 becomes 120,
    // while 200 stays.
    data->HemisphereLimitStart = 90;
    OrbitalOffsetCamera orbit(data, nullptr);
    // Reads the yaw back from where forward ends up. As atan2 gives -180 to 180, negative results
    // are moved up by 360 to compare with the limits.
    auto yaw = [&](float a) {
        glm::vec3 f = orbit.ClampOrbitWithinHemisphere({0, a, 0}) * glm::vec3(0, 0, 1);
        float degrees = glm::degrees(std::atan2(f.x, f.z));
        return degrees < 0 ? degrees + 360 : degrees;
    };
    EXPECT_NEAR(yaw(300), 120, 1e-3);
    EXPECT_NEAR(yaw(200), 200, 1e-3);
    // From 270 the half circle passes through zero and ends at 90. So 80 lies inside, as 440
    // would, and stays, while 100 lies outside and becomes 280.
    data->HemisphereLimitStart = 270;
    OrbitalOffsetCamera late(data, nullptr);
    auto lateYaw = [&](float a) {
        glm::vec3 f = late.ClampOrbitWithinHemisphere({0, a, 0}) * glm::vec3(0, 0, 1);
        float degrees = glm::degrees(std::atan2(f.x, f.z));
        return degrees < 0 ? degrees + 360 : degrees;
    };
    EXPECT_NEAR(lateYaw(100), 280, 1e-3);
    EXPECT_NEAR(lateYaw(300), 300, 1e-3);
    EXPECT_NEAR(lateYaw(80), 80, 1e-3);
    // Without an orbited object the data's own place stands.
    ExpectNear(orbit.GetPosition(), {7, 7, 7});
}

TEST_F(CameraControllerTest, CopiesFollowTheirObjectAndKeepItsLastPlace) {
    auto target = Engine::SceneObject::Create("Target");
    target->GetTransform().SetPosition({1, 0, 0});
    auto follow =
        CameraController::Create(Data(CameraMode::FollowTransform, {1, 2, -3}), &target->GetTransform());
    target->GetTransform().SetPosition({4, 0, 0});
    // The offset is fixed on creation: (1, 2, -3) less the target's (1, 0, 0) is (0, 2, -3). Added
    // to the new place (4, 0, 0) it gives (4, 2, -3), without an Update in between.
    ExpectNear(follow->GetPosition(), {4, 2, -3});

    auto cameraObject = Engine::SceneObject::Create("Other");
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetFieldOfView(25);
    camera.SetNearClipPlane(0.1f);
    cameraObject->GetTransform().SetPosition({9, 9, 9});
    // A matching camera takes its place and its lens from the other camera, so 25 and 0.1 are
    // expected and not the data's 40 and 0.3.
    auto match = CameraController::Create(Data(CameraMode::MatchCamera), nullptr, &camera);
    ExpectNear(match->GetPosition(), {9, 9, 9});
    EXPECT_EQ(match->GetFOV(), 25.0f);
    EXPECT_EQ(match->GetNearPlane(), 0.1f);

    // Three separate failures: a mode whose transform is absent, a number that is no known mode,
    // and a spline mode without its spline. Each has its own exception type to catch.
    EXPECT_THROW(CameraController::Create(Data(CameraMode::MatchTransform)), Engine::InvalidArgumentError);
    EXPECT_THROW(CameraController::Create(Data(static_cast<CameraMode>(42))), std::out_of_range);
    EXPECT_THROW(CameraController::Create(Data(CameraMode::Spline)), Engine::Error);
    Engine::SceneObject::Destroy(*target);
    Engine::SceneObject::Destroy(*cameraObject);
}

TEST(CameraNodes, SampleTheNodesAroundTheTimeAndKeepTheCamerasPlanes) {
    using Client::EditorWorldData::CameraNode;
    auto cameraObject = Engine::SceneObject::Create("Lens");
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetFieldOfView(33);
    camera.SetNearClipPlane(0.4f);
    camera.SetFarClipPlane(250);
    glm::quat still(1, 0, 0, 0);
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Between nodes the lens is blended by time: at 0.4 it is (0.4 - 0.2) / (0.6 - 0.2) = 0.5 of
    // the way, so the field of view is 50. Outside the nodes the nearest one holds, with nothing
    // carried on past it.
    std::vector<CameraNode> nodes(2);
    nodes[0].SplineTime = 0.2f;
    nodes[0].FieldOfView = 40;
    nodes[1].SplineTime = 0.6f;
    nodes[1].FieldOfView = 60;
    nodes[1].Rotation = turned;

    struct Case {
        std::vector<CameraNode> nodes;
        float time;
        float fov;
        glm::quat rotation;
    } cases[] = {
        {{}, 0.5f, 33, still},                              // no nodes: the camera's own lens
        {nodes, 0.0f, 40, still},                           // before the first node
        {nodes, 0.4f, 50, glm::slerp(still, turned, 0.5f)}, // halfway between the two
        {nodes, 0.6f, 60, turned},                          // at the last node
        {nodes, 0.9f, 60, turned},                          // beyond it
    };
    for (const auto& c : cases) {
        auto data = RuntimeObjectCamera::GetCameraData(c.nodes, camera, c.time);
        EXPECT_NEAR(data.FOV, c.fov, 1e-4f) << c.time;
        // A quaternion and its negative are the same rotation, so the dot product is compared
        // without its sign.
        EXPECT_NEAR(std::abs(glm::dot(data.Rotation, c.rotation)), 1.0f, 1e-5f) << c.time;
        // Nodes carry no clipping planes into the result; these stay the camera's own in every
        // case, with or without nodes.
        EXPECT_EQ(data.NearPlane, 0.4f);
        EXPECT_EQ(data.FarPlane, 250.0f);
    }
    Engine::SceneObject::Destroy(*cameraObject);
}

TEST_F(CameraControllerTest, SplineCameraTakesItsLensFromTheNodesAtTheirOwnTimes) {
    using Client::EditorWorldData::CameraNode;
    using Client::EditorWorldData::RuntimeObjectSpline;
    using Tech::Vexel::Splines::BezierSpline;
    using Tech::Vexel::Splines::SplineDataPoint;
    auto lens = Engine::SceneObject::Create("Lens");
    // Create is given no camera in this test, yet the planes expected below are this tagged
    // camera's 0.5 and 300, not the data's 0.3 and 1000.
    lens->SetTag("MainCamera");
    auto& camera = lens->AddComponent<Engine::Camera>();
    camera.SetNearClipPlane(0.5f);
    camera.SetFarClipPlane(300);
    // A straight rail twenty metres long, six behind the line the player walks on.
    std::vector<SplineDataPoint> points;
    // 201 points at steps of 0.1 run from x = 0 to 20, which agrees with the length of 20 given to
    // the spline. A player at x therefore has the spline time x / 20.
    for (int i = 0; i <= 200; ++i)
        points.emplace_back(glm::vec3(i * 0.1f, 4, -6), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1),
                            glm::vec3(1, 0, 0));
    auto rail = Engine::New<RuntimeObjectSpline>();
    rail->Spline = Engine::New<BezierSpline>(points, 20.0f);
    glm::quat turned = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    // Crowded at the start, then one long stretch: evenly spaced nodes would give other lenses.
    std::vector<CameraNode> nodes(3);
    nodes[0].SplineTime = 0.0f;
    nodes[0].FieldOfView = 30;
    nodes[1].SplineTime = 0.1f;
    nodes[1].FieldOfView = 70;
    nodes[1].Rotation = turned;
    nodes[2].SplineTime = 1.0f;
    nodes[2].FieldOfView = 40;
    auto data = Data(CameraMode::Spline);
    data->CameraSpline = rail;
    data->CameraNodes = nodes;
    data->UseRotationNodes = true;

    glm::vec3 player{0, 0, 0};
    // The hook refers to a local variable, so it must be cleared before this test returns.
    CameraController::PlayerPosition() = [&] { return player; };
    // At x = 1 the time is 0.05, half way from 0 to 0.1, so the lens is 50; nodes taken as evenly
    // spaced would give 34. At x = 11 it is 0.55, and (0.55 - 0.1) / 0.9 is half way from 70 to
    // 40, which is 55.
    struct Case {
        float x, fov;
        glm::quat node;
    } cases[] = {
        {1, 50, glm::slerp(glm::quat(1, 0, 0, 0), turned, 0.5f)},  // half way through the short stretch
        {11, 55, glm::slerp(turned, glm::quat(1, 0, 0, 0), 0.5f)}, // half way through the long one
        {19, 70 - 30 * 0.85f / 0.9f, glm::slerp(turned, glm::quat(1, 0, 0, 0), 0.85f / 0.9f)}, // near the end
    };
    for (const auto& c : cases) {
        player = {c.x, 0, 0};
        // Made anew for each case, so no earlier place or lens can influence the result.
        auto made = CameraController::Create(data);
        auto& spline = static_cast<FollowSpline&>(*made);
        EXPECT_NEAR(spline.Time(), c.x / 20, 1e-3f);
        ExpectNear(made->GetPosition(), {c.x, 4, -6});
        EXPECT_NEAR(made->GetFOV(), c.fov, 0.05f) << c.x;
        EXPECT_EQ(made->GetNearPlane(), 0.5f);
        EXPECT_EQ(made->GetFarPlane(), 300.0f);
        // The view is half the node's turn and half the look at the player.
        glm::quat look =
            glm::quatLookAtLH(glm::normalize(player - glm::vec3(c.x, 4, -6)), glm::vec3(0, 1, 0));
        EXPECT_NEAR(std::abs(glm::dot(made->GetRotation(), glm::slerp(c.node, look, 0.5f))), 1.0f, 1e-3f)
            << c.x;
    }

    // Walking on from the short stretch into the long one, the lens follows the nodes' times.
    player = {1, 0, 0};
    auto walking = CameraController::Create(data);
    // No frame loop runs here, so the time step is set by hand to one frame at sixty a second.
    Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60.0f;
    float last = walking->GetFOV();
    bool rose = false;
    // Sixty steps of 0.05 take the player from x = 1 to 4. The widest node, at time 0.1, lies at x
    // = 2, so the lens must widen at some step up to there and may not widen after it.
    for (int step = 1; step <= 60; ++step) {
        player.x = 1 + step * 0.05f;
        walking->Update();
        if (player.x <= 2)
            rose = rose || walking->GetFOV() > last;
        else
            EXPECT_LE(walking->GetFOV(), last + 1e-4f) << player.x;
        last = walking->GetFOV();
    }
    EXPECT_TRUE(rose);
    // The walk ends at x = 4, time 0.2, which is 0.1 / 0.9 of the way from 70 to 40, about 66.7.
    EXPECT_NEAR(last, 70 - 30 * (4.0f / 20 - 0.1f) / 0.9f, 0.5f);
    CameraController::PlayerPosition() = nullptr;
    Engine::SceneObject::DestroyImmediate(*lens);
}
