/*
 * Checks how a camera brain picks among virtual cameras, blends between them and writes the result
 * to the real camera. A test places virtual cameras, calls Frame to advance time and then the
 * brain, and compares the brain's position and field of view with worked-out values. Extensions
 * such as the confiner, the shake listener, the group composer and the transposer are added to a
 * virtual camera's object and change the pose that the brain receives. Impulses and physics are
 * shared between tests, so the fixture clears both at the end.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

namespace Engine {
namespace {

// One frame at 60 frames a second; the frame counts in the tests below rest on it.
constexpr float Step = 1.0f / 60.0f;

class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto object = Make("Main Camera", {0, 0, 0});
        camera = &object->AddComponent<Camera>();
        brain = &object->AddComponent<CameraBrain>();
        // Leaves the brain to the explicit UpdateBrain call in Frame, so that a test decides
        // exactly when it advances and by how much.
        brain->UpdateMethod = CameraUpdateMethod::Manual;
    }
    void TearDown() override {
        // The objects go first, while the systems their components use are still there. After that
        // the impulses are cleared, one more frame is run and physics is reset.
        for (auto& object : _objects)
            SceneObject::DestroyImmediate(*object);
        _objects.clear();
        CameraImpulseManager::Clear();
        Testing::Frame();
        Physics::Reset();
    }

    // Remembers the object so that TearDown destroys it. An object made in another way, such as by
    // Instantiate, must be destroyed by its test.
    Ref<SceneObject> Make(const char* name, glm::vec3 position) {
        auto object = SceneObject::Create(name);
        object->GetTransform().SetPosition(position);
        _objects.push_back(object);
        return object;
    }
    // The returned reference stays good for the whole test, because _objects keeps the camera's
    // object alive.
    VirtualCamera& Virtual(const char* name, glm::vec3 position, int priority, float fov = 60) {
        auto& camera = Make(name, position)->AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        camera.Lens.FieldOfView = fov;
        return camera;
    }
    /// One frame: time, then the brain.
    void Frame(float seconds = Step) {
        Testing::Frame(seconds);
        brain->UpdateBrain(seconds);
    }
    glm::vec3 Where() const { return brain->GetTransform().Position(); }

    // Both belong to the Main Camera object held in _objects and must not be used after TearDown.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<Ref<SceneObject>> _objects;
};

TEST_F(CameraBrainTest, AHigherPriorityCameraTakesOverAndGivesBack) {
    // With cuts, a change of camera is complete within one frame, so positions can be compared
    // exactly.
    brain->DefaultBlend = {CameraBlendStyle::Cut, 0};
    auto& wide = Virtual("Wide", {0, 5, -10}, 10, 50);
    auto& close = Virtual("Close", {1, 2, -3}, 20, 30);
    close.Owner().SetActive(false);
    std::vector<std::pair<std::string, std::string>> handovers;
    // Either camera may be null: at the very first activation nothing goes out, which is recorded
    // as a dash.
    brain->CameraActivated.Add([&](VirtualCamera* in, VirtualCamera* out) {
        handovers.push_back({in ? in->Owner().Name() : "-", out ? out->Owner().Name() : "-"});
    });

    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &wide);
    EXPECT_EQ(Where(), glm::vec3(0, 5, -10));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50);

    close.Owner().SetActive(true);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &close);
    EXPECT_EQ(Where(), glm::vec3(1, 2, -3));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30);

    // 5 is below the 10 of the wide camera, so the close one loses although it is still active.
    close.SetPriority(5);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &wide) << "a lowered priority gives the view back";
    // Both now have priority 10. Switching the object off and on makes the close camera the one
    // that came live last, which decides the tie.
    close.SetPriority(10);
    close.Owner().SetActive(false);
    close.Owner().SetActive(true);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &close) << "on equal priority the camera live last wins";
    close.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(Where(), glm::vec3(0, 5, -10));
    // Five changes of view, five entries. Switching off and on between two frames adds none,
    // because the brain chooses when it is updated.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Wide", "-"}, {"Close", "Wide"}, {"Wide", "Close"}, {"Close", "Wide"}, {"Wide", "Close"}};
    EXPECT_EQ(handovers, expected);
}

TEST_F(CameraBrainTest, ABlendToAMovingCloseUpEndsExactlyOnItsPose) {
    brain->DefaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    auto& wide = Virtual("Wide", {0, 6, -12}, 10, 55);
    wide.GetTransform().LookAt({0, 0, 0});
    auto target = Make("Bear", {2, 0, 0});
    auto& close = Virtual("CloseUp", {0, 0, 0}, 20, 25);
    close.SetFollow(target.Get());
    close.SetLookAt(target.Get());
    // The pose the blend must reach is the target's position plus this offset, at first (2, 1.2,
    // -2.5).
    close.FollowOffset = {0, 1.2f, -2.5f};
    close.Owner().SetActive(false);
    Frame();
    glm::vec3 start = Where();

    close.Owner().SetActive(true);
    // Starts one unit above the opening gap, so that the first comparison in the loop passes
    // whatever the blend does in its first frame.
    float last = glm::length(start - glm::vec3(2, 1.2f, -2.5f)) + 1;
    int frames = 0;
    bool blended = false;
    // No blend is running until the brain has been updated with the new camera active, so the
    // frames == 0 part lets the loop begin.
    while (brain->IsBlending() || frames == 0) {
        // The goal moves while the blend runs. A blend towards a pose remembered at its start
        // would end beside the target.
        target->GetTransform().Translate({0.01f, 0, 0}, true); // the bear walks on meanwhile
        Frame();
        ++frames;
        ASSERT_LT(frames, 200) << "the blend never ends";
        if (!brain->IsBlending())
            break;
        blended = true;
        // Measured against the pose the close-up has now, this gap may not grow from frame to
        // frame; the small allowance is for rounding.
        float gap = glm::length(Where() - close.State().Position);
        EXPECT_LE(gap, last + 1e-4f) << "frame " << frames;
        last = gap;
        EXPECT_GT(camera->FieldOfView(), 25 - 1e-3);
        EXPECT_LT(camera->FieldOfView(), 55 + 1e-3);
    }
    EXPECT_TRUE(blended);
    // Sixty steps of 1/60 make the second, and one more frame is the one in which the blend is
    // seen to be over. The allowance of 2 covers rounding in the summed time.
    EXPECT_NEAR(frames, 61, 2) << "one second at 60 frames a second";
    // Compared without tolerance: the last step must take over the camera's own state, not a mix
    // with a weight close to 1.
    EXPECT_EQ(brain->CurrentState(), close.State()) << "the blend ends exactly on the close-up";
    EXPECT_EQ(Where(), close.State().Position);
    EXPECT_EQ(brain->GetTransform().Rotation(), close.State().Rotation);
    EXPECT_EQ(camera->FieldOfView(), 25);
    glm::vec3 bear = target->GetTransform().Position();
    EXPECT_NEAR(glm::length(Where() - (bear + glm::vec3(0, 1.2f, -2.5f))), 0, 1e-4);
}

TEST_F(CameraBrainTest, CustomBlendsChooseByCameraNames) {
    brain->DefaultBlend = {CameraBlendStyle::EaseInOut, 2};
    // Going from Map to Room fits both the second and the third entry. The third must win because
    // it names both cameras, although it comes later in the list.
    brain->CustomBlends = {{CameraBrain::AnyCamera, "Map", {CameraBlendStyle::Cut, 0}},
                           {"Map", CameraBrain::AnyCamera, {CameraBlendStyle::Linear, 0.5f}},
                           {"Map", "Room", {CameraBlendStyle::EaseOut, 0.25f}}};
    auto& room = Virtual("Room", {0, 0, 0}, 10);
    auto& map = Virtual("Map", {10, 0, 0}, 20);
    auto& hall = Virtual("Hall", {20, 0, 0}, 5);
    map.Owner().SetActive(false);
    Frame();
    map.Owner().SetActive(true);
    Frame();
    EXPECT_FALSE(brain->IsBlending()) << "anything to the map cuts";
    // Room has priority 10 and Hall 5, so the view goes to Room and the exact pair applies.
    map.Owner().SetActive(false);
    Frame();
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveBlend()->Definition.Style, CameraBlendStyle::EaseOut) << "the exact pair wins";
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->Duration(), 0.25f);
    // One long frame of a second finishes the 0.25 second blend before the next case starts.
    Frame(1);
    // With Room off, leaving the map leads to Hall. No entry names that pair, so the one from Map
    // to any camera applies.
    room.Owner().SetActive(false);
    map.Owner().SetActive(true);
    Frame();
    map.Owner().SetActive(false);
    Frame();
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), &hall);
    EXPECT_EQ(brain->ActiveBlend()->Definition.Style, CameraBlendStyle::Linear);
}

TEST_F(CameraBrainTest, AnOverrideShowsItsMixUntilReleased) {
    auto& a = Virtual("A", {0, 0, 0}, 10, 40);
    auto& b = Virtual("B", {10, 0, 0}, 1, 80);
    b.Owner().SetActive(false); // an override may show a camera that is not live
    Frame();
    // An id of -1 asks for a new override. At weight 0.25 the view is a quarter of the way from A
    // to B: x is 0.25 * 10 = 2.5 and the field of view 40 + 0.25 * 40 = 50.
    int id = brain->SetCameraOverride(-1, &a, &b, 0.25f, Step);
    EXPECT_GE(id, 0);
    Frame();
    EXPECT_NEAR(Where().x, 2.5f, 1e-4);
    EXPECT_NEAR(camera->FieldOfView(), 50, 1e-3);
    EXPECT_EQ(brain->SetCameraOverride(id, &b, &b, 1, -1), id) << "renewing keeps the id";
    Frame();
    EXPECT_EQ(Where(), glm::vec3(10, 0, 0));
    // With no outgoing camera the mix starts from whatever the override below shows. That is B at
    // x = 10, so half way to A at 0 gives 5.
    int upper = brain->SetCameraOverride(-1, nullptr, &a, 0.5f, Step);
    Frame();
    EXPECT_NEAR(Where().x, 5, 1e-4) << "a later override mixes over the earlier one";
    brain->ReleaseCameraOverride(upper);
    brain->ReleaseCameraOverride(id);
    // Both overrides have to be released before A, the active camera with the highest priority,
    // shows again at the origin.
    Frame();
    EXPECT_EQ(Where(), glm::vec3(0, 0, 0)) << "released, the priority choice shows again";
}

TEST_F(CameraBrainTest, AConfinerKeepsTheCameraInsideItsBox) {
    auto target = Make("Runner", {0, 0, 0});
    auto& follower = Virtual("Follow", {0, 0, 0}, 10);
    follower.SetFollow(target.Get());
    follower.FollowOffset = {0, 4, -6};
    auto& confiner = follower.Owner().AddComponent<CameraConfiner>();
    auto bounds = Make("Bounds", {0, 3, 0});
    auto& box = bounds->AddComponent<BoxCollider>();
    // Centred on (0, 3, 0), the box reaches from -5 to 5 in x, 0 to 6 in y and -7 to 7 in z.
    box.SetSize({10, 6, 14});
    confiner.SetBoundingVolume(&box);
    for (int i = 0; i < 120; ++i) {
        // The wanted camera position is the target plus (0, 4, -6). It leaves the box in z after
        // frame 10 and in x after frame 25, so the first ten frames must show it unmoved.
        target->GetTransform().SetPosition({0.2f * float(i), 0, -0.1f * float(i)});
        Frame();
        glm::vec3 at = Where();
        EXPECT_LE(at.x, 5 + 1e-3) << "frame " << i;
        EXPECT_GE(at.z, -7 - 1e-3) << "frame " << i;
        if (i < 10)
            EXPECT_NEAR(glm::length(at - (target->GetTransform().Position() + glm::vec3(0, 4, -6))), 0, 1e-3)
                << "inside the box the camera is not moved";
    }
    EXPECT_TRUE(confiner.CameraWasDisplaced());
    EXPECT_NEAR(Where().x, 5, 1e-3);

    // The same with a box given by corners.
    confiner.SetBoundingVolume(nullptr);
    confiner.SetBox({-1, 0, -1}, {1, 2, 1});
    Frame();
    // The runner stopped at (23.8, 0, -11.9), so the camera wants (23.8, 4, -17.9). Limiting each
    // axis to the box gives (1, 2, -1).
    EXPECT_EQ(Where(), glm::vec3(1, 2, -1));
    EXPECT_EQ(confiner.ConfinePoint({0.5f, 1, 0}), glm::vec3(0.5f, 1, 0));
}

TEST_F(CameraBrainTest, AShakeDecaysToRest) {
    auto& still = Virtual("Still", {1, 2, 3}, 10);
    still.Owner().AddComponent<CameraImpulseListener>();
    Frame();
    CameraImpulseDefinition bump;
    // The three times add up to 0.55 seconds, or 33 frames, so the 40 frames below outlast the
    // shake.
    bump.AttackTime = 0.05f;
    bump.SustainTime = 0.1f;
    bump.DecayTime = 0.4f;
    CameraImpulseManager::Add(bump, {0, -0.5f, 0});
    float largest = 0, late = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        float off = glm::length(Where() - glm::vec3(1, 2, 3));
        largest = std::max(largest, off);
        // Frames 26 to 32 are the tail of the decay, from about 0.45 to 0.55 seconds, where little
        // of the shake may be left.
        if (i > 25 && i < 33)
            late = std::max(late, off);
    }
    EXPECT_GT(largest, 0.1f) << "the camera shook";
    EXPECT_LT(late, largest * 0.3f) << "the shake died away";
    // Exact on purpose: an ended impulse must add nothing at all, or the camera would be left
    // slightly off its place.
    EXPECT_EQ(Where(), glm::vec3(1, 2, 3)) << "and ended exactly at rest";
    EXPECT_FALSE(CameraImpulseManager::HasActiveImpulses());

    // Noise wobbles the camera until its gain goes to 0.
    auto& noise = still.Owner().AddComponent<CameraNoise>();
    Frame();
    Frame();
    EXPECT_NE(Where(), glm::vec3(1, 2, 3));
    noise.AmplitudeGain = 0;
    Frame();
    EXPECT_EQ(Where(), glm::vec3(1, 2, 3));
}

TEST_F(CameraBrainTest, AGroupCameraFramesEveryTarget) {
    auto focus = Make("Focus", {0, 0, 0});
    auto& group = focus->AddComponent<CameraTargetGroup>();
    // The two members count equally, so the centre lies half way between them: (0.5, 1, 5).
    group.PositionModeValue = CameraTargetGroup::PositionMode::GroupAverage;
    auto left = Make("Target 0", {-2, 1, 4});
    auto right = Make("Target 1", {3, 1, 6});
    group.AddMember(*left, 1, 0.5f);
    group.AddMember(*right, 1, 0.5f);
    auto& shot = Virtual("Group Camera", {0, 3, -8}, 10, 40);
    shot.SetLookAt(focus.Get());
    auto& composer = shot.Owner().AddComponent<GroupComposer>();
    composer.Adjustment = GroupComposer::AdjustmentMode::DollyThenZoom;
    composer.GroupFramingSize = 0.58f;
    composer.MinimumDistance = 16;
    // Forgetting the previous state keeps the old pose out of the result, and the two updates of
    // 1000 seconds let any damping run out, so the frame below shows the settled framing.
    shot.PreviousStateIsValid = false;
    shot.UpdateCameraState({0, 1, 0}, 1000);
    shot.UpdateCameraState({0, 1, 0}, 1000);
    Frame();

    glm::vec3 centre = group.Position();
    EXPECT_NEAR(glm::length(centre - glm::vec3(0.5f, 1, 5)), 0, 1e-4);
    EXPECT_EQ(focus->GetTransform().Position(), centre) << "the group's object moves to the group";
    const CameraState& state = brain->CurrentState();
    glm::vec3 toCentre = centre - state.Position;
    EXPECT_GT(glm::dot(glm::normalize(toCentre), state.Forward()), 0.9999f) << "it looks at the group";
    float distance = glm::length(toCentre);
    // The shot begins about 13.2 units from the centre, closer than the 16 it must keep, so it has
    // to move back.
    EXPECT_NEAR(distance, 16, 1e-3) << "dollied out, but no nearer than the nearest distance allows";
    float radius = group.BoundingRadius();
    // The height visible at distance d is 2 * d * tan(fov / 2). The group's diameter divided by
    // that height is the share of the view it fills, and with the distance held at 16 the field of
    // view has to bring it to 0.58.
    float viewHeight = 2 * distance * std::tan(glm::radians(state.Lens.FieldOfView) / 2);
    EXPECT_NEAR(2 * radius / viewHeight, 0.58f, 1e-3) << "then zoomed to fill the framing share";
}

TEST_F(CameraBrainTest, FollowingWithDampingCatchesUpAndAJumpSkipsIt) {
    auto target = Make("Kite", {0, 0, 0});
    auto& follower = Virtual("Follow", {0, 0, -10}, 10);
    follower.SetFollow(target.Get());
    follower.PositionDamping = 0.5f;
    // The first frame has no earlier state to ease from, so the camera stands at its place at
    // once, in spite of the damping.
    Frame();
    EXPECT_EQ(Where(), glm::vec3(0, 0, -10));
    target->GetTransform().SetPosition({4, 0, 0});
    Frame();
    // One frame is 1/60 second against a damping time of 0.5, so the camera has started to move
    // but covered less than a quarter of the 4 units.
    EXPECT_GT(Where().x, 0);
    EXPECT_LT(Where().x, 1) << "damping takes its time";
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(Where().x, 4, 0.05f) << "and closes the gap in about its damping time";
    target->GetTransform().SetPosition({-20, 0, 0});
    // Marks the move as a jump. Without it the camera would glide from about 4 to -20 over many
    // frames.
    follower.PreviousStateIsValid = false;
    Frame();
    EXPECT_EQ(Where(), glm::vec3(-20, 0, -10));
}

TEST_F(CameraBrainTest, ATransposerKeepsItsOffsetInTheAxesItIsBoundTo) {
    auto target = Make("Cart", {2, 0, 0});
    // Turned a quarter about the vertical axis, the offset (0, 1, -5) becomes (-5, 1, 0), and
    // added to the target at (2, 0, 0) it gives (-3, 1, 0). The target is not tilted, so both
    // locked bindings expect the same place.
    target->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& follower = Virtual("Behind", {0, 0, 0}, 10);
    follower.SetFollow(target.Get());
    auto& body = follower.Owner().AddComponent<Transposer>();
    body.FollowOffset = {0, 1, -5};
    // Without damping a new binding takes full effect in a single frame.
    body.Damping = {0, 0, 0};
    struct Case {
        Transposer::BindingMode binding;
        glm::vec3 expected;
    } cases[] = {{Transposer::BindingMode::WorldSpace, {2, 1, -5}},
                 {Transposer::BindingMode::LockToTarget, {-3, 1, 0}},
                 {Transposer::BindingMode::LockToTargetWithWorldUp, {-3, 1, 0}}};
    for (const auto& c : cases) {
        body.Binding = c.binding;
        Frame();
        EXPECT_NEAR(glm::length(Where() - c.expected), 0, 1e-4) << int(c.binding);
    }
    // Damping on one axis only: that axis lags, the others follow at once.
    body.Binding = Transposer::BindingMode::WorldSpace;
    body.Damping = {0, 1, 0};
    // Settles the camera at height 1 before the target moves. The wanted height is then 4, and
    // after one damped frame it must lie between 1 and 2, while x is already at 4.
    Frame();
    target->GetTransform().SetPosition({4, 3, 0});
    Frame();
    EXPECT_FLOAT_EQ(Where().x, 4);
    EXPECT_GT(Where().y, 1);
    EXPECT_LT(Where().y, 2);
}

TEST_F(CameraBrainTest, BlendWeightsStartAt0AndEndExactlyAt1) {
    for (auto style : {CameraBlendStyle::EaseInOut, CameraBlendStyle::EaseIn, CameraBlendStyle::EaseOut,
                       CameraBlendStyle::HardIn, CameraBlendStyle::HardOut, CameraBlendStyle::Linear}) {
        CameraBlendDefinition blend(style, 1);
        EXPECT_EQ(blend.Weight(0), 0);
        EXPECT_EQ(blend.Weight(1), 1);
        // Time beyond the duration must not push the weight past 1.
        EXPECT_EQ(blend.Weight(1.5f), 1);
        float last = 0;
        for (float t = 0.05f; t < 1; t += 0.05f) {
            // The weight may never fall on the way, or a blend would swing back towards the camera
            // it is leaving.
            EXPECT_GE(blend.Weight(t), last) << int(style);
            last = blend.Weight(t);
        }
    }
    // A cut has full weight from the start, even when it is given a duration.
    EXPECT_EQ(CameraBlendDefinition(CameraBlendStyle::Cut, 1).Weight(0), 1);
    CameraBlendDefinition custom(CameraBlendStyle::Custom, 1);
    // This curve ends at 0.5, so it shows that the end is forced: at half time the weight is the
    // curve's 0.25, but at the full duration it is 1.
    custom.CustomCurve = [](float t) { return t * 0.5f; };
    EXPECT_FLOAT_EQ(custom.Weight(0.5f), 0.25f);
    EXPECT_EQ(custom.Weight(1), 1);
    EXPECT_THROW(ParseBlendStyle("wobble"), InvalidArgumentError);
}

TEST_F(CameraBrainTest, DocumentsSetTheVirtualCameraAndItsTargets) {
    // The reader has to know the VirtualCamera type before it meets it in the document.
    RegisterCameraKinds();
    nlohmann::json document = {{"Name", "Rig"},
                               {"Children",
                                {{{"Name", "Bear"}},
                                 {{"Name", "Cam"},
                                  {"Components",
                                   {{{"Type", "VirtualCamera"},
                                     {"follow", "Bear"},
                                     {"look-at", "Bear"},
                                     {"priority", 30},
                                     {"fov", 35},
                                     {"distance", 6},
                                     {"damping", 0.3}}}}}}}};
    auto root = TemplateReader::ReadTemplate(document, "Cameras/Rig.mould");
    auto* camera = root->Child(1).GetComponent<VirtualCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Priority(), 30);
    // The document gives the target by name; after reading it is a pointer to the sibling object
    // called Bear.
    EXPECT_EQ(camera->Follow(), &root->Child(0));
    EXPECT_EQ(camera->LookAt(), &root->Child(0));
    EXPECT_FLOAT_EQ(camera->Lens.FieldOfView, 35);
    EXPECT_FLOAT_EQ(camera->FollowDistance, 6);
    auto copy = SceneObject::Instantiate(*root);
    // Copying must redirect the target to the bear inside the copy. A pointer copied as it stands
    // would still follow the bear of the original.
    EXPECT_EQ(copy->Child(1).GetComponent<VirtualCamera>()->Follow(), &copy->Child(0))
        << "a copy follows its own bear";
    // This copy was not made through Make, so TearDown does not know about it.
    SceneObject::DestroyImmediate(*copy);
}

} // namespace
} // namespace Engine
