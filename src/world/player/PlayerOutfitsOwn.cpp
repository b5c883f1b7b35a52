/*
 * Answers ownership and shopping questions by matching the outfit catalogue against an account
 * store that is held weakly. A name is first resolved to its catalogue record, and the key of that
 * record is what the store is asked about or told to change. The shared instance and the
 * replaceable gender source live in function-local statics, created on first use.
 */
#include "world/player/PlayerOutfitsOwn.h"

#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "services/accounts/WorldStores.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Physicals {

using CharacterCustomization::OutfitSlot;
using CharacterCustomization::OutfitSuit;

namespace {

std::unique_ptr<PlayerOutfitsOwn>& TheInstance() {
    static std::unique_ptr<PlayerOutfitsOwn> instance;
    return instance;
}

std::function<PlayerOutfitsOwn::Gender()>& GenderSource() {
    static std::function<PlayerOutfitsOwn::Gender()> source;
    return source;
}

} // namespace

PlayerOutfitsOwn* PlayerOutfitsOwn::Instance() { return TheInstance().get(); }

void PlayerOutfitsOwn::Initialize(Tech::Fernwick::IOwnedOutfits& ownedOutfits) {
    // The assignment destroys the previous instance, so a pointer taken from `Instance` before
    // this call must not be used after it.
    TheInstance() = Create(ownedOutfits);
}

std::unique_ptr<PlayerOutfitsOwn> PlayerOutfitsOwn::Create(Tech::Fernwick::IOwnedOutfits& ownedOutfits) {
    // Owning a single outfit is enough to skip the gift, so an account with something in its store
    // is not topped up with free outfits.
    if (ownedOutfits.OutfitsOwned().empty())
        for (const auto& outfit : OutfitData::All())
            if (outfit.Cost == 0)
                ownedOutfits.RegisterAsOwned(outfit.OutfitKey());
    return std::make_unique<PlayerOutfitsOwn>(ownedOutfits);
}

void PlayerOutfitsOwn::Reset() { TheInstance().reset(); }

void PlayerOutfitsOwn::ResetForDebugging() {
    auto* instance = Instance();
    if (!instance)
        return;
    for (const auto& outfit : OutfitData::All())
        instance->ChangeOwnership(outfit.Asset, false);
}

PlayerOutfitsOwn::PlayerOutfitsOwn(Tech::Fernwick::IOwnedOutfits& ownedOutfits)
    : _ownedOutfits(&ownedOutfits) {}

bool PlayerOutfitsOwn::IsOwned(std::string_view objectName) const {
    const auto* data = OutfitData::GetDataByObjectName(objectName);
    return data && IsOwned(*data);
}

bool PlayerOutfitsOwn::IsOwned(const OutfitData& data) const {
    // A store that no longer exists reads as owning nothing.
    auto store = _ownedOutfits.Lock();
    return store && store->OutfitsOwned().contains(data.OutfitKey());
}

void PlayerOutfitsOwn::ChangeOwnership(std::string_view objectName, bool nowOwned) {
    const auto* data = OutfitData::GetDataByObjectName(objectName);
    auto store = _ownedOutfits.Lock();
    if (!data || !store)
        return;
    if (nowOwned)
        store->RegisterAsOwned(data->OutfitKey());
    else
        store->Remove(data->OutfitKey());
}

// Only price and ownership count here, so a hat or an outfit of another suit can make this true,
// unlike in `IsItemAvailableToBuy`. A budget of 0 gives false, since the cost must be at least 1.
bool PlayerOutfitsOwn::CanPurchaseSomething(int32_t budget) const {
    for (const auto& outfit : OutfitData::All())
        if (outfit.Cost >= 1 && outfit.Cost <= budget && !IsOwned(outfit))
            return true;
    return false;
}

bool PlayerOutfitsOwn::IsItemAvailableToBuy(const OutfitData& data) const {
    if (data.Slot == OutfitSlot::Hat || data.Cost <= 0 || IsOwned(data))
        return false;
    return data.Suit == OutfitSuit::Both || data.Suit == OutfitData::SuitOf(PlayerGender());
}

bool PlayerOutfitsOwn::AreItemsAvailableToBuy() const {
    return std::ranges::any_of(OutfitData::All(), [this](const auto& o) { return IsItemAvailableToBuy(o); });
}

const PlayerOutfitsOwn::OutfitData& PlayerOutfitsOwn::GetRandomOutfit() const {
    std::vector<const OutfitData*> available;
    for (const auto& outfit : OutfitData::All())
        if (IsItemAvailableToBuy(outfit))
            available.push_back(&outfit);
    if (available.empty())
        throw Engine::InvalidOperationError("No outfit is available to buy");
    // Sorting by cost puts the cheapest first, so the draw below covers the front of the list:
    // with 25 available n is 10, with 4 it is 4. The sort is not stable, so among equal prices
    // around tenth place either may make the cut.
    std::ranges::sort(available, {}, &OutfitData::Cost);
    int32_t n = std::min<int32_t>(10, static_cast<int32_t>(available.size()));
    const auto* chosen = GetOutfitData(available[Tech::General::Rand::NextInt(0, n)]->Asset);
    return *chosen;
}

const PlayerOutfitsOwn::OutfitData* PlayerOutfitsOwn::GetOutfitData(std::string_view objectName) {
    return OutfitData::GetDataByObjectName(objectName);
}

// Setting an empty function brings back the default, because `PlayerGender` tests the source
// before calling it.
void PlayerOutfitsOwn::SetGenderSource(std::function<Gender()> source) { GenderSource() = std::move(source); }

PlayerOutfitsOwn::Gender PlayerOutfitsOwn::PlayerGender() const {
    if (GenderSource())
        return GenderSource()();
    // Without a world service or an avatar the answer falls back to Girl.
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world && world->Avatar ? world->Avatar->StudentData().Gender : Gender::Girl;
}

} // namespace Client::Physicals
