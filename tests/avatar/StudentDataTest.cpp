#include "avatar/StudentData.h"

#include "avatar/StudentCustomizer.h"

#include "assets/AssetKeys.h"
#include "support/avatar/OutfitCatalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Client::CharacterCustomization;
using Client::Physicals::StudentCustomizer;
using Client::Physicals::StudentData;
using Garment = Client::Assets::World::Physicals::Actors_::Player_::Outfits;
using Orvane::Wrenfold::Shared::Gender;
using Orvane::Wrenfold::Shared::HairColor;

namespace {

class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Wrenfold::Testing::LoadOutfitCatalogue(); }
};

/// Records what the look shows, in order.
class RecordingCustomizer : public StudentCustomizer {
public:
    std::vector<std::string> Shown;
    void SetBody(Gender gender) override { Shown.push_back("Body " + Engine::EnumName(gender)); }
    void SetHair(const Engine::EnumKey& key) override { Shown.push_back("Hair " + key.ToString()); }
    void SetHat(const Engine::EnumKey& key, std::function<void()>) override {
        Shown.push_back("Hat " + key.ToString());
    }
    void SetTop(const Engine::EnumKey& key) override { Shown.push_back("Top " + key.ToString()); }
    void SetBottom(const Engine::EnumKey& key) override { Shown.push_back("Bottom " + key.ToString()); }
    void SetShoes(const Engine::EnumKey& key) override { Shown.push_back("Shoes " + key.ToString()); }
    void SetExtras(const Engine::EnumKey& key) override { Shown.push_back("Extras " + key.ToString()); }
    void SetSkinColor(float) override { Shown.push_back("Skin"); }
    void SetEyeColor(float) override { Shown.push_back("Eye"); }
    void SetHairColor(HairColor) override { Shown.push_back("HairColor"); }
};

std::string Text(Garment garment) { return OutfitData::TextOf(Engine::EnumKey(garment)); }

} // namespace

TEST_F(Catalogue, EveryEntryNamesABakedGarmentAndEachSuitHasItsDefaults) {
    ASSERT_FALSE(OutfitData::All().empty());
    for (const auto& entry : OutfitData::All())
        EXPECT_FALSE(entry.Object.Empty()) << entry.Asset;
    for (auto gender : {Gender::Girl, Gender::Boy})
        for (auto slot : {OutfitSlot::Hair, OutfitSlot::Top, OutfitSlot::Bottom, OutfitSlot::Shoes})
            EXPECT_NO_THROW(OutfitData::GetDefault(gender, slot));
    EXPECT_EQ(OutfitData::GetDefault(Gender::Boy, OutfitSlot::Top).Object,
              Engine::EnumKey(Garment::BoyTshirt));
    EXPECT_EQ(OutfitData::GetDataByObjectName(Text(Garment::BoyTshirt))->OutfitKey(), "M-BoyTops-BoyTshirt");
    try {
        OutfitData::GetDefault(Gender::Girl, OutfitSlot::Hat);
        FAIL();
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(), "No default outfit was found for Girl's Hat");
    }
}

TEST_F(Catalogue, ValidOrDefaultKeepsTheSuitAndDefaultsOnlyGarments) {
    auto girlTop =
        OutfitData::GetValidOrDefaultAssetKey(Gender::Girl, OutfitSlot::Top, Text(Garment::BoyTshirt), true);
    EXPECT_EQ(girlTop, Engine::EnumKey(Garment::GirlTshirt));
    EXPECT_TRUE(
        OutfitData::GetValidOrDefaultAssetKey(Gender::Girl, OutfitSlot::Top, Text(Garment::BoyTshirt), false)
            .Empty());
    EXPECT_TRUE(OutfitData::GetValidOrDefaultAssetKey(Gender::Girl, OutfitSlot::Hat, "null", true).Empty());
    EXPECT_EQ(
        OutfitData::GetValidOrDefaultAssetKey(Gender::Boy, OutfitSlot::Hat, Text(Garment::Crown), false),
        Engine::EnumKey(Garment::Crown));
    auto hairs = OutfitData::ParseToStudentHairs("HairShort, HairBob,Nonsense", Gender::Girl);
    ASSERT_EQ(hairs.size(), 1u) << "a boy's hair is no choice for a girl, nor an unknown name";
    EXPECT_EQ(hairs[0], Engine::EnumKey(Garment::HairBob));
    EXPECT_TRUE(OutfitData::ParseToStudentHairs("", Gender::Girl).empty());
}

TEST_F(Catalogue, ABrokenCatalogueIsRefusedAndTheOldOneKept) {
    auto before = OutfitData::All().size();
    for (const char* text :
         {"not json", "[]", R"({"Outfits": [{"Asset": "x"}]})",
          R"({"Outfits": [{"Asset": "x", "Type": "x", "Suit": "Nobody", "Category": "Hat"}]})"})
        EXPECT_THROW(OutfitData::Load(text), Engine::InvalidOperationError) << text;
    EXPECT_EQ(OutfitData::All().size(), before);
}

TEST_F(Catalogue, ALookSurvivesItsFile) {
    StudentData look("Elf Girl", Gender::Girl, 0.25f, 0.75f, HairColor::Red, Garment::HairPonytail,
                     Garment::SunHat, Garment::GirlDress, Garment::GirlLeggings, Garment::Wellies,
                     Garment::RoundGlasses, Client::Areas::AreaNames::Kitchen);
    auto folder = std::filesystem::path(::testing::TempDir()) / "looks";
    look.SaveToDisk(folder.string());
    auto path = StudentData::GetSavedAssetFilePath("Elf Girl", folder.string());
    EXPECT_EQ(std::filesystem::path(path).filename(), "Elf_GirlCustomData.json");
    auto read = StudentData::LoadFromDisk(path, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToJson(), look.ToJson());
    EXPECT_EQ(read->Hat, Engine::EnumKey(Garment::SunHat));
    EXPECT_EQ(read->Area, Client::Areas::AreaNames::Kitchen);
    EXPECT_FALSE(StudentData::LoadFromDisk((folder / "none.json").string(), true));

    StudentData plain;
    auto defaults = StudentData::LoadFromText(plain.ToJson(), true);
    EXPECT_EQ(defaults.Gender, Gender::Girl);
    EXPECT_EQ(defaults.Top, Engine::EnumKey(Garment::GirlTshirt));
    EXPECT_TRUE(defaults.Hat.Empty());
    EXPECT_TRUE(StudentData::LoadFromText(plain.ToJson(), false).Top.Empty());
}

TEST_F(Catalogue, BrokenFilesFailWithAClearError) {
    StudentData plain;
    auto good = nlohmann::json::parse(plain.ToJson());
    EXPECT_THROW(StudentData::LoadFromText("{oops", true), Engine::InvalidOperationError);
    auto mutate = [&](auto change) {
        auto copy = good;
        change(copy);
        return copy.dump();
    };
    for (const auto& broken :
         {mutate([](auto& d) { d.erase("Area"); }), mutate([](auto& d) { d["Gender"] = 1; }),
          mutate([](auto& d) { d["HairColor"] = "Green"; }),
          mutate([](auto& d) { d["SkinValue"] = nullptr; }), mutate([](auto& d) { d["EyeValue"] = "dark"; }),
          std::string("[1, 2]")})
        EXPECT_THROW(StudentData::LoadFromText(broken, true), Engine::InvalidOperationError) << broken;
    EXPECT_FLOAT_EQ(
        StudentData::LoadFromText(mutate([](auto& d) { d["SkinValue"] = "0.5"; }), true).SkinValue, 0.5f);
}

TEST_F(Catalogue, ApplyingShowsOnlyTheMaskedPartsAndFitsTheHairUnderTheHat) {
    RecordingCustomizer customizer;
    StudentData look;
    look.Customizer = &customizer;
    look.Hair = Garment::HairPigtails;
    StudentData source("Ann", Gender::Boy, 0.5f, 0.5f, HairColor::Brown, Garment::HairCurly,
                       Garment::BoyHoodie, Garment::BoyShorts, Garment::BoyTrainers, {},
                       Client::Areas::AreaNames::Undefined);
    look.CopyAndApply(source, KidOutfitData::Hair);
    EXPECT_EQ(look.Name, "Ann");
    EXPECT_EQ(look.Gender, Gender::Girl);
    EXPECT_EQ(customizer.Shown, (std::vector<std::string>{"Hair HairCurly", "Hair HairCurly"}));

    customizer.Shown.clear();
    look.Hat = Garment::Beanie;
    look.UpdateCompatibleHairForHat();
    EXPECT_EQ(customizer.Shown, std::vector<std::string>{"Hair HairBob"})
        << "the first hair the beanie allows";
    EXPECT_EQ(look.Hair, Engine::EnumKey(Garment::HairCurly)) << "the preferred hair is kept";

    customizer.Shown.clear();
    look.Hat = Engine::EnumKey(HairColor::Red);
    look.UpdateCompatibleHairForHat();
    EXPECT_TRUE(look.Hat.Empty()) << "what is no hat is dropped";
    EXPECT_EQ(customizer.Shown, std::vector<std::string>{"Hair HairCurly"});

    customizer.Shown.clear();
    look.Apply();
    EXPECT_EQ(customizer.Shown.size(), 1u + 6u + 1u + 3u);
}

TEST_F(Catalogue, RandomLooksComeFromTheRightShelves) {
    StudentData look;
    for (int i = 0; i < 50; ++i) {
        look.Gender = i % 2 ? Gender::Boy : Gender::Girl;
        look.RandomizeLooks();
        look.RandomizeOutfits();
        look.RandomizeHat();
        auto suit = OutfitData::SuitOf(look.Gender);
        for (auto slot : {OutfitSlot::Hair, OutfitSlot::Top, OutfitSlot::Bottom, OutfitSlot::Shoes}) {
            // One garment may stand on a shelf of each suit.
            bool fits = false;
            for (const auto& entry : OutfitData::All())
                fits = fits || (entry.Object == look.GetOutfit(slot) && entry.Slot == slot &&
                                (entry.Suit == suit || entry.Suit == OutfitSuit::Both));
            EXPECT_TRUE(fits) << look.GetOutfit(slot).ToString();
        }
        if (!look.Hat.Empty())
            EXPECT_EQ(OutfitData::GetDataByKey(look.Hat)->Slot, OutfitSlot::Hat);
        EXPECT_GE(look.SkinValue, 0.0f);
        EXPECT_LE(look.SkinValue, 1.0f);
    }
    look.Gender = Gender::Boy;
    look.DefaultLooks();
    look.DefaultOutfits();
    EXPECT_EQ(look.Hair, Engine::EnumKey(Garment::HairShort));
    EXPECT_EQ(look.Shoes, Engine::EnumKey(Garment::BoyTrainers));
    EXPECT_EQ(look.HairColor, HairColor::Black);
}
