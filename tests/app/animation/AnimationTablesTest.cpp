#include "app/animation/Animation.h"

#include "engine/animation/Fixtures.h"
#include "framework/assets/AssetNames.h"

#include "animations/World/Physicals/Actors/Mole/MoleController.h"
#include "animations/World/Physicals/Actors/Monkey/MonkeyController.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include <gtest/gtest.h>

namespace {

using namespace Client;
using Kid = Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;
using Mole = Animations::World::Physicals::Actors::Mole::MoleController::MoleControllerAnimations;
using Monkey = Animations::World::Physicals::Actors::Monkey::MonkeyController::MonkeyControllerAnimations;

using AnimationTablesTest = AnimationTests::AnimationTest;

/// Each table names every first-layer state of its baked controller, in the controller's
/// order and under the member name the sanitising rule gives, and every parameter but the
/// three its base holds.
TEST_F(AnimationTablesTest, TablesMatchTheBakedControllers) {
    struct Case {
        const char* controller;
        const AnimationTable& table;
    };
    const std::string root = "Assets/InternalAssets/World/Physicals/Actors/";
    for (const Case& c : {Case{"Player/StudentAnimController", Kid::Table()}, Case{"Mole/MoleController", Mole::Table()},
                          Case{"Monkey/MonkeyController", Monkey::Table()}}) {
        SCOPED_TRACE(c.controller);
        auto controller = Engine::AnimatorController::Load(root + c.controller + ".controller");
        ASSERT_TRUE(controller);
        std::vector<std::string> states, handles;
        for (const auto& state : controller->Layers().at(0).states)
            if (state.name != "Default" && state.name != "Dialogue")
                states.push_back(state.name);
        for (const AnimationMember& member : c.table.Members) {
            handles.push_back(member.Handle->Name);
            EXPECT_EQ(member.Name, Tech::General::AssetHelper::SanitizeMemberName(member.Handle->Name));
            EXPECT_EQ(c.table.Find(member.Name), member.Handle);
        }
        EXPECT_EQ(handles, states);

        std::vector<std::string> parameters, named;
        for (const auto& p : controller->Parameters())
            if (p.name != "ReturnToDefault" && p.name != "WalkSpeed" && p.name != "Prance")
                parameters.push_back(p.name);
        ASSERT_NE(c.table.Parameters, nullptr);
        for (auto name : *c.table.Parameters)
            named.emplace_back(name);
        EXPECT_EQ(named, parameters);
        // A character's animator holds what the actor code plays and sets.
        EXPECT_GE(controller->FindState(0, ActorAnimations::Default().Name), 0);
        EXPECT_GE(controller->FindState(0, ActorAnimations::Dialogue().Name), 0);
        EXPECT_GE(controller->FindParameter(ActorAnimations::Parameters::ReturnToDefault), 0);
    }
    EXPECT_EQ(Kid::Table().Find("NoSuchState"), nullptr);
}

TEST_F(AnimationTablesTest, InheritedHandlesAreOneObjectAndOthersAreTheirOwn) {
    EXPECT_EQ(&Kid::Default(), &ActorAnimations::Default());
    EXPECT_EQ(&Mole::Dialogue(), &ActorAnimations::Dialogue());
    EXPECT_NE(&Kid::Dialogue2, &ActorAnimations::Dialogue());
    EXPECT_EQ(Kid::IdleSitting1.Name, "Idle_Sitting_1");
    EXPECT_EQ(Kid::Table().Find("Default"), nullptr);
    EXPECT_EQ(Kid::Parameters::ReturnToDefault, "ReturnToDefault");
    EXPECT_EQ(Kid::Parameters::TurnSpeed, "TurnSpeed");

    EXPECT_FALSE(Animation::FromText("null"));
    ASSERT_TRUE(Animation::FromText(""));
    EXPECT_EQ(Animation::FromText("")->Name, "");
    // A handle made from the text "Default" plays a state of that name; it is not the base's.
    auto made = Animation::FromText("Default");
    EXPECT_NE(&*made, &ActorAnimations::Default());
    EXPECT_EQ(made->ToString(), "Default");
}

} // namespace
