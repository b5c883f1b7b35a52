/*
 * Checks that chosen asset keys keep their fixed numbers, and that enumerations can be found by
 * dotted name once RegisterAssetKeys has run.
 */
#include "assets/AssetKeys.h"

#include <gtest/gtest.h>

namespace {

using Engine::EnumRegistry;

TEST(AssetKeys, PinnedMembersKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(Client::Assets::FontData::QuicksandBold::QuicksandBoldSDF), 7);
    EXPECT_EQ(static_cast<int>(Client::Assets::FontData::NotoSansCJKscMedium::NotoSansCJKscMediumSDF), 7);
    EXPECT_EQ(static_cast<int>(Client::Assets::BundleManifest::BundleManifest), 0);
}

TEST(AssetKeys, EveryEnumerationIsFoundByItsDottedName) {
    Client::Assets::RegisterAssetKeys();
    const auto* fonts = EnumRegistry::Find("Client.Assets.FontData.QuicksandBold");
    // Stops the test here on a failed lookup, since the next line dereferences the pointer.
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->ValueOf("QuicksandBoldSDF"), 7);
    const auto* kit = EnumRegistry::Find("Client.Assets.Common.UIKit");
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->ValueOf("ButtonYellowPressed").has_value());
}

} // namespace
