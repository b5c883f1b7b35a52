// What the child plays on trying a garment on in the wardrobe.

#include "world/bedroom/FittingScreen.h"
#include "support/avatar/OutfitCatalogue.h"

#include "app/animation/Animation.h"

#include "animations/World/Physicals/Actors/Player/StudentWardrobeAnimController.h"

#include <gtest/gtest.h>

namespace {

using Client::CharacterCustomization::FittingScreen;
using Client::CharacterCustomization::OutfitData;
using Client::CharacterCustomization::OutfitSlot;
using Wardrobe = Client::Animations::World::Physicals::Actors::Player::StudentWardrobeAnimController::
    StudentWardrobeAnimControllerAnimations;

TEST(FittingScreenTest, EveryHatOfTheCatalogueTurnsInAStateOfTheWardrobe) {
    // A hat's row names its turn by the state's name; one the wardrobe's animator lacks would
    // leave the hat's sound unheard.
    Wrenfold::Testing::LoadOutfitCatalogue();
    int hats = 0;
    for (const auto& item : OutfitData::All()) {
        if (item.Slot != OutfitSlot::Hat)
            continue;
        ++hats;
        SCOPED_TRACE(item.Type);
        const auto* state = FittingScreen::TryOnState(item);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->Name.rfind("Hats_", 0), 0u) << state->Name;
    }
    EXPECT_GT(hats, 0);
}

TEST(FittingScreenTest, AHatRowTakesTheFirstStateTheWardrobeHasAndNoneOtherwise) {
    struct Case {
        const char* animations;
        const Client::Animation* expected;
    };
    for (const Case& c :
         {Case{"Hats_Straw", &Wardrobe::HatsStraw}, Case{"Hats_Nothing,Hats_Misc2", &Wardrobe::HatsMisc2},
          Case{"hats misc3", &Wardrobe::HatsMisc3}, Case{"Hats_Nothing", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.animations);
        EXPECT_EQ(FittingScreen::WardrobeState(c.animations), c.expected);
    }
    // A hat made outside the catalogue names no state; another garment is looked over where it
    // is worn.
    OutfitData hat;
    hat.Slot = OutfitSlot::Hat;
    EXPECT_EQ(FittingScreen::TryOnState(hat), nullptr);
    OutfitData shoes;
    shoes.Slot = OutfitSlot::Shoes;
    EXPECT_EQ(FittingScreen::TryOnState(shoes), &Wardrobe::InspectShoes1);
}

} // namespace
