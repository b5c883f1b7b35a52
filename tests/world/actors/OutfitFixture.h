#pragma once

#include "ActorFixture.h"
#include "support/content/TestMappings.h"

#include "support/avatar/OutfitCatalogue.h"

#include "app/services/AssetMappings.h"
#include "avatar/OutfitData.h"

namespace Client::Physicals::Testing {

/// The actor fixture with what dressing a child needs: the baked outfit catalogue and the asset
/// mappings its garments load through.
class OutfitFixture : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Client::Testing::InstallAssetMappings();
        if (!CharacterCustomization::OutfitData::IsLoaded())
            Wrenfold::Testing::LoadOutfitCatalogue();
    }
};

} // namespace Client::Physicals::Testing
