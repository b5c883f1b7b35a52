#include "world/actors/ActorFixture.h"

#include "activities/mushroom/Abilities.h"
#include "activities/mushroom/MushroomCollectorHud.h"
#include "activities/mushroom/MushroomWowSequence.h"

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

class MushroomCollectorTest : public ActorFixture {
protected:
    void TearDown() override {
        M::Ability::Clear();
        ActorFixture::TearDown();
    }
};

} // namespace

TEST_F(MushroomCollectorTest, BoostsPickedDuringABoostEndOnTheSpeedFromBeforeAnyBoost) {
    Ground(10);
    auto kid = Kid({0, 0, 0});
    auto& controller = *kid->GetActorController();
    controller.SetSpeedMultiplier(0.8f);

    // The same kind again replaces the first: its base is still the unboosted speed.
    M::Ability::Add(*stage, *kid, Engine::New<FirstBoost>(1.2f, 30.0f));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.2f);
    M::Ability::Add(*stage, *kid, Engine::New<FirstBoost>(1.2f, 30.0f));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.2f);
    M::Ability::Remove<FirstBoost>(*kid);
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 0.8f);

    // Two kinds side by side take the larger factor, and the last to end, by its timer,
    // gives back the unboosted speed.
    M::Ability::Add(*stage, *kid, Engine::New<FirstBoost>(1.2f, 30.0f));
    M::Ability::Add(*stage, *kid, Engine::New<OtherBoost>(1.5f, 0.2f));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.5f);
    M::Ability::Remove<FirstBoost>(*kid);
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 1.5f);
    EXPECT_TRUE(FramesUntil([&] { return !M::Ability::Held<OtherBoost>(*kid); }, 60));
    EXPECT_FLOAT_EQ(controller.SpeedMultiplier(), 0.8f);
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
