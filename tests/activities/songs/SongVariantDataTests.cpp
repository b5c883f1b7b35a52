/*
 * Feeds hand-written sheets, binary mapping data and preference values to the song data readers
 * and checks what they keep, skip or reject. Sheet and MappingsFile build the input in memory, in
 * the column and field order the readers expect. A malformed sheet line fails the whole sheet,
 * whereas a mapping record whose key cannot be resolved is dropped alone and logged. The last
 * tests cover which variant the editor previews and which TrackData fields count towards equality
 * and hash. Log messages and preferences outlive a single call, so the tests clear or set them
 * before relying on them.
 */
#include "activities/songs/SongsEditorController.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongVariantData.h"

#include "framework/general/Log.h"

#include "engine/core/BinaryRecord.h"
#include "engine/core/Errors.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

using namespace Client::Activities::Songs;

namespace {

// Seven fixed columns come first, then blocks of eight: a parameter's name, its type and its six
// items.
const char* Header =
    "Label,Guid,Name,Song,Variant,Verses,Level,P1,T1,I1,I2,I3,I4,I5,I6,P2,T2,J1,J2,J3,J4,J5,J6\n";

std::string Sheet(std::initializer_list<const char*> lines) {
    std::string text = Header;
    for (const char* line : lines)
        text += std::string(line) + "\n";
    return text;
}

// Each column after the first lists the options of one parameter. Row 2 stops before Noun and row
// 3 leaves Number empty, so both short rows and empty cells are covered, along with CRLF line
// ends.
std::string Parameters = "Option,Number,Noun\r\n1,One,Cat | CatPicture\r\n2,Two\r\n,,Dog\r\n";

} // namespace

TEST(SongVariantData, ReadsVariantsWithTheirParametersAndSkipsBlankAndUndefinedLines) {
    auto all = SongVariantData::ParseCSVSheet(
        Sheet({"a,3f1c3b0e-0c0a-4b7e-9d2c-5a3e1d7b8c02,Colours,Numbers,Colours, 4 ,2,Noun,Object,Red|RedCar ,"
               "Blue  |  BlueCar,*|x,d,e,f,Number,Object,One,Two,Three,Four,Five,Six\r",
               ",,,Undefined,,,", "b,,Count,Numbers,Count,3,1,,,,,,,,,Number,Count,1,2,3,4,5,6"}),
        Parameters);
    ASSERT_EQ(all.AllSongVariants.size(), 2u);
    const auto& colours = all.AllSongVariants[0];
    EXPECT_EQ(colours.Song, SongType::Numbers);
    EXPECT_EQ(colours.NumVerses, 4);
    EXPECT_EQ(colours.LearningLevel, 2);
    ASSERT_EQ(colours.Parameters.size(), 2u);
    const auto& noun = colours.Parameters[0];
    EXPECT_EQ(noun.Items[0], "Red");
    // Spaces are trimmed around the bar but not at the end of the cell: "Red|RedCar " keeps its
    // last space, while "Blue  |  BlueCar" loses those on both sides of the bar.
    EXPECT_EQ(noun.AssetKeys[0], "RedCar ");
    EXPECT_EQ(noun.Items[1], "Blue");
    EXPECT_EQ(noun.AssetKeys[1], "BlueCar");
    EXPECT_EQ(noun.Items[2], "*|x") << "a random cell stays whole";
    // A cell without a bar serves as both item and asset key.
    EXPECT_EQ(noun.AssetKeys[3], "d");
    EXPECT_EQ(colours.Parameters[1].Items[5], "Six") << "the carriage return is gone";
    // Two parameters of one type join per slot; each slot has one name per type.
    EXPECT_EQ(colours.GetObjectItemsForParameters()[0], std::vector<std::string>{"Red_One"});
    const auto& count = all.AllSongVariants[1];
    EXPECT_TRUE(count.ChunkGuid.IsEmpty());
    // The first block of this line is eight empty cells, so Number, written in the second block,
    // becomes parameter 0. A parameter's index is therefore not its block's position in the sheet.
    ASSERT_EQ(count.Parameters.size(), 1u) << "a block without a name is skipped";
    EXPECT_EQ(count.Parameters[0].Name, "Number");

    ASSERT_EQ(all.FMODParameterInfo.size(), 2u);
    EXPECT_EQ(all.FMODParameterInfo[1].FMODParameterName, "Noun");
    const auto& nouns = all.FMODParameterInfo[1].FMODOptions;
    // Empty cells close up: Cat is in row 1, row 2 has no Noun and Dog is in row 3, yet Dog is
    // option 1 of the list, not 2.
    ASSERT_EQ(nouns.size(), 2u);
    EXPECT_EQ(nouns[0].A, "Cat");
    EXPECT_EQ(nouns[0].B, "CatPicture");
    EXPECT_EQ(nouns[1].A, "Dog");
    EXPECT_EQ(all.FMODParameterInfo[0].FMODOptions.size(), 2u);
}

TEST(SongVariantData, AMalformedLineFailsTheWholeSheetNamingIt) {
    struct Case {
        const char* Line;
        const char* Message;
    };
    // The first line has six of the seven fixed fields; the fourth names a parameter and its type
    // but gives three of the six items.
    const Case cases[] = {
        {"a,,Short,Numbers,x,4", "fields"},
        {"a,,Bad,Numbers,x,four,1", "verse count"},
        {"a,,Bad,Numbers,x,5,1", "at most 4 verses"},
        {"a,,Bad,Numbers,x,4,1,Noun,Object,a,b,c", "cut short"},
        {"a,,Bad,Sing,x,4,1", "no song"},
        {"a,not-a-guid,Bad,Numbers,x,4,1", "no GUID"},
    };
    for (const auto& c : cases) {
        try {
            SongVariantData::ParseCSVSheet(Sheet({"ok,,Fine,Numbers,x,4,1", c.Line}), "");
            ADD_FAILURE() << c.Line;
        } catch (const Engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(SongVariantData::ParseCSVSheet(Header, "P,A\n1,x,y\n"), Engine::InvalidOperationError)
        << "a cell beyond the header's parameters";
    EXPECT_THROW(SongVariantData::Parameter("p", "t", {"a", "b"}), std::exception);
}

namespace {

// Writes the fields in the order the reader takes them: the number of entries, then each entry's
// name twice, its record count and its records, then the tags and the song. A record is four
// texts: tag, enumeration name, member name and asset type. The given records all go to Cat; Dog
// gets none, to cover an empty entry.
std::string MappingsFile(const std::vector<std::array<std::string, 4>>& records, std::string_view song) {
    Engine::BinaryWriter out;
    out.Int32(2);
    out.Text("Cat");
    out.Text("Cat");
    out.Int32(static_cast<int32_t>(records.size()));
    for (const auto& record : records)
        for (const auto& field : record)
            out.Text(field);
    out.Text("Dog");
    out.Text("Dog");
    out.Int32(0);
    out.Int32(2);
    out.Text("Prop");
    out.Text("Hat");
    out.Text(song);
    out.Text("bytes after the song are not read");
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

} // namespace

TEST(SongItemMappings, ReadsEachItemsAssetsAndDropsOnlyTheRecordsThatNoLongerResolve) {
    // Registers SongType so that the records naming it as text can find it.
    Engine::EnumType::Of<SongType>();
    // The error count below scans the whole log, so messages left by earlier tests must go first.
    Tech::General::Log::Messages().clear();
    auto mappings = SongVocabItemMappings::LoadFromStream(
        MappingsFile({{"Prop", "null", "null", "null"},
                      {"Kid", "Client.Activities.Songs.SongType", "numbers", "Engine.TextAsset"},
                      {"Gone", "Client.Activities.Songs.SongType", "Opera", "Engine.SceneObject"},
                      {"Lost", "Client.Activities.Songs.NoSuchKeys", "Cat", "Engine.SceneObject"},
                      {"Clip", "null", "null", "Engine.Nothing"},
                      {"Shown", "null", "null", "Engine.SceneObject"}},
                     "Numbers"));
    EXPECT_EQ(mappings.Song, SongType::Numbers);
    EXPECT_EQ(mappings.AllTags, (std::vector<std::string>{"Prop", "Hat"}));
    ASSERT_EQ(mappings.Mappings.Size(), 2u);
    const auto& cat = mappings.Mappings.At("Cat").ItemMappings;
    // Six records go in and four stay. Gone names a missing member and Lost a missing enumeration,
    // so both are dropped and later records move up: Clip is at index 2 and Shown at 3. Clip stays
    // although its asset type is unknown; it merely has no ItemType.
    ASSERT_EQ(cat.size(), 4u);
    EXPECT_FALSE(cat[0].ItemAssetKey);
    EXPECT_FALSE(cat[0].ItemType);
    ASSERT_TRUE(cat[1].ItemAssetKey) << "member names ignore letter case";
    EXPECT_EQ(cat[1].ItemAssetKey->ToString(), "Numbers");
    EXPECT_EQ(cat[1].ItemType, SongItemType::TextAsset);
    EXPECT_FALSE(cat[2].ItemType) << "an unknown type";
    EXPECT_EQ(cat[3].Tag, "Shown");
    EXPECT_EQ(cat[3].ItemType, SongItemType::SceneObject);
    EXPECT_TRUE(mappings.Mappings.At("Dog").ItemMappings.empty());
    int errors = 0;
    for (const auto& message : Tech::General::Log::Messages())
        errors +=
            message.find("Failed to find ItemKey with name: Opera") != std::string::npos ||
            message.find("Failed to find Item Enum Type with name: Client.Activities.Songs.NoSuchKeys") !=
                std::string::npos;
    EXPECT_EQ(errors, 2);

    // An unknown member in a record costs only that record, but an unknown song fails the whole
    // load.
    EXPECT_THROW(SongVocabItemMappings::LoadFromStream(MappingsFile({}, "Opera")),
                 Engine::InvalidOperationError);
    std::string file = MappingsFile({}, "Numbers");
    // The first 20 bytes end before the song, so the reader runs out of data.
    EXPECT_THROW(SongVocabItemMappings::LoadFromStream(file.substr(0, 20)), Engine::Error);
}

TEST(SongsEditor, PreviewsTheChunkItsPreferenceNamesElseTheSheetsFirst) {
    const auto all =
        SongVariantData::ParseCSVSheet(Sheet({"a,3f1c3b0e-0c0a-4b7e-9d2c-5a3e1d7b8c02,Colours,Numbers,"
                                              "Colours,4,2,,,,,,,,,Number,Count,1,2,3,4,5,6",
                                              "b,5a0d2c4e-1b3f-4c6a-8e9d-7f1a2b3c4d5e,Count,Numbers,Count,3,"
                                              "1,,,,,,,,,Number,Count,1,2,3,4,5,6"}),
                                       Parameters);
    ASSERT_EQ(all.AllSongVariants.size(), 2u);
    using Client::Activities::Songs::SongsEditorController;
    const std::string key(SongsEditorController::PreviewChunkPrefKey);
    Engine::Preferences::SetString(key, "");
    EXPECT_EQ(SongsEditorController::ChooseVariant(all).Name, "Colours") << "no preference: the first";
    Engine::Preferences::SetString(key, "5a0d2c4e-1b3f-4c6a-8e9d-7f1a2b3c4d5e");
    EXPECT_EQ(SongsEditorController::ChooseVariant(all).Name, "Count");
    // The first value is no GUID; the second is a valid one that no variant carries. Both throw
    // instead of falling back to the first variant, which happens only when the preference is
    // empty.
    for (const char* wrong : {"not a guid", "00000000-1111-2222-3333-444444444444"}) {
        Engine::Preferences::SetString(key, wrong);
        EXPECT_THROW(SongsEditorController::ChooseVariant(all), Engine::InvalidOperationError) << wrong;
    }
    // Clears the wrong GUID left by the loop, so that the throw below comes from the empty sheet
    // and not from the preference.
    Engine::Preferences::SetString(key, "");
    EXPECT_THROW(SongsEditorController::ChooseVariant({}), Engine::InvalidOperationError);
}

TEST(SongTracks, EntriesAreEqualByTrackTagAndModeAndThenByWhatTheirModeFollows) {
    TrackData base{.Track = "Arm", .ItemTag = "Noun", .Mode = TrackMode::ObjectReplacement};
    TrackData other = base;
    other.DynamicItemIndex = 3;
    EXPECT_TRUE(base.Equals(other)) << "an object replacement's item index is not compared";
    EXPECT_EQ(base.GetHashCode(), other.GetHashCode());
    other.ItemTag = "Verb";
    EXPECT_FALSE(base.Equals(other));
    TrackData dance{.Track = "Arm",
                    .ItemTag = "Noun",
                    .Mode = TrackMode::DynamicAnimation,
                    .TimelineClipNames = {"a", "b"}};
    TrackData danceAgain = dance;
    EXPECT_TRUE(dance.Equals(danceAgain));
    danceAgain.TimelineClipNames = {"b", "a"};
    EXPECT_FALSE(dance.Equals(danceAgain)) << "the names in order";
    EXPECT_FALSE(base.Equals(dance)) << "another mode";
    GuidList one;
    one.Add(*Engine::Guid::Parse("3f1c3b0e-0c0a-4b7e-9d2c-5a3e1d7b8c02"));
    TrackData set{.Track = "Set", .ItemTag = "", .Mode = TrackMode::ChunkObject, .ChunkGuids = {one}};
    TrackData setAgain = set;
    EXPECT_TRUE(set.Equals(setAgain));
    // Still one list, but an empty one, so comparing only the number of lists would miss the
    // difference.
    setAgain.ChunkGuids = {GuidList()};
    EXPECT_FALSE(set.Equals(setAgain));
    // Keeps the low 32 bits of the hash, so the sum below wraps as unsigned arithmetic, where
    // signed overflow would be undefined. The text hashes are computed here because std::hash
    // gives different values in different standard libraries.
    const auto hash = [](const std::string& text) {
        return static_cast<uint32_t>(std::hash<std::string>{}(text));
    };
    EXPECT_EQ(static_cast<uint32_t>(base.GetHashCode()), hash("Arm") * 8u + hash("Noun") + 832u);
}
