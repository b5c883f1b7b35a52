/*
 * Checks that suspending a wrapper pauses the tween on its node and the animators of the node and
 * its direct children, and that resuming restores just what the pause had stopped. Each test wraps
 * hand-built nodes, so no template is loaded and no frame has to run. With no fixture here, each
 * test clears the scene and the pending objects itself at the end.
 */
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <gtest/gtest.h>

using namespace Tech::Vexel;

namespace {

class Puppet : public CloneableWrapper<Puppet, Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    // No template: the puppets are wrapped round nodes that already exist.
    std::optional<Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

class Stage : public Scope {
protected:
    void CreatePhysicals() override {}
};

TEST(PhysicalSuspend, StopsTheAnimatorsAndTweensOfItsObjectAndLetsThemGoOn) {
    auto stage = Engine::New<Stage>();
    auto body = Engine::SceneObject::Create("Puppet");
    auto& own = body->AddComponent<Engine::Animator>();
    auto arm = Engine::SceneObject::Create("Arm", body.Get());
    auto& child = arm->AddComponent<Engine::Animator>();
    auto hand = Engine::SceneObject::Create("Hand", arm.Get());
    auto& grandchild = hand->AddComponent<Engine::Animator>();
    auto puppet = Engine::New<Puppet>(*body, *stage, false, true);
    EXPECT_EQ(puppet->Animator(), &own);
    auto tween = Engine::Tweener::MoveTo(*body, {1, 0, 0}, Engine::TweenOptions{});

    // The second pause finds these animators already off; it must not record that as the state to
    // restore, or the single resume below would switch nothing on.
    for (int twice = 0; twice < 2; ++twice) {
        puppet->Suspend();
        EXPECT_FALSE(own.Enabled());
        EXPECT_FALSE(child.Enabled());
        EXPECT_TRUE(grandchild.Enabled()) << "only direct children are visited";
        EXPECT_TRUE(tween->IsPaused());
    }
    puppet->Resume();
    EXPECT_TRUE(own.Enabled());
    EXPECT_TRUE(child.Enabled());
    EXPECT_FALSE(tween->IsPaused());
    stage->Delete();
    // The scope goes first, then the scene, then the objects still waiting to be freed.
    Engine::SceneManager::Reset();
    Engine::Object::FreePending();
}

TEST(PhysicalSuspend, ResumingSwitchesOnOnlyTheAnimatorsItsPauseSwitchedOff) {
    auto stage = Engine::New<Stage>();
    auto body = Engine::SceneObject::Create("Puppet");
    auto& own = body->AddComponent<Engine::Animator>();
    auto arm = Engine::SceneObject::Create("Arm", body.Get());
    auto& running = arm->AddComponent<Engine::Animator>();
    auto leg = Engine::SceneObject::Create("Leg", body.Get());
    auto& ended = leg->AddComponent<Engine::Animator>();
    // The object's own clip and one child's had ended before the pause; one child still played.
    own.SetEnabled(false);
    ended.SetEnabled(false);
    auto puppet = Engine::New<Puppet>(*body, *stage, false, true);

    // Only the arm's animator is on at this point, so it is the only one the pause may note down.
    puppet->Suspend();
    puppet->Suspend();
    EXPECT_FALSE(running.Enabled());
    puppet->Resume();
    EXPECT_TRUE(running.Enabled());
    EXPECT_FALSE(own.Enabled()) << "the object's own animator was off before the pause";
    EXPECT_FALSE(ended.Enabled()) << "a child's animator was off before the pause";

    // A resume with no pause before it switches nothing on, and a pause after a resume records
    // afresh.
    running.SetEnabled(false);
    puppet->Resume();
    EXPECT_FALSE(running.Enabled());
    // Now own is on and running is off, the reverse of the first pause; a record left over from
    // that one would switch running on again.
    own.SetEnabled(true);
    puppet->Suspend();
    EXPECT_FALSE(own.Enabled());
    puppet->Resume();
    EXPECT_TRUE(own.Enabled());
    EXPECT_FALSE(running.Enabled());
    stage->Delete();
    Engine::SceneManager::Reset();
    Engine::Object::FreePending();
}

} // namespace
