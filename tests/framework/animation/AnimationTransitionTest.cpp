/*
 * Checks two timed effects by setting the frame time and stepping the transients by hand: a
 * cross-fade between two animator controllers, and a wipe that drives a material's threshold. The
 * clips hold a child at a constant x, so the blend weight can be read from its position. Both
 * tests also cut the effect short and check that its final state is applied at once.
 */
#include "framework/animation/AnimatedMask.h"
#include "framework/animation/AnimatorControllerTransition.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Tech::Vexel;
using Tech::Flow::Transient;

namespace {

/// A clip that holds the child "Pivot" at one x for a second.
Engine::Ref<Engine::AnimationClip> HoldAt(const char* name, float x) {
    auto clip = Engine::New<Engine::AnimationClip>(name);
    clip->SetLength(2);
    clip->SetLooping(true);
    // Both keys, at 0 and 2, carry the same position, so the moment at which the clip is sampled
    // does not matter.
    clip->AddTrack({"Pivot",
                    Engine::AnimationClip::TrackTarget::Position,
                    Engine::AnimationClip::Interpolation::Linear,
                    {0, 2},
                    {x, 0, 0, x, 0, 0}});
    return clip;
}

Engine::Ref<Engine::AnimatorController> Playing(Engine::Ref<Engine::AnimationClip> clip) {
    auto controller = Engine::New<Engine::AnimatorController>(clip->Name());
    Engine::AnimatorController::Layer layer;
    layer.name = "Base";
    Engine::AnimatorController::State state;
    // The name has to be read before the next line moves the clip away.
    state.name = clip->Name();
    state.clip = std::move(clip);
    layer.states.push_back(state);
    controller->Layers().push_back(layer);
    return controller;
}

class Animated : public testing::Test {
protected:
    void TearDown() override {
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
        // The frame time is static and outlives the test, so a step's odd value would leak into
        // the next one.
        Transient::DeltaTimeMS = 16.666666f;
    }
    static void Step(float ms) {
        Transient::DeltaTimeMS = ms;
        Transient::StepAll();
    }
};

TEST_F(Animated, ControllersCrossFadeAndTheNewOneTakesOver) {
    auto ball = Engine::SceneObject::Create("Ball");
    auto pivot = Engine::SceneObject::Create("Pivot", ball.Get());
    auto& animator = ball->AddComponent<Engine::Animator>();
    animator.SetController(Playing(HoldAt("Left", 0)));
    animator.Advance(0.1f);
    auto right = Playing(HoldAt("Right", 2));

    auto transition = AnimatorControllerTransition::Create(animator, right, 1000);
    ASSERT_TRUE(transition);
    EXPECT_EQ(animator.Controller(), nullptr) << "the mixer alone drives the animator";
    // Steps of 0 ms run the transients without adding time, so just 500 of the 1000 ms pass and
    // the new clip's weight is 0.5.
    Step(0);
    Step(500);
    Step(0);
    EXPECT_NEAR(transition->Mixer()->InputWeight(1), 0.5f, 1e-3);
    // Applies the new weights without moving the clips on: 0 * 0.5 + 2 * 0.5 = 1.
    animator.Advance(0);
    EXPECT_NEAR(pivot->GetTransform().LocalPosition().x, 1, 0.05f) << "half way between the two clips";

    transition->Delete();
    EXPECT_EQ(animator.Controller(), right) << "deleted early, the switch is made at once";
    EXPECT_FALSE(transition->Mixer()->IsValid());

    // Nothing playing, or nothing to play: switched at once.
    auto idle = Engine::SceneObject::Create("Idle");
    auto& still = idle->AddComponent<Engine::Animator>();
    // No transition is returned, as this animator has no controller to fade from.
    EXPECT_FALSE(AnimatorControllerTransition::Create(still, right));
    EXPECT_EQ(still.Controller(), right);
    // A controller without layers has nothing to fade to, though the animator itself is playing
    // one.
    auto empty = Engine::New<Engine::AnimatorController>("Empty");
    EXPECT_FALSE(AnimatorControllerTransition::Create(animator, empty));
    EXPECT_EQ(animator.Controller(), empty);
}

// A concrete Scope that creates nothing of its own, there to own the mask.
class Gallery : public Scope {
protected:
    void CreatePhysicals() override {}
};

TEST_F(Animated, AMaskWipesFromOneToNothingOnce) {
    auto scope = Engine::New<Gallery>();
    auto material = Engine::New<Engine::Material>("Wrenfold/Unlit");
    // The duration is in seconds while Step counts milliseconds: 250 ms of 1.0 s takes the
    // threshold from 1 to 0.75.
    AnimatedMask mask(*scope, 1.0f, material);
    mask.RunAnimation();
    Step(0);
    EXPECT_FLOAT_EQ(material->GetFloat("_Threshold"), 1);
    Step(250);
    Step(0);
    EXPECT_NEAR(material->GetFloat("_Threshold"), 0.75f, 1e-4);
    mask.RunAnimation();
    EXPECT_TRUE(mask.IsRunningAnimation()) << "a second start during a wipe is ignored";
    // Deleting the owning scope ends the running wipe, which must still leave the threshold at its
    // final 0.
    scope->Delete();
    EXPECT_FLOAT_EQ(material->GetFloat("_Threshold"), 0);
    EXPECT_FALSE(mask.IsRunningAnimation());
}

} // namespace
