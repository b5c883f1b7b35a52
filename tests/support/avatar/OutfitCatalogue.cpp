// Tests whose account service starts a look need the outfit catalogue: linking this file loads it
// (with the asset keys it names) before the first test.
#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"

#include <gtest/gtest.h>

namespace {

class OutfitCatalogue : public ::testing::Environment {
public:
    void SetUp() override {
        Client::Assets::RegisterAssetKeys();
        Client::CharacterCustomization::OutfitData::LoadFile(
            WF_TEST_ASSETS "/Assets/InternalAssets/Avatar/OutfitCatalogue.json");
    }
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new OutfitCatalogue);

} // namespace
