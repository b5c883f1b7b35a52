#include "avatar/ClassMateData.h"

#include "avatar/ActorOutfit.h"

#include "assets/AssetKeys.h"
#include "support/avatar/OutfitCatalogue.h"

#include <gtest/gtest.h>

using namespace Client::CharacterCustomization;
using Client::Stories::ActorNames;
using Garment = Client::Assets::World::Physicals::Actors_::Player_::Outfits;
using Orvane::Wrenfold::Shared::Gender;

namespace {

class Looks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Wrenfold::Testing::LoadActorOutfits(); }
};

} // namespace

TEST_F(Looks, AClassmateWearsWhatTheServicesKeepAndDefaultsWhatTheyLack) {
    AccountAvatar avatar;
    avatar.Name = "Mia";
    avatar.Gender = Gender::Boy;
    avatar.Top = "M-BoyTops-BoyHoodie";
    avatar.Hat = "B-Hat-Crown";
    avatar.Bottom = "F-GirlBottoms-GirlSkirt";
    auto classmate = ClassMateData::From(avatar);
    EXPECT_EQ(classmate.StudentData.Name, "Mia");
    EXPECT_EQ(classmate.StudentData.Top, Engine::EnumKey(Garment::BoyHoodie));
    EXPECT_EQ(classmate.StudentData.Hat, Engine::EnumKey(Garment::Crown));
    EXPECT_EQ(classmate.StudentData.Bottom, Engine::EnumKey(Garment::BoyShorts)) << "a skirt is no boy's";
    EXPECT_EQ(classmate.StudentData.Hair, Engine::EnumKey(Garment::HairShort));
    EXPECT_TRUE(classmate.StudentData.Extras.Empty());
}

TEST_F(Looks, TwoChildrenOfOneNameHaveTheirOwnKeys) {
    AccountAvatar first, second;
    first.Name = second.Name = "Leo";
    EXPECT_NE(ClassMateData::KeyOf(first, 0), ClassMateData::KeyOf(second, 1));
    first.AccountId = Engine::Guid::New();
    second.AccountId = Engine::Guid::New();
    EXPECT_NE(ClassMateData::KeyOf(first, 0), ClassMateData::KeyOf(second, 0));
    EXPECT_EQ(ClassMateData::KeyOf(first, 0), ClassMateData::KeyOf(first, 5)) << "the account decides";
}

TEST_F(Looks, NamedCharactersKeepOneSharedLookAndOthersGetANewOne) {
    ASSERT_EQ(ActorOutfit::ActorOutfitData().size(), 6u);
    auto tom = ActorOutfit::Get(ActorNames::Tom);
    EXPECT_EQ(tom, ActorOutfit::Get(ActorNames::Tom));
    EXPECT_EQ(tom->Hat, Engine::EnumKey(Garment::CapRed));
    EXPECT_EQ(tom->Area, Client::Areas::AreaNames::World);
    auto stranger = ActorOutfit::Get(ActorNames::Gardener, Gender::Boy);
    EXPECT_NE(stranger, ActorOutfit::Get(ActorNames::Gardener, Gender::Boy));
    EXPECT_EQ(stranger->Name, "Gardener");
    EXPECT_EQ(stranger->Top, Engine::EnumKey(Garment::BoyTshirt));
    EXPECT_THROW(ActorOutfit::Load(R"({"Looks": [{"Actor": "Nobody"}]})"), Engine::InvalidOperationError);
    EXPECT_EQ(ActorOutfit::ActorOutfitData().size(), 6u);
}
