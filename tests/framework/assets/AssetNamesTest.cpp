/*
 * Checks the helpers that turn file names and paths into identifiers, localised paths and
 * project-relative paths. The inputs are plain strings, and most tests need no setup. The last one
 * writes to the static NeededAssets register, whose entries outlast the test.
 */
#include "framework/assets/AssetNames.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Tech::General;

TEST(AssetNames, MemberNames) {
    // Characters that cannot stand in a name are dropped and the letter after them is capitalised,
    // so "a.b" gives "AB". A leading digit gets an N in front. The two bytes of the accented
    // letter are dropped as well.
    std::pair<const char*, const char*> cases[] = {
        {"my-asset name", "MyAssetName"},
        {"3d_model", "N3dModel"},
        {"a.b", "AB"},
        {"--", ""},
        {"_a", "A"},
        {"9", "N9"},
        {"", ""},
        {"caf\xc3\xa9 au", "CafAu"},
        {"hello__world", "HelloWorld"},
    };
    for (auto [input, expected] : cases)
        EXPECT_EQ(AssetHelper::SanitizeMemberName(input), expected) << input;
}

TEST(AssetNames, PathPieces) {
    EXPECT_EQ(*PathHelper::GetFileNameAndPathWithoutExtension("dir.old/file"), "dir");
    EXPECT_EQ(*PathHelper::GetFileNameAndPathWithoutExtension("file"), "file");
    // A drive colon ends the folder part just as a slash does.
    EXPECT_EQ(*PathHelper::GetFileName("C:file.txt"), "file.txt");
    EXPECT_EQ(*PathHelper::GetFileNameWithoutExtension("a/b/cat.png"), "cat");
    EXPECT_FALSE(PathHelper::GetFileName(std::nullopt));
    EXPECT_EQ(PathHelper::GetFileExtension("a/b.png"), "png");
    EXPECT_EQ(PathHelper::GetFileExtension(""), "");
    // Combine leaves one slash between the parts, and adds none when the first is empty.
    EXPECT_EQ(PathHelper::Combine("C:", "x"), "C:/x");
    EXPECT_EQ(PathHelper::Combine("a/", "/b"), "a/b");
    EXPECT_EQ(PathHelper::Combine("", "b"), "b");
}

TEST(AssetNames, LocalisedPaths) {
    auto localised = PathHelper::AsLocalised("Words/en-US/cat.png");
    // The culture folder becomes a placeholder, which ResolveLocalisation later fills with the
    // culture it is given.
    EXPECT_EQ(localised, "Words/{AssetMappings.TeachingCultureString}/cat.png");
    EXPECT_EQ(PathHelper::ResolveLocalisation(localised, "en-uk"), "Words/en-uk/cat.png");
}

TEST(AssetNames, ProjectRelativePaths) {
    std::string path = "C:\\Work\\VexelProject\\Assets\\InternalAssets\\X\\a.png";
    auto project = PathHelper::NormalizeLineBreaks(PathHelper::ToProjectRelativePath(path));
    EXPECT_EQ(project, "Assets/InternalAssets/X/a.png");
    EXPECT_EQ(PathHelper::ToInternalAssetsRelativePath(project), "X/a.png");
    // Without the project folder in the path the result is empty, not an error.
    EXPECT_EQ(PathHelper::ToProjectRelativePath("/no/delimiter/here"), "");
    EXPECT_THROW(PathHelper::CreateDirectoryPath("/tmp/some-file.png"), Engine::Error);
}

TEST(AssetNames, NeededAssetsJoinsPlaces) {
    NeededAssets::Add("Client.Assets.Activities.Fishing.Rod", "A");
    NeededAssets::Add("Client.Assets.Activities.Fishing.Rod", "B");
    // Locations drops the leading "client.assets.activities." from its keys, while All keeps the
    // full name; both are in lower case.
    EXPECT_EQ(NeededAssets::Locations().at("fishing.rod"), "A, B");
    EXPECT_TRUE(NeededAssets::All().contains("client.assets.activities.fishing.rod"));
    std::optional<std::string> lower;
    EXPECT_TRUE(StringHelper::TryLower("Cat", lower));
    EXPECT_EQ(*lower, "cat");
    // False means there was nothing to change, and the output is cleared even though it still held
    // "cat".
    EXPECT_FALSE(StringHelper::TryLower("cat", lower));
    EXPECT_FALSE(lower);
}
