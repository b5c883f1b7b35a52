#pragma once

#include "avatar/OutfitData.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Tech::Fernwick {
class IOwnedOutfits;
}

namespace Client::Physicals {

/// Which outfits the child owns. Ownership is kept by outfit key in the account's store, which
/// saves it (online at the service); callers name outfits by their catalogue object name. This
/// class only reads prices: the coins are spent by whoever sells.
class PlayerOutfitsOwn {
public:
    using OutfitData = CharacterCustomization::OutfitData;
    using Gender = CharacterCustomization::Gender;

    /// The instance of the signed-in account, replaced by each `Initialize`; null before.
    static PlayerOutfitsOwn* Instance();
    static void Initialize(Tech::Fernwick::IOwnedOutfits& ownedOutfits);
    /// A fresh account (nothing owned) is given every outfit that costs nothing.
    static std::unique_ptr<PlayerOutfitsOwn> Create(Tech::Fernwick::IOwnedOutfits& ownedOutfits);
    /// Forgets the instance (a test, or a world torn down).
    static void Reset();
    /// Takes every outfit of the catalogue away from the current instance's account.
    static void ResetForDebugging();

    explicit PlayerOutfitsOwn(Tech::Fernwick::IOwnedOutfits& ownedOutfits);

    /// False for a name the catalogue does not hold.
    bool operator[](std::string_view objectName) const { return IsOwned(objectName); }
    bool IsOwned(std::string_view objectName) const;
    bool IsOwned(const OutfitData& data) const;
    /// Records or withdraws ownership; a name the catalogue does not hold changes nothing.
    void ChangeOwnership(std::string_view objectName, bool nowOwned);

    /// Whether some outfit not yet owned costs between 1 and `budget` coins.
    bool CanPurchaseSomething(int32_t budget) const;
    /// Not a hat, not free, not owned, and of a suit the player can wear.
    bool IsItemAvailableToBuy(const OutfitData& data) const;
    bool AreItemsAvailableToBuy() const;
    /// One of the ten cheapest outfits available to buy, each as likely; call only after
    /// `AreItemsAvailableToBuy` answered true.
    const OutfitData& GetRandomOutfit() const;
    /// The catalogue outfit of an object name, or null.
    static const OutfitData* GetOutfitData(std::string_view objectName);

    /// Where the player's gender is read from; by default the account avatar's look.
    static void SetGenderSource(std::function<Gender()> source);
    /// The child's gender, from that source.
    Gender PlayerGender() const;

private:
    Engine::Weak<Tech::Fernwick::IOwnedOutfits> _ownedOutfits;
};

} // namespace Client::Physicals
