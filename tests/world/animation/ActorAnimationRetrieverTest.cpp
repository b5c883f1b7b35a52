/*
 * Checks the lookup from an actor's name to its table of animations, and the lists of animations
 * and parameters read from a table. Tables are compared by address, so the lookup has to hand out
 * the one shared table and not an equal copy. Names without a table and tables without parameters
 * are expected to throw.
 */
#include "world/animation/ActorAnimationRetriever.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "animations/World/Physicals/Actors/Squirrel/SquirrelController.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Client::ActorAnimations;
using Client::Reflection::ActorAnimationRetriever;
using Client::Stories::ActorNames;
using Kid = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::
    StudentAnimControllerAnimations;
using Squirrel =
    Client::Animations::World::Physicals::Actors::Squirrel::SquirrelController::SquirrelControllerAnimations;

TEST(ActorAnimationRetrieverTest, EveryChildSharesTheStudentTableAndEachAnimalHasItsOwn) {
    EXPECT_EQ(&ActorAnimationRetriever::FromActor(ActorNames::Player), &Kid::Table());
    EXPECT_EQ(&ActorAnimationRetriever::FromActor(ActorNames::Mel), &Kid::Table());
    EXPECT_EQ(&ActorAnimationRetriever::FromActor(ActorNames::Squirrel), &Squirrel::Table());
    for (ActorNames animal : {ActorNames::Mole, ActorNames::Bulldog, ActorNames::Robot, ActorNames::Otter,
                              ActorNames::Gremlin, ActorNames::Bat, ActorNames::Stork, ActorNames::Monkey}) {
        const auto& table = ActorAnimationRetriever::FromActor(animal);
        EXPECT_NE(&table, &Kid::Table());
        // A table without parameters makes GetParameters throw, as the last test shows, so each
        // animal listed here must have them.
        EXPECT_NE(table.Parameters, nullptr) << table.FullName << " needs a parameter class for dialogue";
    }
    // The two casts make values through the enum's type without using a named member. The lookup
    // has to refuse them just as it refuses named actors that have no table.
    for (ActorNames none : {ActorNames::Alien, ActorNames::Fox, ActorNames(37), ActorNames(-1)})
        EXPECT_THROW(ActorAnimationRetriever::FromActor(none), Engine::InvalidArgumentError);
}

TEST(ActorAnimationRetrieverTest, ListingsHoldOnlyATablesOwnMembersInOrder) {
    auto handles = ActorAnimationRetriever::GetAnimations<Kid>();
    ASSERT_EQ(handles.size(), Kid::Table().Members.size());
    // The default and dialogue handles belong to the base class, so finding them here would mean
    // that the listing also walks inherited members.
    EXPECT_EQ(std::count(handles.begin(), handles.end(), &ActorAnimations::Default()), 0);
    EXPECT_EQ(std::count(handles.begin(), handles.end(), &ActorAnimations::Dialogue()), 0);
    EXPECT_NE(std::find(handles.begin(), handles.end(), &Kid::Dialogue2), handles.end());
    auto sitting = std::find(handles.begin(), handles.end(), &Kid::IdleSitting1);
    auto bench = std::find(handles.begin(), handles.end(), &Kid::IdleSittingBench);
    // Both iterators point into the same list, so this compares positions. If either handle were
    // missing, its iterator would be the end.
    EXPECT_LT(sitting, bench);

    auto parameters = ActorAnimationRetriever::GetParameters<Kid>();
    EXPECT_NE(std::find(parameters.begin(), parameters.end(), "TurnSpeed"), parameters.end());
    EXPECT_EQ(std::find(parameters.begin(), parameters.end(), "ReturnToDefault"), parameters.end());

    static const std::vector<Client::AnimationMember> none;
    // The empty member list and the null parameters are treated differently: the first is a valid
    // empty listing, the second an invalid operation.
    Client::AnimationTable bare{"Bare", "", none, nullptr};
    EXPECT_TRUE(ActorAnimationRetriever::GetAnimations(bare).empty());
    EXPECT_THROW(ActorAnimationRetriever::GetParameters(bare), Engine::InvalidOperationError);
}

} // namespace
