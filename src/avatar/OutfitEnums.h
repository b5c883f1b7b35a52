#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Client::CharacterCustomization {

/// The six parts of a look, in the order they are dressed.
enum class OutfitSlot : int32_t { Hair = 0, Hat = 1, Top = 2, Bottom = 3, Shoes = 4, Extras = 5 };
BOOST_DESCRIBE_ENUM(OutfitSlot, Hair, Hat, Top, Bottom, Shoes, Extras)

/// The shelves of the wardrobe; garments of one gender have shelves of their own.
enum class OutfitCategory : int32_t {
    Hair = 0,
    Hat = 1,
    BoyTops = 2,
    BoyBottoms = 3,
    BoyShoes = 4,
    GirlTops = 5,
    GirlBottoms = 6,
    GirlShoes = 7,
    Glasses = 8,
    Accessories = 9
};
BOOST_DESCRIBE_ENUM(OutfitCategory, Hair, Hat, BoyTops, BoyBottoms, BoyShoes, GirlTops, GirlBottoms,
                    GirlShoes, Glasses, Accessories)

/// Who can wear an item.
enum class OutfitSuit : int32_t { Male = 0, Female = 1, Both = 2 };
BOOST_DESCRIBE_ENUM(OutfitSuit, Male, Female, Both)

/// Which parts of a look an operation copies; each slot has the flag of the same name.
enum class KidOutfitData : int32_t {
    None = 0,
    Gender = 1,
    Hair = 2,
    Top = 4,
    Bottom = 8,
    Shoes = 16,
    Extras = 32,
    SkinValue = 64,
    EyeValue = 128,
    HairColor = 256,
    Hat = 512,
    All = 1023
};
BOOST_DESCRIBE_ENUM(KidOutfitData, None, Gender, Hair, Top, Bottom, Shoes, Extras, SkinValue, EyeValue,
                    HairColor, Hat, All)

inline bool HasFlag(KidOutfitData mask, KidOutfitData flag) {
    return (static_cast<int32_t>(mask) & static_cast<int32_t>(flag)) != 0;
}
inline KidOutfitData operator|(KidOutfitData a, KidOutfitData b) {
    return static_cast<KidOutfitData>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

/// The part flag of a slot.
KidOutfitData FlagOf(OutfitSlot slot);

} // namespace Client::CharacterCustomization
