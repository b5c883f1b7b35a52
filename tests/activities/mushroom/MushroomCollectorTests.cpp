#include "world/actors/ActorFixture.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/mushroom/Abilities.h"
#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomCollectorHud.h"
#include "activities/mushroom/MushroomGame.h"
#include "activities/mushroom/MushroomWowSequence.h"

#include "app/animation/AnimationUtility.h"

#include "framework/scene/Screen.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

namespace M = Client::Activities::MushroomCollector;
using Client::Physicals::Testing::ActorFixture;

namespace {

/// A boost of a factor and a length of the test's choosing.
template <int Tag>
class TestBoost : public M::Boost {
public:
    TestBoost(float factor, float seconds) : _factor(factor), _seconds(seconds) {}
    float SpeedMultiplier() const override { return _factor; }
    float Duration() const override { return _seconds; }

private:
    float _factor;
    float _seconds;
};
using FirstBoost = TestBoost<1>;
using OtherBoost = TestBoost<2>;

/// A magnet that runs out long before a pull of 0.3 s has landed.
class ShortMagnet : public M::Magnet {
public:
    float Duration() const override { return 0.05f; }
};

/// An ordinary mushroom on a bare scene object, for a race that is never loaded.
class BareMushroom : public M::GenericMushroom {
public:
    using GenericMushroom::GenericMushroom;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

/// A race that loads nothing and plays nothing: the test makes its pieces by hand.
class BareRace : public M::MushroomActivity {
public:
    using MushroomActivity::MushroomActivity;

protected:
    Tech::Flow::Routine LoadAllContent() override { co_return; }
    void CreatePhysicals() override {}
    void PostLoad() override {}
};

/// Runs the bare race in a sequence that is never run itself.
class BareRaceConfiguration : public M::MushroomActivityConfiguration {
public:
    Engine::Ref<Client::Activities::ActivityMainLoop>
    CreateActivity(const Client::Entities::ActivityLauncher::ActivityBlueprint& blueprint) const override {
        return Engine::New<BareRace>(
            Client::Activities::ActivityBlueprint(nullptr, blueprint.ActivitySequence, nullptr, nullptr));
    }
};

class MushroomCollectorTest : public ActorFixture {
protected:
    /// A bare race in a sequence that never loads, on a ground with the child standing in it.
    Engine::Ref<Client::Activities::ActivitySequence> BareRaceWithAKid() {
        Ground(10);
        kid = Kid({0, 0, 0});
        Tech::Vexel::ScreenManager::Initialize();
        Client::Activities::ActivityManager::Initialize();
        auto sequence =
            Engine::New<Client::Activities::ActivitySequence>(Engine::New<BareRaceConfiguration>());
        if (auto loading = Engine::Cast<Tech::Flow::Service>(sequence->Loading))
            loading->Suspend();
        return sequence;
    }
    void TearDown() override {
        kid = nullptr;
        ActorFixture::TearDown();
    }

    Engine::Ref<Client::Physicals::Actor> kid;
};

} // namespace

TEST_F(MushroomCollectorTest, BoostsPickedDuringABoostEndOnTheSpeedFromBeforeAnyBoost) {
    auto sequence = BareRaceWithAKid();
    auto& race = static_cast<M::MushroomActivity&>(*sequence->MainLoop);
    auto& controller = *kid->GetActorController();
    controller.SetSpeedMultiplier(0.8f);

    // The same kind again replaces the first: its base is still the unboosted speed.
    M::Ability::Add(race, *kid, Engine::New<FirstBoost>(1.2f, 30.0f));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.2f);
    M::Ability::Add(race, *kid, Engine::New<FirstBoost>(1.2f, 30.0f));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.2f);
    M::Ability::Remove<FirstBoost>(race, *kid);
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 0.8f);

    // Two kinds side by side take the larger factor, and the last to end, by its timer,
    // gives back the unboosted speed.
    M::Ability::Add(race, *kid, Engine::New<FirstBoost>(1.2f, 30.0f));
    M::Ability::Add(race, *kid, Engine::New<OtherBoost>(1.5f, 0.2f));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.5f);
    M::Ability::Remove<FirstBoost>(race, *kid);
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.5f);
    EXPECT_TRUE(FramesUntil([&] { return !M::Ability::Held<OtherBoost>(race, *kid); }, 60));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 0.8f);

    // The abilities are the race's: a race that ends takes them with it, and another race's
    // collectors hold none of them.
    M::Ability::Add(race, *kid, Engine::New<FirstBoost>(1.2f, 30.0f));
    auto other = Engine::New<Client::Activities::ActivitySequence>(Engine::New<BareRaceConfiguration>());
    if (auto loading = Engine::Cast<Tech::Flow::Service>(other->Loading))
        loading->Suspend();
    auto& otherRace = static_cast<M::MushroomActivity&>(*other->MainLoop);
    EXPECT_FALSE(M::Ability::Held<FirstBoost>(otherRace, *kid));
    EXPECT_TRUE(M::Ability::Held<FirstBoost>(race, *kid));
    other->Delete();
    sequence->Delete();
}

TEST_F(MushroomCollectorTest, TheCelebrationCountsEachCollectorApartEvenUnderOneName) {
    Ground(10);
    auto first = Kid({-1, 0, 0}, "Classmate");
    auto second = Kid({1, 0, 0}, "Classmate");
    std::vector<Engine::Ref<Engine::SceneObject>> rows;
    std::vector<M::StudentScoreHud> board;
    for (auto* student : {first.Get(), second.Get()}) {
        auto row = Engine::SceneObject::Create("Row");
        Engine::SceneObject::Create("Name", row.Get());
        Engine::SceneObject::Create("Count", row.Get());
        Engine::SceneObject::Create("Icon", row.Get());
        board.emplace_back(*row, *student);
        rows.push_back(row);
    }
    board[0].SetMushroomCount(5);
    board[1].SetMushroomCount(7);

    const auto counts = M::MushroomWowSequence::CollectedCounts(board);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.at(first.Get()), 5);
    EXPECT_EQ(counts.at(second.Get()), 7);
    for (auto& row : rows)
        Engine::SceneObject::DestroyImmediate(*row);
}

TEST_F(MushroomCollectorTest, AMushroomPulledByAMagnetThatRunsOutMidFlightIsStillHandedOver) {
    auto sequence = BareRaceWithAKid();
    ASSERT_TRUE(Engine::Cast<BareRace>(sequence->MainLoop));
    auto& race = static_cast<M::MushroomActivity&>(*sequence->MainLoop);
    // Another race made and ended meanwhile leaves this one's live mushrooms alone. This race
    // never loaded, so it made no sparkles for the magnet to wear.
    Engine::New<Client::Activities::ActivitySequence>(Engine::New<BareRaceConfiguration>())->Delete();
    auto mushroom = Engine::New<BareMushroom>(race);
    race.NewCoroutine([mushroom] { return mushroom->Load(); });
    ASSERT_TRUE(FramesUntil([&] { return mushroom->IsLoaded(); }, 10));
    mushroom->Instantiate(glm::vec3(1, 0, 0));
    ASSERT_EQ(race.Mushrooms.size(), 1u);

    auto magnet = Engine::New<ShortMagnet>();
    Engine::Weak<M::Magnet> watched(magnet.Get());
    M::Ability::Add(race, *kid, magnet);
    magnet = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return mushroom->IsSucked; }, 5));
    // The magnet is gone, storage and all, before the mushroom lands at the child's feet; the
    // landing must neither touch it (the sanitizers catch a write into it) nor be lost.
    ASSERT_TRUE(FramesUntil([&] { return !watched.Get(); }, 30));
    EXPECT_FALSE(mushroom->Collected->IsDeleted());
    EXPECT_TRUE(FramesUntil([&] { return mushroom->Collected->IsDeleted(); }, 60))
        << "the pulled mushroom was never handed over";
    EXPECT_TRUE(race.Mushrooms.empty());

    sequence->Delete();
}

TEST_F(MushroomCollectorTest, APickUpIsCountedWhenTheCollectorsGrabIsHalfDone) {
    auto sequence = BareRaceWithAKid();
    auto& race = static_cast<M::MushroomActivity&>(*sequence->MainLoop);
    // The race's own animator is on the child, with its grab.
    auto* controller = kid->GetActorController();
    ASSERT_NE(controller, nullptr);
    auto pushing = controller->PushAnimatorController(Tech::Vexel::Assets::AssetKey(
        "assets/internalassets/world/physicals/actors/player/studentmushroomanimcontroller.controller"));
    ASSERT_TRUE(FramesUntil([&] { return pushing->IsDeleted(); }, 240));
    const int grab = Client::AnimationUtility::GetAnimationLength(*controller->Animator(), "Mushroom_Grab");
    ASSERT_GT(grab, 100) << "the race's animator has no grab to time the pick-up by";

    auto mushroom = Engine::New<BareMushroom>(race);
    race.NewCoroutine([mushroom] { return mushroom->Load(); });
    ASSERT_TRUE(FramesUntil([&] { return mushroom->IsLoaded(); }, 10));
    mushroom->Instantiate(glm::vec3(0.5f, 0, 0));
    std::optional<double> countedAt;
    race.MushroomCollected.Add([&countedAt](M::Mushroom&, Client::Physicals::Actor&) {
        countedAt = Engine::Time::TimeSinceStart();
    });
    const double pickedAt = Engine::Time::TimeSinceStart();
    ASSERT_TRUE(mushroom->PickedUp(*kid));
    ASSERT_TRUE(FramesUntil([&] { return countedAt.has_value(); }, 300));
    // Counted as the grab is half done, give or take a frame, whatever the clip's length.
    EXPECT_NEAR((*countedAt - pickedAt) * 1000.0, grab / 2, 1000.0 / 60.0 + 1);

    sequence->Delete();
}
