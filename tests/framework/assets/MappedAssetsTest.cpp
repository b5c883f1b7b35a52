/*
 * Checks how an enum key and an asset class together select a file path. Make builds a small
 * mapping table, and the tests look it up forwards by key, backwards by path and with bundles on
 * or off. The texture part test goes through the static Asset and TextureParts tables instead, so
 * it must undo its own change. The last test covers references that point to nothing.
 */
#include "framework/assets/MappedAssets.h"
#include "framework/assets/AssetReferences.h"
#include "framework/assets/TextureParts.h"

#include <gtest/gtest.h>

namespace Client::Assets::MappedTest {
enum class Pictures { Apple = 0, Filter = 1, Missing = 2 };
// Supplies the names that appear in error messages and in asset keys at run time. It has to sit in
// the enum's own namespace, and a new enumerator must be added here too.
BOOST_DESCRIBE_ENUM(Pictures, Apple, Filter, Missing)
} // namespace Client::Assets::MappedTest

using namespace Tech::Vexel::Assets;
using Client::Assets::MappedTest::Pictures;

namespace {

MappedAssets Make(bool bundles) {
    Asset::Mappings mappings;
    // One key may hold several paths, told apart by the class asked for: the image class finds the
    // png and the text class the json.
    mappings.Set(Pictures::Apple, {"Assets/X/Apple.png", "Assets/Localised/EnglishUk/Words/Apple.json"});
    mappings.Set(Pictures::Filter, {"Assets/Y/Only.cfilter"});
    return MappedAssets(std::move(mappings), "en-uk", bundles);
}

TEST(MappedAssetsTest, ResolvesKeysByClassKeepingCase) {
    auto mapped = Make(false);
    EXPECT_EQ(mapped.GetKeyAddress<Engine::ImageAsset>(Pictures::Apple), "Assets/X/Apple");
    EXPECT_EQ(mapped.GetKeyAddress<Engine::TextAsset>(Pictures::Apple),
              "Assets/Localised/EnglishUk/Words/Apple");
    // The key is mapped but none of its paths suits the class. That is a different error from a
    // key with no mapping at all, tested next.
    EXPECT_THROW(mapped.GetKeyAddress<Engine::TextAsset>(Pictures::Filter), Engine::InvalidOperationError);
    try {
        mapped.GetKeyAddress<Engine::ImageAsset>(Pictures::Missing);
        FAIL();
    } catch (const Engine::InvalidArgumentError& e) {
        EXPECT_STREQ(e.what(), "There is no asset key Missing");
    }
    // Looking up by path ignores case, and an unknown path gives nullopt instead of throwing.
    EXPECT_EQ(mapped.GetAssetKey("assets/x/APPLE.png"), "Client.Assets.MappedTest.Pictures.Apple");
    EXPECT_EQ(mapped.GetAssetKey("assets/x/pear.png"), std::nullopt);
    // The folders for the culture "en-uk" are put in after "Assets", and the result has the
    // spelling of the mapping, not of the argument.
    EXPECT_EQ(mapped.LocalisedPath("ASSETS/Words/Apple.json"), "Assets/Localised/EnglishUk/Words/Apple.json");
}

TEST(MappedAssetsTest, BundlePathsKeepTheExtension) {
    auto mapped = Make(true);
    EXPECT_EQ(mapped.GetKeyAddress<Engine::ImageAsset>(Pictures::Apple),
              "Assets\\ResourcesRaw\\Assets/X/Apple.png");
    // The switch affects lookups on the same object from the next call on.
    mapped.SetUseAssetBundles(false);
    EXPECT_EQ(mapped.GetKeyAddress<Engine::ImageAsset>(Pictures::Apple), "Assets/X/Apple");
}

TEST(TexturePartsTest, APartsTexturePathStandsInForTheKeysMappedPathAsItIs) {
    const Engine::EnumKey key(Pictures::Missing);
    EXPECT_THROW(Asset::GetMapping<Engine::ImageAsset>(key, true), Engine::InvalidArgumentError);
    // The key has no mapping, so the part's texture path is what answers. It comes back with its
    // extension and case unchanged.
    TextureParts::Parts().emplace(key, TexturePart({0, 0, 16, 16}, "Assets/Atlas/Sheet.PNG"));
    EXPECT_EQ(Asset::GetMapping<Engine::ImageAsset>(key, false), "Assets/Atlas/Sheet.PNG");
    // The table is shared, so a part left behind would also alter later lookups of this key.
    TextureParts::Parts().erase(key);
    EXPECT_THROW(Asset::GetMapping<Engine::ImageAsset>(key, true), Engine::InvalidArgumentError);
}

TEST(AssetReferencesTest, NullOrInvalid) {
    using namespace Tech::Vexel::AddressableAssetReferences;
    EXPECT_TRUE(AssetReferenceExtensions::NullOrInvalid(nullptr));
    // The key is kept as given, yet the reference counts as invalid because there is no such
    // asset.
    TextureAssetReference missing("assets/none/nothing.png");
    EXPECT_EQ(missing.RuntimeKey, "assets/none/nothing.png");
    EXPECT_TRUE(AssetReferenceExtensions::NullOrInvalid(&missing));
    SpriteAssetReference empty("");
    EXPECT_TRUE(AssetReferenceExtensions::NullOrInvalid(&empty));
}

} // namespace
