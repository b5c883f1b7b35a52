// The effects that the events of a character's clips spawn, by the table its template carries.

#include "world/animation/AnimationFXEventTrigger.h"

#include "AnimationTables.h"
#include "assets/Activities.h"
#include "assets/AssetKeys.h"
#include "assets/Common.h"
#include "audio/TestScope.h"
#include "engine/animation/Fixtures.h"

#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/scene/Transform.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "animations/World/Physicals/Actors/Squirrel/SquirrelController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Client;
using Client::Physicals::AnimationFXEventTrigger;
using FMOD::FXEventDict;
using Tech::Vexel::Assets::AssetKey;
using Effects = Client::Assets::Common::Effects;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;
using Squirrel =
    Animations::World::Physicals::Actors::Squirrel::SquirrelController::SquirrelControllerAnimations;

// The path runs from the character's root object down to the joint, and the test passes the same
// string to Find to get the joint it expects.
constexpr const char* PropBone = "kid_anim_default/RIG_GROUP/skin_joint_group/skin_prop_1_jnt";

/// The hammer sparks at every blow of the build clip, on the hand's prop joint; the typing
/// sparks once a run of the typing clip; a wave whose effect the catalogue lacks.
class TestEffects : public Engine::Cloneable<TestEffects, FXEventDict> {
public:
    // As with the sounds, the outer key is the playing clip and the inner key the event. An empty
    // joint path leaves the effect without a parent, and an entry without an asset spawns nothing.
    Table Make() const override {
        Table table;
        table["Build"].emplace("hammer", Data{Engine::EnumKey(Effects::SparklePuff), false, PropBone});
        table["Type"].emplace("typing", Data{Engine::EnumKey(Effects::DustPuff), true, ""});
        table["Wave_1"].emplace("hello", Data{});
        return table;
    }
};

/// The baked child, and effects that are plain objects, loaded when the test says so.
class AnimationFXEventTriggerTest : public AnimationTests::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        Client::Assets::RegisterAssetKeys();
        scope = Tech::FMOD::Testing::NewScope("area");
        // Replaces the three steps the trigger takes for an effect: asking whether it is loaded,
        // loading it, and spawning it. Nothing here loads by itself. A test either puts a key into
        // `loaded` beforehand or ends the pending load by hand. The functions capture the fixture,
        // so they must not outlive it.
        AnimationFXEventTrigger::Effects = {
            [this](Tech::Vexel::Scope&, const AssetKey& key) {
                return std::find(loaded.begin(), loaded.end(), key) != loaded.end();
            },
            [this](Tech::Vexel::Scope& in, const AssetKey& key) -> Engine::Ref<Tech::Flow::Transient> {
                loads.push_back(key);
                pending = in.NewTransient("loading " + key.ToString());
                // Deleting the pending transient stands for the end of the load: from then on the
                // first function answers that the key is loaded.
                pending->Deleted.Add([this, key](Tech::Flow::Transient&) { loaded.push_back(key); });
                return pending;
            },
            [this](Tech::Vexel::Scope& in, const AssetKey& key,
                   const Engine::SceneObject& at) -> Engine::Ref<Tech::Vexel::Physical> {
                auto object = Engine::SceneObject::Create(key.ToString());
                // The object takes only the position and gets no parent here, so a parent seen by
                // a test was set by the trigger.
                object->GetTransform().SetPosition(at.GetTransform().Position());
                made.push_back(object);
                auto effect = Engine::New<Tech::Vexel::PhysicalGeneric>(*object, in, true);
                spawned.push_back(effect);
                return effect;
            }};
    }
    void TearDown() override {
        // The hooks are static and point into this fixture, so they are taken out first, before
        // anything they use goes away.
        AnimationFXEventTrigger::Effects = {};
        scope->Delete();
        Engine::Object::FreePending();
        AnimationTest::TearDown();
    }
    // Unlike a null-checked loop, this uses the animator directly, so Trigger has to be called
    // before the first frame. Transients step before the animator, so an event fired in one frame
    // is followed up in the next.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60;
            Tech::Flow::Transient::StepAll();
            animator->Advance(1.0f / 60);
            Engine::Object::FreePending();
        }
    }
    AnimationFXEventTrigger& Trigger(const FXEventDict& table) { return Trigger(table, Kid()); }
    AnimationFXEventTrigger& Trigger(const FXEventDict& table, Engine::Animator& character) {
        animator = &character;
        animator->Owner().AddComponent<UiExtensions::AnimationEventTrigger>();
        trigger = Engine::New<AnimationFXEventTrigger>(*scope, animator->Owner(), table);
        return *trigger;
    }
    // `spawned` keeps its references after deletion, so a deleted effect can still be asked. Its
    // size therefore counts everything ever made, and this counts what is left.
    size_t Alive() const {
        return size_t(
            std::count_if(spawned.begin(), spawned.end(), [](const auto& e) { return !e->IsDeleted(); }));
    }

    Engine::Ref<Tech::FMOD::Testing::TestScope> scope;
    Engine::Animator* animator = nullptr;
    Engine::Ref<AnimationFXEventTrigger> trigger;
    // `loaded` holds the keys that count as ready, and `loads` records each request to load, in
    // order.
    std::vector<AssetKey> loaded, loads;
    Engine::Ref<Tech::Flow::Transient> pending;
    std::vector<Engine::Ref<Tech::Vexel::Physical>> spawned;
};

TEST_F(AnimationFXEventTriggerTest, EachBlowOfTheHammerSparksOnTheHandOnceItsEffectHasLoaded) {
    TestEffects table;
    auto& effects = Trigger(table);
    animator->Play(Kid::Build.Name, 0);
    Frame(2);
    effects.TriggerFXEvent("hammer");
    // Not loaded yet: it loads first and sparks after.
    ASSERT_EQ(loads, std::vector<AssetKey>{AssetKey(Effects::SparklePuff)});
    EXPECT_TRUE(spawned.empty());
    // Ends the load, which marks the key as loaded; the two frames that follow let the waiting
    // trigger go on and spawn.
    pending->Delete();
    Frame(2);
    ASSERT_EQ(spawned.size(), 1u);
    auto& bone = animator->Owner().Find(PropBone)->GetTransform();
    EXPECT_EQ(spawned[0]->SceneNode().Parent(), &bone.Owner());
    // A zero local position under the joint means that the effect sits exactly on the hand and
    // moves with it.
    EXPECT_EQ(spawned[0]->GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(effects.RecentEffect(), spawned[0].Get());
    // Loaded now: the next blows spark at once, each its own effect; the clip's own event does too.
    effects.TriggerFXEvent("hammer");
    // Only four frames have passed, well short of the clip's own blow at 0.3 s or 18 frames, so
    // both effects come from the events fired by hand.
    EXPECT_EQ(spawned.size(), 2u);
    // Still one request: a key that is ready is not loaded again.
    EXPECT_EQ(loads.size(), 1u);
    // An event that the playing clip has no entry for, or an entry with no effect, sparks nothing.
    effects.TriggerFXEvent("typing");
    animator->Play(Kid::Wave1.Name, 0);
    Frame(2);
    // The wave does have an entry for this event, but its asset key is empty, so the count stays
    // at two.
    effects.TriggerFXEvent("hello");
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(AnimationFXEventTriggerTest, AOneOffLastsWhileItsClipPlaysAndThenMayFireAgain) {
    TestEffects table;
    auto& effects = Trigger(table);
    // Marked as ready beforehand, so the effect spawns within the call and no load stands between
    // the event and the check.
    loaded.push_back(AssetKey(Effects::DustPuff));
    animator->Play(Kid::Type.Name, 0);
    Frame(2);
    effects.TriggerFXEvent("typing");
    effects.TriggerFXEvent("typing");
    ASSERT_EQ(spawned.size(), 1u) << "a one-off fires once a run of its clip";
    // The effect stays at the object's placement; it has no joint to follow.
    EXPECT_EQ(spawned[0]->SceneNode().Parent(), nullptr);
    // 130 frames are about 2.2 s. The effect has to last that long because its clip is still
    // playing, not because of a fixed lifetime.
    Frame(130);
    EXPECT_EQ(Alive(), 1u) << "still typing";
    animator->Play(Kid::Idle.Name, 0);
    // 70 frames are about 1.17 s, a little over the second allowed for the effect to go.
    Frame(70);
    EXPECT_EQ(Alive(), 0u) << "gone within a second of the clip's end";
    // Once the clip has ended, a new run may fire the one-off again. The final count of two
    // includes the first effect, which is already deleted.
    animator->Play(Kid::Type.Name, 0);
    Frame(2);
    effects.TriggerFXEvent("typing");
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(AnimationFXEventTriggerTest, SwitchingTheChildOffTakesItsLastEffectAway) {
    TestEffects table;
    auto& effects = Trigger(table);
    loaded.push_back(AssetKey(Effects::SparklePuff));
    animator->Play(Kid::Build.Name, 0);
    Frame(2);
    effects.TriggerFXEvent("hammer");
    ASSERT_EQ(Alive(), 1u);
    animator->Owner().SetActive(false);
    Frame(1);
    EXPECT_EQ(Alive(), 0u);
    // The trigger must also let go of the effect it remembers, or callers would be handed one that
    // is already deleted.
    EXPECT_EQ(effects.RecentEffect(), nullptr);
    // Called directly and not through the relay, so the trigger itself has to check that its
    // object is active.
    effects.TriggerFXEvent("hammer");
    EXPECT_EQ(spawned.size(), 1u) << "an inactive child ignores its events";
}

TEST_F(AnimationFXEventTriggerTest, TheChildsOwnTableSparksTheHammerOfItsBuildClip) {
    FMOD::KidFXEventDict table;
    Trigger(table);
    loaded.push_back(AssetKey(Effects::HammerEffect));
    animator->Play(Kid::Build.Name, 0);
    // The clip's blow comes 0.3 s in: the real event reaches the trigger through the relay.
    Frame(40);
    ASSERT_FALSE(spawned.empty());
    EXPECT_EQ(spawned[0]->SceneNode().Name(), AssetKey(Effects::HammerEffect).ToString());
}

// An entry with an empty key spawns nothing and reports nothing, so a name missing from the
// catalogue would go unnoticed in play. This walks both tables and names the clip and event at
// fault.
TEST_F(AnimationFXEventTriggerTest, EveryEntryOfTheCharactersTablesNamesAnEffectOfTheCatalogue) {
    for (const auto& table : {FMOD::KidFXEventDict().Make(), FMOD::SquirrelFXEventDict().Make()})
        for (const auto& [clip, events] : table)
            for (const auto& [key, entry] : events)
                EXPECT_FALSE(entry.AssetKey.Empty()) << clip << " " << key;
}

TEST_F(AnimationFXEventTriggerTest, TheSquirrelsMegaphonePuffsRingsWhileSheCallsTheWord) {
    FMOD::SquirrelFXEventDict table;
    Trigger(table,
            Character("Squirrel", "squirrel_anim_default",
                      "Assets/InternalAssets/World/Physicals/Actors/Squirrel/Models/Squirrel.glb",
                      "Assets/InternalAssets/World/Physicals/Actors/Squirrel/SquirrelController.controller"));
    using Particles = Client::Assets::Activities::MushroomCollector::Particles;
    // The rings come from an activity's own assets and not from the common effects, so it is this
    // key that has to be ready.
    loaded.push_back(AssetKey(Particles::MegaphoneEffect));
    // She raises the megaphone, then keeps calling until the question is over.
    animator->Play(Squirrel::MushroomSoundStart.Name, 0);
    // Three seconds cover the raising of the megaphone and at least one call, and the effect has
    // to hang on the joint that holds it.
    Frame(60 * 3);
    ASSERT_FALSE(spawned.empty());
    EXPECT_EQ(spawned[0]->SceneNode().Parent()->Name(), "skin_prop_jnt_2");
    // The number of calls depends on the clip's timing, so it is noted and not fixed; two seconds
    // of the closing clip must add none.
    const size_t calls = spawned.size();
    animator->Play(Squirrel::MushroomSoundEnd.Name, 0);
    Frame(60 * 2);
    EXPECT_EQ(spawned.size(), calls) << "no rings once the megaphone is down";
}

} // namespace
