#include "activities/songs/legacy/SongsData.h"
#include "activities/songs/legacy/SongsDocument.h"
#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongVariantData.h"

#include "audio/BankEventsRegistry.h"

#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"

#include "SoundKeys.h"
#include "assets/Activities.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace Client::Activities::Songs;
using Legacy::Data;
using Legacy::SongsDocuments;

namespace {

std::string ReadFile(const std::string& path);

std::string Baked(const std::string& path) {
    return ReadFile(std::string(WF_TEST_ASSETS) + "/Assets/InternalAssets/" + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string WithoutDigits(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

class SongsContentTest : public ::testing::Test {
protected:
    void TearDown() override {
        Data::Clear();
        SongsDocuments::Clear();
    }
};

} // namespace

/// The store, the songs sheet, the parameter sheet and the show documents are authored apart and
/// meet only by GUIDs and names: every variant the picker offers must be found everywhere else.
TEST_F(SongsContentTest, EveryVariantOfTheStoreIsInTheSongsSheetAndEveryShowHasWhatItNeeds) {
    Data::Load(Baked("Activities/Songs/SongsData.bytes"));
    auto all = SongVariantData::ParseCSVSheet(Baked("Activities/SongsNew/Data/SongsData.csv"),
                                              Baked("Activities/SongsNew/Data/FMODParameterData.csv"));
    Client::FMOD::RegisterSoundCatalogue();
    SongsDocuments::Load(Baked("Activities/Songs/SongsDocuments.json"));

    ASSERT_FALSE(Data::ChunkMaster().empty());
    EXPECT_EQ(Data::ChunkMaster().size(), all.AllSongVariants.size());
    std::map<std::string, int> variantsOfSong;
    for (const auto& chunk : Data::ChunkMaster()) {
        auto variant = std::find_if(all.AllSongVariants.begin(), all.AllSongVariants.end(),
                                    [&](const SongVariantData& v) { return v.ChunkGuid == chunk.Guid; });
        ASSERT_NE(variant, all.AllSongVariants.end()) << chunk.Name << " is not in the songs sheet";
        std::string song = Lower(WithoutDigits(chunk.Song));
        EXPECT_TRUE(Lower(Engine::EnumName(variant->Song)).starts_with(song))
            << chunk.Name << ": the store sings " << chunk.Song << ", the sheet "
            << Engine::EnumName(variant->Song);
        ++variantsOfSong[song];
        // The older shows read the store; a scripted one has its document, Hello is built in.
        if (variant->Song == SongType::OldMacdonald)
            EXPECT_TRUE(SongsDocuments::Contains(chunk.Song)) << chunk.Song << " has no show document";
        // The sheet sings the store's items, and the parameter sheet knows every one of them.
        size_t used = 0;
        for (int p = 0; p < Legacy::LegacySongSerializableChunk::NumParams; ++p) {
            if (chunk.Param(p).empty())
                continue;
            ASSERT_LT(used, variant->Parameters.size()) << chunk.Name << " has no " << chunk.Param(p);
            const auto& parameter = variant->Parameters[used++];
            EXPECT_EQ(parameter.Name, chunk.Param(p)) << chunk.Name;
            for (size_t i = 0; i < 6; ++i) {
                if (chunk.ItemsOf(p)[i] == "*")
                    continue;
                EXPECT_EQ(Tech::General::AssetHelper::SanitizeMemberName(parameter.Items[i]),
                          chunk.ItemsOf(p)[i])
                    << chunk.Name << " " << parameter.Name << " slot " << i;
            }
        }
        EXPECT_EQ(used, variant->Parameters.size()) << chunk.Name;
        for (const auto& p : variant->Parameters) {
            auto info =
                std::find_if(all.FMODParameterInfo.begin(), all.FMODParameterInfo.end(),
                             [&](const FMODParameterInfo& f) { return f.FMODParameterName == p.Name; });
            ASSERT_NE(info, all.FMODParameterInfo.end()) << chunk.Name << ": no options for " << p.Name;
            for (const auto& item : p.Items) {
                if (item.starts_with("*"))
                    continue;
                EXPECT_TRUE(std::any_of(info->FMODOptions.begin(), info->FMODOptions.end(),
                                        [&](const auto& option) { return option.A == item; }))
                    << chunk.Name << ": " << item << " is no option of " << p.Name;
            }
        }
    }
    // The picker lays five variations of one song out as three and two.
    EXPECT_EQ(variantsOfSong["numbers"], 5);
    for (const auto& name : SongsDocuments::DocumentNames())
        EXPECT_TRUE(SongsDocuments::GetByName(name)->Song) << name << " names no song of the catalogue";
}

/// The hello show sets each answer's parameter to its place in the store's list, and the song's
/// sound sings the option at that place of the parameter sheet: place for place, both lists must
/// name the same answers, or a kid who is five is sung as four.
TEST_F(SongsContentTest, TheStoreAndTheParameterSheetNumberTheHelloAnswersAlike) {
    Data::Load(Baked("Activities/Songs/SongsData.bytes"));
    auto all = SongVariantData::ParseCSVSheet(Baked("Activities/SongsNew/Data/SongsData.csv"),
                                              Baked("Activities/SongsNew/Data/FMODParameterData.csv"));
    const auto* hello = Data::Parameters().Find("Hello");
    ASSERT_TRUE(hello);
    std::vector<std::string> asked;
    for (const auto& [param, items] : *hello) {
        auto info = std::find_if(all.FMODParameterInfo.begin(), all.FMODParameterInfo.end(),
                                 [&](const FMODParameterInfo& f) { return f.FMODParameterName == param; });
        ASSERT_NE(info, all.FMODParameterInfo.end()) << "the parameter sheet has no " << param;
        std::vector<std::string> options;
        for (const auto& option : info->FMODOptions)
            options.push_back(option.A);
        EXPECT_EQ(options, items) << param;
        asked.push_back(param);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Name", "Age", "Emotion"}));
    // Some variant asks all three, so that a verse sings its second and third lines.
    EXPECT_TRUE(std::any_of(Data::ChunkMaster().begin(), Data::ChunkMaster().end(), [](const auto& chunk) {
        return chunk.Song == "Hello" && !chunk.Param2.empty() && !chunk.Param3.empty();
    }));
}

/// A lesson's song names its variant by the chunk's GUID.
TEST_F(SongsContentTest, EverySongOfTheBuiltInCurriculumIsAVariantOfTheStore) {
    Data::Load(Baked("Activities/Songs/SongsData.bytes"));
    auto sources =
        nlohmann::json::parse(ReadFile(std::string(WF_TEST_ASSETS) + "/Curriculum/datasources.json"));
    int songs = 0;
    for (const auto& source : sources) {
        if (!source.contains("SongID"))
            continue;
        ++songs;
        auto guid = Engine::Guid::Parse(source["SongID"].get<std::string>());
        ASSERT_TRUE(guid) << source.dump();
        EXPECT_NE(Data::GetSongData(*guid), nullptr) << source["Name"] << " is no variant of the song store";
    }
    EXPECT_GT(songs, 0);
}

/// A baked song meets its scene, its timeline, its sound event and its item mappings only by
/// names: each variant has its scene with the fixed hierarchy, the timeline has its interaction
/// check after its start, the event its markers and parameters, and every item the variant may
/// sing has something to show in its verse.
TEST_F(SongsContentTest, EveryBakedVariantHasItsSceneItsMarkersAndItsItems) {
    auto all = SongVariantData::ParseCSVSheet(Baked("Activities/SongsNew/Data/SongsData.csv"),
                                              Baked("Activities/SongsNew/Data/FMODParameterData.csv"));
    Client::FMOD::RegisterSoundCatalogue();
    Client::FMOD::Generated::BankEvents::RegisterBankEvents();
    // The mappings name the enumeration of the song's items, as start-up registers it.
    Engine::EnumType::Of<Client::Assets::Activities::SongsNew::Numbers::Items>();
    int baked = 0;
    for (const auto& variant : all.AllSongVariants) {
        if (variant.Song < SongType::Numbers)
            continue;
        ++baked;
        const std::string song = Engine::EnumName(variant.Song);
        auto scene = nlohmann::json::parse(
            Baked("Activities/SongsNew/" + song + "/BakedVariants/" + variant.Variant + ".scene"));
        const nlohmann::json* root = nullptr;
        for (const auto& r : scene.at("Roots"))
            if (r.at("Name") == "Songs_Root")
                root = &r;
        ASSERT_TRUE(root) << variant.Variant << " has no Songs_Root";
        bool director = false, cameras = false;
        for (const auto& child : root->at("Children")) {
            director |= child.at("Name") == "Song Director";
            cameras |= child.at("Name") == "CameraContainer";
        }
        EXPECT_TRUE(director && cameras) << variant.Variant;
        auto markers = Client::FMOD::Generated::BankEvents::BankEventsRegistry::MarkerNames(
            "Client.FMOD.Generated.BankEvents.FMODBanks+" + song + "_Bank+" + song + "+Markers");
        ASSERT_TRUE(markers) << song;
        for (const char* marker : {"Marker_Interaction", "Marker_RunThrough"})
            EXPECT_NE(std::find(markers->begin(), markers->end(), marker), markers->end()) << song << marker;
        auto mappings = SongVocabItemMappings::LoadFromStream(
            Baked("Activities/SongsNew/" + song + "/Data/SongItemMappings.bytes"));
        EXPECT_EQ(mappings.Song, variant.Song);
        auto info = all.FMODParameterInfo;
        for (const auto& parameter : variant.Parameters) {
            auto options = std::find_if(info.begin(), info.end(), [&](const FMODParameterInfo& f) {
                return f.FMODParameterName == parameter.Name;
            });
            ASSERT_NE(options, info.end());
            // A random item may become any option, so every option needs its objects.
            for (const auto& option : options->FMODOptions) {
                const auto* item = mappings.Mappings.Find(option.A);
                ASSERT_TRUE(item) << song << ": " << option.A << " has no mapping";
                ASSERT_FALSE(item->ItemMappings.empty()) << option.A;
                for (const auto& mapping : item->ItemMappings)
                    EXPECT_TRUE(mapping.ItemAssetKey && mapping.ItemType) << option.A << " " << mapping.Tag;
            }
        }
    }
    EXPECT_GT(baked, 0);
    auto timeline = nlohmann::json::parse(Baked("Activities/SongsNew/Numbers/Timeline/Numbers.playable"));
    bool interaction = false;
    for (const auto& track : timeline.at("Tracks"))
        if (track.at("Type") == "songflow")
            for (const auto& clip : track.at("Clips"))
                if (clip.value("MarkerName", "") == "Interaction")
                    interaction = clip.value("start", 0.0) > 0;
    EXPECT_TRUE(interaction) << "the counting song's timeline has no interaction check after its start";
}

/// The kid of the hello song answers with the prop named by its answer: every answer of the
/// show's lists has its prop.
TEST(SongsContent, TheHelloKidHasAPropForEveryAnswerItGives) {
    namespace Props = Client::Assets::Activities::Songs_::Hello::Physicals;
    auto members = [](const Engine::EnumType& type) {
        std::vector<std::string> names;
        for (const auto& member : type.Members())
            names.push_back(member.Name);
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(
        members(Engine::EnumType::Of<Props::AgeProps>()),
        (Names{"Eight", "Eleven", "Five", "Four", "Nine", "One", "Seven", "Six", "Ten", "Three", "Two"}));
    EXPECT_EQ(members(Engine::EnumType::Of<Props::FruitProps>()),
              (Names{"Apple", "Banana", "Grape", "Lime", "Mango", "Orange", "Pineapple", "Watermelon"}));
    EXPECT_EQ(members(Engine::EnumType::Of<Props::EmotionProps>()),
              (Names{"Angry", "Fine", "Happy", "Sad", "Tired"}));
    EXPECT_EQ(members(Engine::EnumType::Of<Props::ActionProps>()),
              (Names{"Drinking", "Eating", "EatingProp", "Flying", "Jump", "Jumping", "Listen", "LookAtThis",
                     "LookAtThisProp", "Sing", "SingProp", "Singing", "SingingProp", "SitDown", "Sleeping",
                     "StandUp"}));
    EXPECT_EQ(members(Engine::EnumType::Of<Props::DescriptionProps>()),
              (Names{"Big", "Old", "OldProp1", "OldProp2", "Short", "ShortProp1", "ShortProp2", "Small",
                     "Tall", "TallProp1", "TallProp2", "Young", "YoungProp", "YoungProp2"}));
}
