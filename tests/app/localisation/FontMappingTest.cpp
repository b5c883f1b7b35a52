/*
 * Checks how a material is matched to its counterpart in another language: the name is looked for
 * in a group under any language, and that group's entry for the wanted language is given.
 */
#include "app/localisation/FontLanguageMaterialMapping.h"

#include <gtest/gtest.h>

namespace {

using Client::Localisation::FontLanguageMaterialMapping;
using Tech::Localisation::Language;

TEST(FontMapping, TheLookOfAMaterialIsFoundInAnyLanguageAndGivenForTheNewOne) {
    auto mapping = FontLanguageMaterialMapping::FromJson(R"({"AllMaterialMappings": [
        {"MaterialMappings": [
            {"Language": "English", "ToMaterialName": "Heading", "ToMaterialAssetReference": "en/heading"},
            {"Language": "Japanese", "ToMaterialName": "HeadingJP", "ToMaterialAssetReference": "ja/heading"},
            {"Language": "Japanese", "ToMaterialName": "HeadingJP2", "ToMaterialAssetReference": "ja/second"}]},
        {"MaterialMappings": [
            {"Language": "Thai", "ToMaterialName": "Heading", "ToMaterialAssetReference": "th/late-group"}]}]})");
    // Two Japanese entries stand in the group; the first one wins.
    EXPECT_EQ(FontLanguageMaterialMapping::FindMaterial(mapping, Language::Japanese, "Heading"),
              "ja/heading");
    // The "(Instance)" ending is ignored, and a Japanese name leads back to English.
    EXPECT_EQ(FontLanguageMaterialMapping::FindMaterial(mapping, Language::English, "HeadingJP (Instance)"),
              "en/heading");
    // "Heading" is in both groups, but the first that holds it decides, and that one has no Thai.
    EXPECT_FALSE(FontLanguageMaterialMapping::FindMaterial(mapping, Language::Thai, "Heading"));
    EXPECT_FALSE(FontLanguageMaterialMapping::FindMaterial(mapping, Language::English, "Body"));
    // The ending is dropped only at the very end of a name.
    EXPECT_FALSE(FontLanguageMaterialMapping::ObjectEqualsByName("Heading", "Heading(Instance) copy"));
    EXPECT_FALSE(FontLanguageMaterialMapping::GetMaterial(Language::English, std::nullopt));
}

} // namespace
