/*
 * Drives particle effects and a button on a stage, stepping frames until they load, play out or
 * delete themselves. The fixture registers the particle kinds and loads one effect asset, which
 * must be ready before Spawn can copy it. The spawning tests cover how a copy ends, by itself or
 * through Die, while the others build their objects directly and, for the particles, run Load in a
 * coroutine before Instantiate.
 */
#include "ActorFixture.h"

#include "world/actors/Effect.h"
#include "world/actors/PhysicalButton.h"
#include "world/actors/PhysicalParticle.h"
#include "world/data/RuntimeObjects.h"

#include "engine/particles/CanvasParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Client::Physicals::Testing {
namespace {

const Tech::Vexel::Assets::AssetKey Sparkle("Assets/InternalAssets/Common/Effects/SparklePuff.mould");
// Left out of Initialize on purpose, so the refusal test has a well-formed key that was never
// loaded.
const Tech::Vexel::Assets::AssetKey Dust("Assets/InternalAssets/Common/Effects/DustPuff.mould");

class EffectTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Engine::RegisterParticleKinds();
        Effect::Initialize(*stage, {Sparkle});
        // Both conditions must hold before a test spawns anything. A failed assertion here also
        // keeps the test body from running.
        ASSERT_TRUE(FramesUntil([&] { return !stage->InLoadingPhase() && stage->Assets.Contains(Sparkle); }));
    }
};

TEST_F(EffectTest, SpawnedCopiesGoEachWhenTheirOwnParticlesHaveDied) {
    auto first = Effect::Spawn(*stage, Sparkle, glm::vec3(1, 0, 0));
    // The gap staggers the two copies. Started together they would end together, and the check
    // that the second outlives the first would say nothing.
    for (int i = 0; i < 20; ++i)
        Frame();
    auto second = Effect::Spawn(*stage, Sparkle, glm::vec3(-1, 0, 0));
    EXPECT_EQ(first->SceneNode().Name(), Sparkle.ToString());
    EXPECT_EQ(first->WatchedCount(), 2u) << "the root's system is listed twice";
    ASSERT_TRUE(FramesUntil([&] { return first->IsDeleted(); }));
    EXPECT_FALSE(second->IsDeleted());
    ASSERT_TRUE(FramesUntil([&] { return second->IsDeleted(); }));

    // One that does not delete itself watches nothing, and Die ends it a second later.
    auto kept = Effect::Spawn(*stage, Sparkle, glm::vec3(0), std::nullopt, false);
    EXPECT_EQ(kept->WatchedCount(), 0u);
    kept->SetSortingOrder(7);
    // The order of 7 does not reach the renderer of an effect that watches no systems, so it still
    // reads 0.
    EXPECT_EQ(kept->SceneNode().GetComponent<Engine::ParticleSystemRenderer>()->SortingOrder(), 0);
    kept->Die();
    // Alive after 50 frames and gone within 40 more: the two bounds put the end between frames 50
    // and 90 after Die.
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_FALSE(kept->IsDeleted());
    ASSERT_TRUE(FramesUntil([&] { return kept->IsDeleted(); }, 40));
}

TEST_F(EffectTest, AnEffectNobodyRegisteredIsRefusedByName) {
    // Caught by hand because the message matters as well as the throw; it must point the caller to
    // the activity's list of effects.
    try {
        Effect::Spawn(*stage, Dust, glm::vec3(0));
        FAIL() << "spawned an effect that was never loaded";
    } catch (const Engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("isn't loaded, did you include it in your activities"),
                  std::string::npos);
    }
}

TEST_F(EffectTest, TheDragWalkTrailStartsStoppedAndStartsOnlyOnce) {
    auto trail = Engine::New<DragWalkParticles>(*stage);
    Engine::Ref<DragWalkParticles> loading = trail;
    stage->NewCoroutine([loading]() { return loading->Load(); });
    ASSERT_TRUE(FramesUntil([&] { return trail->IsLoaded(); }));
    trail->Instantiate();
    EXPECT_FALSE(trail->IsEnabled());
    EXPECT_FALSE(trail->SceneNode().ActiveSelf());
    trail->Enable();
    // The repeated call must leave the trail active and playing, just as the first did.
    trail->Enable();
    EXPECT_TRUE(trail->SceneNode().ActiveSelf());
    EXPECT_TRUE(trail->System()->IsPlaying());
    trail->SetPosition({2, 0, 3});
    // Disable only ends the emission and keeps the node active, while StopInstant hides the node
    // at once.
    trail->Disable();
    EXPECT_FALSE(trail->System()->IsEmitting());
    EXPECT_TRUE(trail->SceneNode().ActiveSelf()) << "the last sparkles fade out";
    trail->StopInstant();
    EXPECT_FALSE(trail->SceneNode().ActiveSelf());
}

TEST_F(EffectTest, AGenericParticlePlaysOnceAndAButtonIsAlwaysInReach) {
    // The canvas of the application is not here; its objects stand where they are made.
    Tech::Vexel::Physical::SetCanvasParenting([](Engine::Transform&, bool, bool) {});
    // The flags are swapped between the two: the (false, true) one deletes itself after playing,
    // the (true, false) one has a canvas renderer and stays for another play.
    auto once = Engine::New<PhysicalParticle>(*stage, Sparkle, false, true);
    auto again = Engine::New<PhysicalParticle>(*stage, Sparkle, true, false);
    for (auto* effect : {once.Get(), again.Get()}) {
        Engine::Ref<PhysicalParticle> loading(effect);
        stage->NewCoroutine([loading]() { return loading->Load(); });
    }
    ASSERT_TRUE(FramesUntil([&] { return once->IsLoaded() && again->IsLoaded(); }));
    once->Instantiate();
    again->Instantiate();
    EXPECT_NE(again->SceneNode().GetComponent<Engine::CanvasParticleRenderer>(), nullptr);
    auto playing = once->PlayParticles();
    again->PlayParticles();
    ASSERT_TRUE(FramesUntil([&] { return playing->IsDeleted(); }));
    // The object returned by PlayParticles goes first; the effect itself is checked one frame
    // later.
    Frame();
    EXPECT_TRUE(once->IsDeleted());
    // Its particles must be dead first, or finding it undeleted would prove nothing.
    ASSERT_TRUE(FramesUntil([&] { return !again->Particles()->IsAlive(); }));
    EXPECT_FALSE(again->IsDeleted());
    EXPECT_FALSE(again->PlayParticles()->IsDeleted()) << "it can play again";

    EditorWorldData::RuntimeObject placed;
    // The button stands at x = 30 and the child at x = -30, so 60 units apart still counts as
    // close enough.
    placed.SetPosition({30, 0, 0});
    auto button = Engine::New<PhysicalButton>(*stage, placed, false);
    ASSERT_TRUE(button->IsInstatiated());
    EXPECT_NEAR(button->Position().x, 30, 1e-4f);
    auto& box = button->AddCollider<Engine::BoxCollider>();
    ASSERT_EQ(button->Colliders.size(), 1u);
    EXPECT_EQ(button->Colliders.front(), &box);
    auto kid = Kid({-30, 0, 0});
    EXPECT_TRUE(button->IsCloseEnough(*kid));
    EXPECT_FALSE(button->FaceToInteract());
    button->SetActive(false);
    EXPECT_FALSE(button->CanInteract());
    // The hook is static and would otherwise stay in place for later tests.
    Tech::Vexel::Physical::SetCanvasParenting({});
}

} // namespace
} // namespace Client::Physicals::Testing
