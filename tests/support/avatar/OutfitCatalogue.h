#pragma once

#include "assets/AssetKeys.h"
#include "avatar/ActorOutfit.h"
#include "avatar/OutfitData.h"

namespace Wrenfold::Testing {

/// The baked outfit catalogue with the asset keys its entries name. Loading it again puts it back
/// over a catalogue a test made of its own.
inline void LoadOutfitCatalogue() {
    Client::Assets::RegisterAssetKeys();
    Client::CharacterCustomization::OutfitData::LoadFile(
        WF_TEST_ASSETS "/Assets/InternalAssets/Avatar/OutfitCatalogue.json");
}

/// The baked outfit catalogue and what each named character wears.
inline void LoadActorOutfits() {
    LoadOutfitCatalogue();
    Client::CharacterCustomization::ActorOutfit::LoadFile(WF_TEST_ASSETS
                                                          "/Assets/InternalAssets/Avatar/ActorOutfits.json");
}

} // namespace Wrenfold::Testing
