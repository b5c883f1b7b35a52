/*
 * Checks how cinecameras share the view: pushing and leaving the stack, moving, confining,
 * shaking, animating and framing a group. Most tests push cameras onto the stack above the
 * fixture's game camera, step time, and compare the render camera's position with one worked out
 * by hand. Blend tests take their expected weight from the same definition the cameras use, so
 * they hold for whatever curve that is. The last test needs no stage and works on a detached
 * brain.
 */
#include "CameraFixture.h"

#include "world/cameras/CameraControllers.h"
#include "world/cameras/Cinegroup.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/platform/System.h"

using namespace Client::Cinecameras;
using namespace Client::Cinecameras::Testing;
using Client::EditorWorldData::RuntimeObjectCamera;
using Client::Enums::LerpMode;
using Tech::Vexel::CameraMode;

namespace {

// The field of view of 40 set here is what later tests expect the lens to return to. The far plane
// is a parameter so that one test can ask for more than a cinecamera allows.
Engine::Ref<RuntimeObjectCamera> Data(CameraMode mode, glm::vec3 position, float far = 1000) {
    auto data = Engine::New<RuntimeObjectCamera>();
    data->Mode = mode;
    data->Fov = 40;
    data->FollowDistance = 10;
    data->ClippingPlanes = {0.3f, far};
    data->SetPosition(position);
    return data;
}

using CameraStackTest = CameraFixture;

} // namespace

TEST_F(CameraStackTest, APushCutsOrBlendsOverOneSecondFromWhatWasSeen) {
    auto cut = Make("Cut", {4, 0, 0}, LerpMode::Snap);
    // A snap has nothing to wait for, so its blend-in is over before any frame has run.
    EXPECT_TRUE(cut->BlendInCoro->IsDeleted());
    Frame();
    ExpectNear(Seen(), {4, 0, 0});

    auto smooth = Make("Smooth", {14, 0, 0}, LerpMode::Smooth);
    EXPECT_FALSE(smooth->BlendInCoro->IsDeleted());
    Frames(0.5f);
    // From the snapshot of the view at the push, by the ease-in-out curve at half its time.
    float weight = Cinecamera::GetDefinitionFromBlendMode(LerpMode::Smooth).Weight(0.5f);
    EXPECT_GT(weight, 0.0f);
    EXPECT_LT(weight, 1.0f);
    // The blend runs from x = 4 to x = 14, so a weight of 0.5 would put the view at 9.
    ExpectNear(Seen(), {4 + 10 * weight, 0, 0});
    // Together with the half second before, this is 30 + 33 = 63 frames, just past the one-second
    // blend. The tight tolerance below shows that the view lands on the camera and does not merely
    // come near it.
    Frames(0.55f);
    ExpectNear(Seen(), {14, 0, 0}, 1e-5f);
    EXPECT_TRUE(smooth->BlendInCoro->IsDeleted());
}

TEST_F(CameraStackTest, OnlyTheTopLeavingMovesTheViewAndItBlendsToTheOneBelow) {
    auto* stack = Client::Physicals::GameCamera::CameraStack();
    auto below = Make("Below", {0, 5, 0}, LerpMode::Snap);
    auto top = Make("Top", {0, 9, 0}, LerpMode::Snap);
    auto* gameCamera = Client::Physicals::GameCamera::Cinecamera()->VirtualCamera();
    EXPECT_EQ(stack->Peek(), top->VirtualCamera());
    // The game camera, Below and Top.
    EXPECT_EQ(stack->Count(), 3u);

    // Below is not on top, so even a smooth leave must not start a blend: the view stays at y = 9.
    below->Delete(LerpMode::Smooth);
    Frames(0.2f);
    EXPECT_EQ(stack->Peek(), top->VirtualCamera());
    ExpectNear(Seen(), {0, 9, 0});

    auto middle = Make("Middle", {0, 1, 0}, LerpMode::Snap);
    Frame();
    // Delete without an argument takes its blend from BlendOutMode, so this has to be set first.
    middle->BlendOutMode = LerpMode::Smooth;
    middle->Delete();
    Frames(0.5f);
    float weight = Cinecamera::GetDefinitionFromBlendMode(LerpMode::Smooth).Weight(0.5f);
    // Middle at y = 1 gives way to Top at y = 9, hence a distance of 8 scaled by the weight.
    ExpectNear(Seen(), {0, 1 + 8 * weight, 0});
    Frames(0.6f);
    ExpectNear(Seen(), {0, 9, 0});

    // A second leave, or one after the stack has gone, changes nothing.
    top->Delete(LerpMode::Snap);
    top->Delete(LerpMode::Smooth);
    EXPECT_EQ(stack->Peek(), gameCamera);
    EXPECT_EQ(stack->Count(), 1u);
}

TEST_F(CameraStackTest, SettingACameraMovesAtOnceOrSmoothlyAndSnapStopsAMove) {
    auto camera = Make("Mover", {0, 0, 0}, LerpMode::Snap);
    auto first = camera->SetCamera(Data(CameraMode::Fixed, {10, 0, 0}), LerpMode::Smooth, 1.0f);
    // A quarter of the one-second move, so x must lie strictly between the two ends.
    Frames(0.25f);
    EXPECT_TRUE(camera->IsMoving());
    EXPECT_TRUE(camera->InTransition);
    float x = camera->Position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f);

    auto second = camera->SetCamera(Data(CameraMode::Fixed, {0, 3, 0}, 5000), LerpMode::Snap);
    // Both calls hand back the same object. The snap ends the move in progress, which is why the
    // handle from the first call reads as deleted too.
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_FALSE(camera->InTransition);
    Frame();
    ExpectNear(Seen(), {0, 3, 0});
    // The data asked for a far plane of 5000, and the camera holds it to its maximum.
    EXPECT_FLOAT_EQ(Render().FarClipPlane(), Cinecamera::MaxFarClipPlane);
    EXPECT_FLOAT_EQ(Render().FieldOfView(), 40.0f);

    // A smooth move of zero length finishes inside the call, leaving no transition to step.
    auto instant = camera->SetCamera(Data(CameraMode::Fixed, {1, 1, 1}), LerpMode::Smooth, 0.0f);
    EXPECT_TRUE(instant->IsDeleted());
    Frame();
    ExpectNear(Seen(), {1, 1, 1});
}

TEST_F(CameraStackTest, SettingAFollowCameraLetsItBeConfinedAndAFixedOneIsNot) {
    // The box is made outside the stage, so the stage does not clean it up and the test destroys
    // it at the end.
    auto box = Engine::SceneObject::Create("Bounds");
    auto& collider = box->AddComponent<Engine::BoxCollider>();
    collider.SetSize({2, 2, 2});
    auto camera = Make("Confined", {0, 0, 0}, LerpMode::Snap);

    camera->SetCamera(Data(CameraMode::FollowPlayer, {}), LerpMode::Snap);
    EXPECT_EQ(camera->CurrentCameraMode, CameraMode::FollowPlayer);
    camera->SetCameraConfiner(collider);
    ASSERT_NE(camera->GetConfiner(), nullptr);
    // A box of size 2 about the origin reaches from -1 to 1, so x = 5 is pulled back to 1.
    ExpectNear(camera->TryConfinePoint({5, 0, 0}), {1, 0, 0});

    camera->SetCamera(Data(CameraMode::Fixed, {}), LerpMode::Snap);
    // Switching to a fixed camera drops the confiner, and points then pass through unchanged.
    EXPECT_EQ(camera->GetConfiner(), nullptr);
    ExpectNear(camera->TryConfinePoint({5, 0, 0}), {5, 0, 0});
    Engine::SceneObject::DestroyImmediate(*box);
}

TEST_F(CameraStackTest, AShakeShowsOverTheControllerAndAStoppedPulseGivesTheLensBack) {
    auto camera = Make("Shaken", {0, 0, 0}, LerpMode::Snap);
    camera->SetCamera(Data(CameraMode::Fixed, {2, 2, 2}), LerpMode::Snap);
    Frame();
    auto& system = Engine::SystemServices::Current();
    const int vibrations = system.Vibrations();
    auto shake = camera->ScreenShake(0.5f, 3, 0.2f);
    // Without the last argument a shake leaves the device alone.
    EXPECT_EQ(system.Vibrations(), vibrations);
    float furthest = 0;
    // The frame limit keeps a shake that never ends from hanging the test; the check after the
    // loop fails instead.
    for (int i = 0; i < 60 && camera->ScreenIsShaking(); ++i) {
        Frame();
        furthest = std::max(furthest, glm::length(Seen() - glm::vec3(2, 2, 2)));
    }
    EXPECT_FALSE(camera->ScreenIsShaking());
    EXPECT_GT(furthest, 0.05f);
    // The first argument of ScreenShake bounds the offset from the camera's place, with a little
    // room for rounding.
    EXPECT_LE(furthest, 0.5f + 1e-4f);
    Frame();
    ExpectNear(Seen(), {2, 2, 2});

    // A shake that asks for it buzzes the device once, as it starts.
    camera->ScreenShake({}, {}, {}, true);
    EXPECT_EQ(system.Vibrations(), vibrations + 1);
    for (int i = 0; i < 120 && camera->ScreenIsShaking(); ++i)
        Frame();
    EXPECT_EQ(system.Vibrations(), vibrations + 1);

    camera->ScreenPulse();
    Frame();
    Frame();
    EXPECT_LT(camera->FieldOfView(), 40.0f);
    // Setting a camera while the pulse still narrows the lens must stop the pulse, or the view
    // would stay below 40.
    camera->SetCamera(Data(CameraMode::Fixed, {2, 2, 2}), LerpMode::Snap);
    Frame();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
}

TEST_F(CameraStackTest, AnEndedAnimationLeavesTheViewToTheCameraThroughAPause) {
    // A sweep that starts low at one side and rises; once it has ended the camera is set
    // elsewhere, and a pause and its end must not bring any frame of the sweep back.
    auto clip = Engine::New<Engine::AnimationClip>("Sweep");
    // Over one second x goes from -6 to 0 and y from 1 to 4. There is no curve for z, so the
    // camera keeps the z it had.
    clip->SetCurve("", "Transform", "localPosition.x", Engine::AnimationCurve::Linear(0, -6, 1, 0));
    clip->SetCurve("", "Transform", "localPosition.y", Engine::AnimationCurve::Linear(0, 1, 1, 4));
    auto controller = Engine::New<Engine::AnimatorController>("Sweeps");
    controller->Layers().push_back({"Base", 1, 0, {{"Sweep", clip}}, {}});
    auto camera = Make("Swept", {0, 0, 0}, LerpMode::Snap);
    auto sweep = camera->PlayAnimation(controller, "Sweep", false);
    Frames(0.5f);
    EXPECT_FALSE(sweep->IsDeleted());
    // Halfway through, x is about -3.
    EXPECT_LT(Seen().x, -1.0f);
    Frames(0.6f);
    EXPECT_TRUE(sweep->IsDeleted());
    // The sweep is gone, but the view rests on its last frame until another camera is set.
    ExpectNear(Seen(), {0, 4, 0});

    camera->SetCamera(Data(CameraMode::Fixed, {2, 3, 8}), LerpMode::Snap);
    Frame();
    ExpectNear(Seen(), {2, 3, 8});
    camera->Suspend();
    Frames(0.2f);
    ExpectNear(Seen(), {2, 3, 8});
    camera->Resume();
    Frames(0.5f);
    ExpectNear(Seen(), {2, 3, 8});

    // A sweep held by a pause goes on from where it was held once the pause ends.
    sweep = camera->PlayAnimation(controller, "Sweep", false);
    Frames(0.25f);
    float held = Seen().x;
    camera->Suspend();
    Frames(0.5f);
    // The sweep is held at about x = -4.5 for the whole half second.
    EXPECT_NEAR(Seen().x, held, 1e-4f);
    camera->Resume();
    Frames(0.25f);
    // Another quarter second of play brings x to about -3. Had the pause counted as play, the
    // sweep would already be at its end.
    EXPECT_GT(Seen().x, held + 0.5f);
    EXPECT_FALSE(sweep->IsDeleted());
    Frames(0.7f);
    EXPECT_TRUE(sweep->IsDeleted());
    // The z of 8 comes from the camera set before the sweep.
    ExpectNear(Seen(), {0, 4, 8});
}

TEST_F(CameraStackTest, AGroupFramesGroundPositionsAtOneHeightAndNamesItsParts) {
    std::vector<glm::vec3> ground{{0, 0, 0}, {2, 1, 0}};
    std::vector<glm::vec3> other{{1, 5, 1}};
    auto group = Cinegroup::Spawn(*stage, &ground, &other, "Close Up", Cinegroup::PositionMode::GroupAverage,
                                  LerpMode::Snap);
    EXPECT_EQ(group->SceneNodeName(), "Close Up (Group)");
    EXPECT_EQ(group->Cinecamera->SceneNodeName(), "Close Up Camera");
    const auto& targets = group->TargetGroup()->Targets;
    ASSERT_EQ(targets.size(), 3u);
    // Ground positions given at heights 0 and 1 both come out at 1, while the one from the other
    // list keeps its own height of 5. Ground targets come first, and names count on across both
    // lists.
    EXPECT_FLOAT_EQ(targets[0].Object.Get()->GetTransform().Position().y, 1.0f);
    EXPECT_FLOAT_EQ(targets[1].Object.Get()->GetTransform().Position().y, 1.0f);
    EXPECT_FLOAT_EQ(targets[2].Object.Get()->GetTransform().Position().y, 5.0f);
    EXPECT_EQ(targets[2].Object.Get()->Name(), "Target 2");
    EXPECT_FLOAT_EQ(group->GroupFrameSize(), 0.58f);

    // Null lists are accepted and give a group with no targets, whose camera still goes on top of
    // the stack.
    auto empty = Cinegroup::Spawn(*stage, nullptr, nullptr, "Nobody", Cinegroup::PositionMode::GroupCenter,
                                  LerpMode::Snap);
    EXPECT_TRUE(empty->TargetGroup()->Targets.empty());

    // The close-up looks at the group, and leaving it gives the game camera back.
    auto* stack = Client::Physicals::GameCamera::CameraStack();
    EXPECT_EQ(stack->Peek(), empty->Cinecamera->VirtualCamera());
    // The empty group covers the first one, so it must leave before the view can be checked
    // against the first group.
    empty->Delete(LerpMode::Snap);
    Frame();
    glm::vec3 looking = Render().GetTransform().Forward();
    glm::vec3 toGroup = glm::normalize(group->TargetGroup()->Position() - Seen());
    // A dot product above 0.99 means the view is within about 8 degrees of the group's position.
    EXPECT_GT(glm::dot(looking, toGroup), 0.99f);
    group->Delete(LerpMode::Snap);
    EXPECT_EQ(stack->Peek(), Client::Physicals::GameCamera::Cinecamera()->VirtualCamera());
}

TEST(CamrigExtensionMethodsTest, ACustomBlendReplacesTheBrainsTableWithItsOnePair) {
    auto object = Engine::SceneObject::CreateDetached("Brain");
    auto& brain = object->AddComponent<Engine::CameraBrain>();
    // An entry already in the table, to show that setting a blend clears the table and does not
    // add to it.
    brain.CustomBlends.push_back({"Old", "Older", {Engine::CameraBlendStyle::Linear, 4}});
    CamrigExtensionMethods::SetCustomBlend(brain, "Close Up Camera", Engine::CameraBlendStyle::EaseIn, 0.5f);
    ASSERT_EQ(brain.CustomBlends.size(), 1u);
    // With no source camera given, the blend applies from any camera.
    EXPECT_EQ(brain.CustomBlends[0].From, Engine::CameraBrain::AnyCamera);
    EXPECT_EQ(brain.CustomBlends[0].To, "Close Up Camera");
    EXPECT_EQ(brain.CustomBlends[0].Blend.Style, Engine::CameraBlendStyle::EaseIn);
    EXPECT_EQ(brain.CustomBlends[0].Blend.Time, 0.5f);
    CamrigExtensionMethods::SetCustomBlend(brain, "B", Engine::CameraBlendStyle::Cut, 0, "A");
    ASSERT_EQ(brain.CustomBlends.size(), 1u);
    EXPECT_EQ(brain.CustomBlends[0].From, "A");
}
