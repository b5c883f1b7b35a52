#pragma once

#include "avatar/OutfitEnums.h"

#include "services/models/Enums.h"

#include "engine/core/Enum.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::CharacterCustomization {

using Gender = Orvane::Wrenfold::Shared::Gender;

/// One item of the outfit catalogue. The catalogue is data: `Load` reads it from the JSON text
/// of the catalogue asset, and every look of the world draws on it.
class OutfitData {
public:
    /// The garment's asset key; empty when its `Asset` names no known key.
    Engine::EnumKey Object;
    /// The key's text form: the enumeration's full name, a dot, the member's name.
    std::string Asset;
    /// The item's name; hats name the hairs they allow by it.
    std::string Type;
    /// Comma-separated hair types that may show under this hat.
    std::string Param1;
    int32_t Cost = 0;
    OutfitSuit Suit = OutfitSuit::Both;
    /// The wardrobe shelf the item stands on.
    OutfitCategory Category = OutfitCategory::Hair;
    /// The part of the look it dresses, which follows from the shelf.
    OutfitSlot Slot = OutfitSlot::Hair;
    bool Obtainable = true;
    /// The item a new look of its suit wears in its slot.
    bool IsDefault = false;
    /// The states of the wardrobe's animator that the child plays on trying the item on,
    /// comma-separated ("Hats_Straw"); empty where the row names none.
    std::string Animations;

    /// The suit's first letter, the shelf and the type, joined by "-" ("M-BoyTops-BoyTshirt").
    std::string OutfitKey() const;

    /// Replaces the catalogue with the entries of a JSON document: an object whose "Outfits"
    /// array holds one object per item. Throws InvalidOperationError on a malformed document,
    /// leaving the previous catalogue in place.
    static void Load(std::string_view json);
    /// `Load` of a file's text; throws InvalidOperationError when it cannot be read.
    static void LoadFile(const std::string& path);
    static bool IsLoaded();

    /// The catalogue in file order.
    static const std::vector<OutfitData>& All();
    static const OutfitData* GetDataByObjectName(std::string_view objectName);
    /// The entry of an outfit key ("M-BoyTops-BoyTshirt"), as the services store garments.
    static const OutfitData* GetDataByOutfitKey(std::string_view outfitKey);
    /// The first entry whose key is the given one.
    static const OutfitData* GetDataByKey(const Engine::EnumKey& key);
    static std::vector<std::string> GetAssetStringsForCollection(OutfitCategory category);
    /// The keys of the items on a shelf, in catalogue order.
    static std::vector<Engine::EnumKey> GetKeysForCollection(OutfitCategory category);
    static const OutfitData& GetDefault(Gender gender, OutfitSlot slot);
    static const OutfitData& GetRandomOutfit(OutfitSuit suit, OutfitSlot slot);
    static Engine::EnumKey GetValidOrDefaultAssetKey(Gender gender, OutfitSlot slot,
                                                     std::optional<std::string_view> text, bool useDefault);
    static std::vector<Engine::EnumKey> ParseToStudentHairs(std::string_view names, Gender gender);

    static OutfitSuit SuitOf(Gender gender) {
        return gender == Gender::Boy ? OutfitSuit::Male : OutfitSuit::Female;
    }
    /// The text form of a key; "null" for an empty one.
    static std::string TextOf(const Engine::EnumKey& key);
    /// The key a text form names; empty when no registered enumeration has it.
    static Engine::EnumKey KeyOf(std::string_view text);
};

} // namespace Client::CharacterCustomization
