/*
 * Checks the village's characters: where each lives, how the radar reports distance, how
 * behaviours and name tags start and stop, and the geometry behind point tests and dialogue
 * cameras. The configuration test needs no world; the others use the village fixture, whose Npc
 * helper gives the characters of World(). Positions and events are driven by hand, and Frame or
 * FramesUntil lets coroutines and timers run in between.
 */
#include "world/npcs/VillageFixture.h"

#include "world/npcs/ActorRadar.h"
#include "world/npcs/AnimalBehaviours.h"
#include "world/npcs/Animals.h"
#include "world/npcs/CollisionTest.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCConfiguration.h"
#include "world/npcs/NPCDialogueCamera.h"
#include "world/npcs/NameTags.h"

#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"
#include "world/stories/StoryPoint.h"

#include "framework/flow/Flow.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Client::Physicals;
using Client::Areas::AreaNames;
using Client::Stories::ActorNames;

TEST(NPCConfigurations, TheSevenLiveAtTheirHotspotsInTheirAreas) {
    auto all = NPCConfigurationsFactory::Create();
    std::vector<ActorNames> order;
    for (auto& [name, config] : all)
        order.push_back(name);
    // Comparing vectors fixes the order as well as the members: Create must yield the characters
    // in just this sequence.
    EXPECT_EQ(order, (std::vector<ActorNames>{ActorNames::Bat, ActorNames::Bulldog, ActorNames::Mole,
                                              ActorNames::Otter, ActorNames::Robot, ActorNames::Squirrel,
                                              ActorNames::Stork}));
    const std::pair<ActorNames, AreaNames> homes[] = {
        {ActorNames::Bat, AreaNames::Observatory},    {ActorNames::Bulldog, AreaNames::Kitchen},
        {ActorNames::Mole, AreaNames::World},         {ActorNames::Otter, AreaNames::FishingHole},
        {ActorNames::Robot, AreaNames::RobotStation}, {ActorNames::Squirrel, AreaNames::World},
        {ActorNames::Stork, AreaNames::Formal_Garden}};
    for (auto [name, area] : homes) {
        auto config = NPCConfigurationsFactory::CreateSingle(name);
        ASSERT_TRUE(config && config->Location()) << Engine::EnumName(name);
        EXPECT_EQ(config->Location()->Area, area) << Engine::EnumName(name);
        EXPECT_TRUE(config->Location()->NpcPosition && config->Location()->PlayerPosition);
    }
    // Every call makes new objects; a name without a character makes none.
    EXPECT_NE(NPCConfigurationsFactory::CreateSingle(ActorNames::Mole),
              NPCConfigurationsFactory::CreateSingle(ActorNames::Mole));
    EXPECT_EQ(NPCConfigurationsFactory::CreateSingle(ActorNames::Player), nullptr);
    EXPECT_EQ(NPCConfigurationsFactory::CreateSingle(ActorNames::Monkey), nullptr);
}

namespace {

class Characters : public Testing::VillageFixture {
protected:
    // Throws on a missing character, so a test fails there instead of following a null pointer. It
    // looks only in the manager of World(), which is why the chef is fetched from the kitchen's
    // own manager further down.
    NPC& Npc(ActorNames name) {
        auto* npc = NPCManager::Of(&World())->Get(name);
        if (!npc)
            throw std::runtime_error("no such character here");
        return *npc;
    }
};

} // namespace

TEST_F(Characters, TheRadarTellsEachEntryAndOnlyTheFirstCheckAfterLeaving) {
    auto& mole = *Npc(ActorNames::Mole).Actor;
    auto& squirrel = *Npc(ActorNames::Squirrel).Actor;
    auto radar = Engine::New<ActorRadar>(mole, &squirrel, 1.0f, 3.0f);
    int inner = 0, outer = 0, justExited = 0, exitedLater = 0;
    radar->EnteredInnerRange.Add([&] { ++inner; });
    radar->EnteredOuterRange.Add([&] { ++outer; });
    radar->ExitedOuterRange.Add([&](bool just) { ++(just ? justExited : exitedLater); });
    glm::vec3 home = mole.Position();
    auto at = [&](float distance) {
        // The squirrel is moved along x from the mole's place and the radar is checked by hand, so
        // each call of at() is exactly one check at a known distance.
        squirrel.Controller().Warp(home + glm::vec3(distance, 0, 0), glm::quat(1, 0, 0, 0));
        radar->Check();
    };
    // With ranges 1 and 3, distance 10 lies outside and counts as a far check with nothing to
    // leave; 2 enters the band, 2.5 stays in it and raises nothing, and 0.5 enters the inner
    // range.
    at(10);
    EXPECT_EQ(radar->RangeLayer, 0);
    at(2);
    at(2.5f);
    EXPECT_EQ(outer, 1);
    at(0.5f);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(radar->RangeLayer, 2);
    at(2);
    EXPECT_EQ(outer, 2); // stepping back out of the inner range is a new entry of the band
    at(8);
    at(9);
    EXPECT_EQ(justExited, 1);
    EXPECT_EQ(exitedLater, 2); // the first far check and the one after leaving
    // From far away straight into the inner range raises only the inner entry.
    at(0.2f);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 2);
    radar->Delete();
}

TEST_F(Characters, TheMoleIsQuieterFurtherAway) {
    auto& mole = dynamic_cast<Mole&>(*Npc(ActorNames::Mole).Actor);
    EXPECT_FLOAT_EQ(mole.SoundRange(), 8.0f);
    EXPECT_EQ(mole.RealName(), "Milton");
    auto& squirrel = dynamic_cast<Squirrel&>(*Npc(ActorNames::Squirrel).Actor);
    EXPECT_FLOAT_EQ(squirrel.SoundRange(), 5.0f);
    // For the mole, asking for a second prop bone or for props is an error rather than an empty
    // answer.
    EXPECT_THROW(mole.PropBone2(), Engine::InvalidOperationError);
    EXPECT_THROW(mole.CreateProps(Client::ActorAnimations::Default()), Engine::InvalidOperationError);
}

TEST_F(Characters, ABehaviourWrittenForAnotherCharacterIsRefused) {
    // The check sits in construction, so no behaviour for the wrong character ever gets to run.
    EXPECT_THROW(Engine::New<BatWaiting>(World(), Npc(ActorNames::Mole)), Engine::Error);
}

TEST_F(Characters, TheChefForgetsTheDialoguesOnceHisKitchenIsGone) {
    Enter(AreaNames::Kitchen);
    auto* kitchen = Manager().Current();
    ASSERT_EQ(kitchen->AreaName(), AreaNames::Kitchen);
    auto* chef = NPCManager::Of(kitchen)->Get(ActorNames::Bulldog);
    ASSERT_NE(chef, nullptr);
    NPCBehaviour* found = nullptr;
    ASSERT_TRUE(NPCManager::Of(kitchen)->BehaviourOrganizer().TryGet(*chef, found));
    // The cast gives null for another behaviour type, which the next line catches; the weak
    // reference lets the behaviour go with the kitchen.
    Engine::Weak<BulldogWanderingAround> behaviour(dynamic_cast<BulldogWanderingAround*>(found));
    ASSERT_TRUE(behaviour.Get());
    Enter(AreaNames::World);
    for (int i = 0; i < 3; ++i)
        Client::Areas::Testing::Frame();
    // Any dialogue ending later must not bring the chef back in a kitchen that is gone.
    auto sequence = Engine::New<Client::Stories::DialogueSequence>(std::nullopt, Engine::Guid{});
    Client::Dialogue::DialogueManager::Instance()->OnDialogueFinished.Raise(*sequence);
    // Two outcomes pass: the behaviour is already destroyed, or it still exists but is not
    // running.
    if (auto* chefBehaviour = behaviour.Get())
        EXPECT_FALSE(chefBehaviour->IsRunning());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

namespace {

/// A tag that shows and hides over fixed times, on an empty object.
class TestTag : public Tech::Vexel::CloneableWrapper<TestTag, BaseNameTag> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    int Shows = 0, Hides = 0;

protected:
    // The returned timer takes the place of a show animation, so showing lasts 0.5 seconds, and
    // the counter tells how often it was started.
    Engine::Ref<Tech::Flow::Transient> ShowAnimationTransient() override {
        ++Shows;
        return NewTimerf(0.5f);
    }
    Engine::Ref<Tech::Flow::Transient> HideAnimationTransient() override {
        ++Hides;
        return NewTimerf(0.5f);
    }
    // Off by default, so the test below finds one hide counted right after Instantiate.
    bool DefaultOn() const override { return false; }
    bool UpdateVisibility() const override { return false; }
};

} // namespace

TEST_F(Characters, ATagShowingIsNotRestartedAndAHideCutsItShort) {
    auto tag = Engine::New<TestTag>(World());
    World().NewCoroutine(&Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(tag.Get()));
    ASSERT_TRUE(Client::Areas::Testing::FramesUntil([&] { return tag->IsLoaded(); }));
    tag->Instantiate();
    EXPECT_EQ(tag->Hides, 1); // hidden from the start
    ASSERT_TRUE(Client::Areas::Testing::FramesUntil([&] { return tag->IsHidden(); }));
    tag->ShowNameTag();
    tag->ShowNameTag();
    EXPECT_EQ(tag->Shows, 1);
    EXPECT_TRUE(tag->IsShowing());
    // No frame has passed since ShowNameTag, so the show is still running. The hide must replace
    // it, and with the one from the start the count becomes 2.
    tag->HideNameTag();
    EXPECT_EQ(tag->Hides, 2);
    EXPECT_TRUE(tag->IsHiding());
    EXPECT_FALSE(tag->IsShowing());
    ASSERT_TRUE(Client::Areas::Testing::FramesUntil([&] { return tag->IsHidden(); }));
    EXPECT_FALSE(tag->IsShown());
}

TEST_F(Characters, APointInsideABoxIsFoundByCountingTheSurfacesCrossed) {
    using Client::Physicals::Helpers::CollisionTest;
    auto box = Engine::SceneObject::Create("MapRegion");
    box->GetTransform().SetPosition({200, 0, 200});
    auto& collider = box->AddComponent<Engine::BoxCollider>();
    // Centred at height 0 with size 2, the box reaches from y -1 to 1. The line from 5 down to 0
    // crosses only the top, an odd count, so its end is inside; going on to -4 crosses the bottom
    // too, an even count, so its end is outside.
    collider.SetSize({2, 2, 2});
    Client::Areas::Testing::Frame();
    EXPECT_EQ(CollisionTest::GetCollider({200, 5, 200}, {200, 0, 200}), &collider); // one crossing
    EXPECT_EQ(CollisionTest::GetCollider({200, 5, 200}, {200, -4, 200}), nullptr);  // in and out again
    EXPECT_EQ(CollisionTest::GetCollider({260, 5, 260}, {260, 0, 260}), nullptr);   // open space
    EXPECT_EQ(CollisionTest::GetCollider({200, 0, 200}, {200, 0, 200}), nullptr);   // no line at all
    Engine::SceneObject::DestroyImmediate(*box);
}

TEST_F(Characters, ADialogueCameraTriesEachPreferredTurnOnBothSidesOfTheSpeakers) {
    ASSERT_TRUE(Client::Areas::Testing::FramesUntil(
        [&] { return Npc(ActorNames::Squirrel).Actor->IsInstatiated(); }));
    auto& squirrel = Npc(ActorNames::Squirrel);
    // The turns come in groups of four for a = 45, 30 and 15 degrees: -a, 180 + a, a, 180 - a. For
    // 45 that is -45, 225, 45, 135, so a smaller turn comes only after both sides have been tried
    // with the larger one.
    const float turns[] = {-45, 225, 45, 135, -30, 210, 30, 150, -15, 195, 15, 165};
    for (int attempt = 0; attempt < 12; ++attempt)
        EXPECT_FLOAT_EQ(squirrel.DialogueCamera->GetAngleForAttempt(attempt), turns[attempt]) << attempt;
}
