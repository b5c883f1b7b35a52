/*
 * Compares the compiled-in animation tables with the baked controllers they name. The first test
 * gathers state and parameter names from both sides and compares them as ordered lists. The second
 * looks up, in three character controllers, the names that actor code relies on. The third settles
 * which handles are shared with the base and which belong to one table, comparing addresses
 * because two handles may carry the same name.
 */
#include "app/animation/Animation.h"

#include "engine/animation/Fixtures.h"
#include "framework/assets/AssetNames.h"

#include "animations/AllAnimationTables.h"
#include "animations/World/Physicals/Actors/Mole/MoleController.h"
#include "animations/World/Physicals/Actors/Monkey/MonkeyController.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include <gtest/gtest.h>

namespace {

using namespace Client;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;
using Mole = Animations::World::Physicals::Actors::Mole::MoleController::MoleControllerAnimations;
using Monkey = Animations::World::Physicals::Actors::Monkey::MonkeyController::MonkeyControllerAnimations;

using AnimationTablesTest = AnimationTests::AnimationTest;

/// Each table names every first-layer state of its baked controller, in the controller's
/// order and under the member name the sanitising rule gives, and every parameter but the
/// three its base holds.
TEST_F(AnimationTablesTest, EveryTableMatchesItsBakedController) {
    const auto& tables = Animations::AllAnimationTables();
    // Without a lower bound, an empty or half-registered list would let the loop below pass while
    // checking little or nothing.
    ASSERT_GT(tables.size(), 150u);
    // These two handles belong to the base, so they are left out on both sides before the lists
    // are compared.
    auto inherited = [](std::string_view name) { return name == "Default" || name == "Dialogue"; };
    for (const AnimationTable* table : tables) {
        SCOPED_TRACE(std::string(table->FullName));
        auto controller = Engine::AnimatorController::Load(table->Controller);
        ASSERT_TRUE(controller);
        std::vector<std::string> states, handles;
        // Only layer 0 is read; states on other layers are not expected in a table.
        for (const auto& state : controller->Layers().at(0).states)
            if (!inherited(state.name))
                states.push_back(state.name);
        for (const AnimationMember& member : table->Members) {
            if (!inherited(member.Handle->Name))
                handles.push_back(member.Handle->Name);
            EXPECT_EQ(member.Name, Tech::General::AssetHelper::SanitizeMemberName(member.Handle->Name));
            // The lookup goes by member name, not state name, and must return the very same handle
            // object.
            EXPECT_EQ(table->Find(member.Name), member.Handle);
        }
        // Comparing whole vectors makes a missing, extra or swapped state fail, not just a renamed
        // one.
        EXPECT_EQ(handles, states);
        // A table may have no parameter list at all; its states have been checked by now.
        if (!table->Parameters)
            continue;
        std::vector<std::string> parameters, named;
        for (const auto& p : controller->Parameters())
            if (p.name != "ReturnToDefault" && p.name != "WalkSpeed" && p.name != "Prance")
                parameters.push_back(p.name);
        for (auto name : *table->Parameters)
            named.emplace_back(name);
        EXPECT_EQ(named, parameters);
    }
}

/// What the actors' code plays and sets is in every character's animator.
TEST_F(AnimationTablesTest, CharactersHaveTheStatesAndParametersActorsUse) {
    for (const AnimationTable* table : {&Kid::Table(), &Mole::Table(), &Monkey::Table()}) {
        SCOPED_TRACE(std::string(table->FullName));
        auto controller = Engine::AnimatorController::Load(table->Controller);
        // FindState gives an index, so 0 is a valid hit and a negative result means the state is
        // absent.
        EXPECT_GE(controller->FindState(0, ActorAnimations::Default().Name), 0);
        EXPECT_GE(controller->FindState(0, ActorAnimations::Dialogue().Name), 0);
        // Prop is declared by the child's table, yet the mole's and monkey's controllers must have
        // it too.
        for (auto parameter :
             {ActorAnimations::Parameters::ReturnToDefault, ActorAnimations::Parameters::WalkSpeed,
              ActorAnimations::Parameters::Prance, Kid::Parameters::Prop})
            EXPECT_GE(controller->FindParameter(parameter), 0) << parameter;
    }
    EXPECT_EQ(Kid::Table().Find("NoSuchState"), nullptr);
}

TEST_F(AnimationTablesTest, InheritedHandlesAreOneObjectAndOthersAreTheirOwn) {
    // Equal addresses show that the derived class reuses the base's handle and holds no copy with
    // the same name.
    EXPECT_EQ(&Kid::Default(), &ActorAnimations::Default());
    EXPECT_EQ(&Mole::Dialogue(), &ActorAnimations::Dialogue());
    EXPECT_NE(&Kid::Dialogue2, &ActorAnimations::Dialogue());
    // The member name drops the underscores, while the handle keeps the state name the controller
    // knows.
    EXPECT_EQ(Kid::IdleSitting1.Name, "Idle_Sitting_1");
    // Default is reachable as a member of the class, but a table's lookup does not cover inherited
    // handles.
    EXPECT_EQ(Kid::Table().Find("Default"), nullptr);
    EXPECT_EQ(Kid::Parameters::ReturnToDefault, "ReturnToDefault");
    EXPECT_EQ(Kid::Parameters::TurnSpeed, "TurnSpeed");

    // The text "null" stands for no animation, so the result is empty and must not be
    // dereferenced.
    EXPECT_FALSE(Animation::FromText("null"));
    ASSERT_TRUE(Animation::FromText(""));
    EXPECT_EQ(Animation::FromText("")->Name, "");
    // A handle made from the text "Default" plays a state of that name; it is not the base's.
    auto made = Animation::FromText("Default");
    EXPECT_NE(&*made, &ActorAnimations::Default());
    EXPECT_EQ(made->ToString(), "Default");
}

} // namespace
