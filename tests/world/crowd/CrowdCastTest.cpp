/*
 * Checks who makes up a crowd of a given size: classmates first, or without them the named
 * students who belong to the area, with numbered bots filling the remaining places. Plan returns
 * an ordered list, and the tests compare its keys, so both membership and order count.
 */
#include "world/crowd/CrowdCast.h"

#include "support/avatar/OutfitCatalogue.h"

#include <gtest/gtest.h>

using namespace Client::Physicals;
using Client::Areas::AreaNames;
using Client::CharacterCustomization::AccountAvatar;
using Client::Stories::ActorNames;

namespace {

class Cast : public ::testing::Test {
protected:
    // Loaded once for the whole suite, before its first test.
    static void SetUpTestSuite() { Wrenfold::Testing::LoadActorOutfits(); }
    static constexpr ActorNames Named[] = {ActorNames::Tom, ActorNames::Ann, ActorNames::Sam,
                                           ActorNames::Kim, ActorNames::Dan, ActorNames::Jill};
};

std::vector<std::string> Keys(const std::vector<CrowdCast::Member>& cast) {
    std::vector<std::string> keys;
    for (const auto& member : cast)
        keys.push_back(member.Key);
    return keys;
}

} // namespace

TEST_F(Cast, ClassmatesComeFirstThenBotsUpToTheCrowdsSize) {
    std::vector<AccountAvatar> classmates(2);
    classmates[0].Name = classmates[1].Name = "Leo";
    auto cast = CrowdCast::Plan(8, classmates, AreaNames::World, Named);
    // Classmates are keyed by place, not by name, so two called Leo stay apart. Six bots fill the
    // crowd up to 8, and no named student joins although the list was passed.
    EXPECT_EQ(Keys(cast),
              (std::vector<std::string>{"place:0", "place:1", "student_bot_0", "student_bot_1",
                                        "student_bot_2", "student_bot_3", "student_bot_4", "student_bot_5"}))
        << "two children of one name both appear";

    std::vector<AccountAvatar> many(10);
    for (auto& avatar : many)
        avatar.AccountId = Engine::Guid::New();
    cast = CrowdCast::Plan(8, many, AreaNames::World, Named);
    EXPECT_EQ(cast.size(), 8u);
    EXPECT_TRUE(std::all_of(cast.begin(), cast.end(),
                            [](const auto& m) { return m.Kind == CrowdCast::Kind::Classmate; }));
    // Ten classmates are cut to eight, so the last place is 7.
    EXPECT_EQ(cast.back().Place, 7u);
}

TEST_F(Cast, WithoutClassmatesOnlyTheAreasNamedStudentsAppear) {
    auto cast = CrowdCast::Plan(4, {}, AreaNames::Kitchen, Named);
    // Of the six named students only Dan and Jill belong to the kitchen; two bots make up the
    // four.
    EXPECT_EQ(Keys(cast), (std::vector<std::string>{"Dan", "Jill", "student_bot_0", "student_bot_1"}));
    const ActorNames onlyTom[] = {ActorNames::Tom};
    cast = CrowdCast::Plan(2, {}, AreaNames::World, onlyTom);
    EXPECT_EQ(Keys(cast), (std::vector<std::string>{"Tom", "student_bot_0"}))
        << "Ann is no named student here";
    EXPECT_TRUE(CrowdCast::Plan(0, {}, AreaNames::World, Named).empty());
}
