/*
 * Builds small song stores in memory and checks how the legacy song tables read, write and search
 * them. A store holds a chunk count and its chunks, then a song count and each song's parameter
 * lists; Data::Load turns those bytes into ChunkMaster and Parameters, and Data::Save turns the
 * tables back into bytes. Both tables are static, so the fixture empties them after each test. The
 * failure cases load a good store before each bad one, to show that a failed Load changes neither
 * table.
 */
#include "activities/songs/legacy/SongsData.h"

#include "SongsStoreFile.h"

#include "engine/core/BinaryRecord.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using Client::Activities::Songs::Legacy::Data;
using Client::Activities::Songs::Legacy::LegacySongSerializableChunk;

namespace {

using Items = LegacySongSerializableChunk::Items;
using Client::Activities::Songs::Testing::StoreFile;

constexpr const char* CatsGuid = "0f8e6a52-3b2d-4c8e-9a41-6d7c5b3e2a10";

// The chunk items are raw texts such as "3 cats", while the song lists already hold identifiers
// such as "N3Cats"; the two agree once loading has converted the chunk items. The second GUID is
// in braces and upper case to exercise the parser.
std::string TwoChunkStore() {
    StoreFile file;
    file.Out.Int32(2);
    file.Chunk(1, CatsGuid, "Animals", "Animal", {"3 cats", "ice cream", "*", "dog", "", "Cow"}, "Colour",
               {"red", "", "", "", "", ""});
    file.Chunk(2, "{9B1F3E22-7A55-4F0B-8E6C-1D2A3B4C5D6E}", "Hello", "Name",
               {"Ben", "Sam", "*", "*", "May", "Ann"});
    file.Out.Int32(2);
    file.Song("Animals", {{"Animal", {"N3Cats", "IceCream", "Dog", "Cow"}}, {"Colour", {"Red"}}});
    file.Song("Hello", {{"Name", {"Ben", "Sam", "May", "Ann", "Kim", "Tom"}}});
    return file.Bytes();
}

class SongsDataTest : public ::testing::Test {
protected:
    void TearDown() override { Data::Clear(); }
};

} // namespace

TEST_F(SongsDataTest, ReadsChunksWithTheirItemsAsIdentifiersAndTheParameterLists) {
    Data::Load(TwoChunkStore());
    ASSERT_EQ(Data::ChunkMaster().size(), 2u);
    const auto& cats = Data::ChunkMaster()[0];
    EXPECT_EQ(cats.ID, 1);
    EXPECT_EQ(cats.Guid.ToString(), CatsGuid);
    EXPECT_EQ(cats.Song, "Animals");
    EXPECT_EQ(cats.Item1, (Items{"N3Cats", "IceCream", "*", "Dog", "", "Cow"}));
    EXPECT_EQ(cats.Param2, "Colour");
    EXPECT_EQ(cats.Item2[0], "Red");
    EXPECT_EQ(cats.Param3, "");
    // Any usual form of a GUID is read.
    auto hello = Engine::Guid::Parse("9b1f3e22-7a55-4f0b-8e6c-1d2a3b4c5d6e");
    ASSERT_NE(Data::GetSongData(*hello), nullptr);
    EXPECT_EQ(Data::GetSongData(*hello)->Song, "Hello");
    EXPECT_EQ(Data::GetSongData(Engine::Guid::New()), nullptr);

    // IDs count from 1 within the song's parameter list, not within the chunk's six slots: "Cow"
    // sits at index 5 in the chunk but is fourth in the list, so its ID is 4. An unknown item
    // gives 0, while an unknown parameter or song throws.
    EXPECT_EQ(Data::GetParameterItemID("Animals", "Animal", "N3Cats"), 1);
    EXPECT_EQ(Data::GetParameterItemID("Animals", "Animal", "Cow"), 4);
    EXPECT_EQ(Data::GetParameterItemID("Animals", "Animal", "Horse"), 0);
    EXPECT_THROW(Data::GetParameterItemID("Animals", "Size", "Cow"), Engine::InvalidArgumentError);
    EXPECT_THROW(Data::GetParameterItemID("Numbers", "Animal", "Cow"), Engine::InvalidArgumentError);
}

TEST_F(SongsDataTest, WritesWhatItReadsAndLongTextsTakeATwoByteLength) {
    Data::Load(TwoChunkStore());
    auto saved = Data::Save();
    Data::Clear();
    Data::Load(std::string(saved.begin(), saved.end()));
    ASSERT_EQ(Data::ChunkMaster().size(), 2u);
    EXPECT_EQ(Data::ChunkMaster()[1].Guid.ToString(), "9b1f3e22-7a55-4f0b-8e6c-1d2a3b4c5d6e");
    EXPECT_EQ(Data::ChunkMaster()[0].Item1[0], "N3Cats");
    EXPECT_EQ(Data::Parameters().At("Animals").At("Colour"), std::vector<std::string>{"Red"});
    // The bytes can only repeat because converting an identifier again leaves it unchanged:
    // "N3Cats" stays "N3Cats".
    EXPECT_EQ(Data::Save(), saved) << "a second round gives the same bytes";

    Engine::BinaryWriter writer;
    writer.Text(std::string(200, 'a'));
    ASSERT_EQ(writer.Bytes().size(), 202u);
    // The length is written seven bits at a time, lowest first, with the top bit set while more
    // follow. 200 is 1 * 128 + 72, so the bytes are 0x48 + 0x80 = 0xC8 and then 0x01.
    EXPECT_EQ(writer.Bytes()[0], 0xC8);
    EXPECT_EQ(writer.Bytes()[1], 0x01);
}

TEST_F(SongsDataTest, EightZeroBytesEmptyTheTablesAndALaterSongBlockReplacesAnEarlierOne) {
    Data::Load(TwoChunkStore());
    // Eight zero bytes are two 32-bit counts of zero, a valid store with no chunks and no songs.
    Data::Load(std::string(8, '\0'));
    EXPECT_TRUE(Data::ChunkMaster().empty());
    EXPECT_TRUE(Data::Parameters().Empty());

    StoreFile file;
    file.Out.Int32(0);
    file.Out.Int32(2);
    file.Song("Hello", {{"Name", {"Ben"}}, {"Age", {"Four"}}});
    file.Song("Hello", {{"Name", {"Kim", "Tom"}}});
    Data::Load(file.Bytes());
    const auto& hello = Data::Parameters().At("Hello");
    // The two blocks are not merged: "Age" goes with the first block.
    EXPECT_EQ(hello.Size(), 1u);
    EXPECT_EQ(hello.At("Name"), (std::vector<std::string>{"Kim", "Tom"}));
}

TEST_F(SongsDataTest, AFileThatCannotBeReadFailsAndLeavesBothTablesAsTheyWere) {
    std::string good = TwoChunkStore();
    // Swaps the leading chunk count and keeps the records behind it, so the count alone is at
    // fault.
    auto withCount = [&](int32_t count) {
        Engine::BinaryWriter writer;
        writer.Int32(count);
        return std::string(writer.Bytes().begin(), writer.Bytes().end()) + good.substr(4);
    };
    std::string badGuid = good;
    // The replacement has the same length, so the text lengths around it still hold and only the
    // GUID parse can fail.
    badGuid.replace(badGuid.find("0f8e6a52"), 8, "0f8e6a5z");
    // The explicit size of 10 keeps the zero bytes of the literal. After the chunk count come the
    // ID 1 and a text length whose first five bytes all have the top bit set, which asks for a
    // sixth.
    std::string badLength = good.substr(0, 4) + std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\x01", 10);
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Message;
    };
    // For the huge count only the start of the message is expected, because reading runs past the
    // two real chunks and the test does not fix which check stops it.
    const Case cases[] = {
        {"cut short in the second chunk", good.substr(0, good.size() / 2), "cut off"},
        {"cut short in the item lists", good.substr(0, good.size() - 3), "cut off"},
        {"a negative chunk count", withCount(-1), "negative chunk count"},
        {"a count far beyond the records", withCount(0x7fffffff), "The song store"},
        {"a GUID that does not parse", badGuid, "malformed GUID"},
        {"a length of six bytes", badLength, "bad text length"},
    };
    for (const auto& c : cases) {
        Data::Load(good);
        try {
            Data::Load(c.Bytes);
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const Engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Name << ": " << e.what();
        }
        EXPECT_EQ(Data::ChunkMaster().size(), 2u) << c.Name;
        EXPECT_EQ(Data::Parameters().Size(), 2u) << c.Name;
    }
}

TEST_F(SongsDataTest, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
    StoreFile file;
    file.Out.Int32(0);
    file.Out.Int32(1);
    file.Song("Caf\xE9", {{"Name", {"B\xFFn"}}});
    Data::Load(file.Bytes());
    ASSERT_EQ(Data::Parameters().Size(), 1u);
    // 0xE9 and 0xFF do not form valid UTF-8 here, so each becomes U+FFFD, the three bytes EF BF
    // BD.
    EXPECT_EQ(Data::Parameters().begin()->first, "Caf\xEF\xBF\xBD");
    EXPECT_EQ(Data::Parameters().begin()->second.At("Name")[0], "B\xEF\xBF\xBDn");
}

TEST_F(SongsDataTest, ARandomItemIsNeverAnExcludedOne) {
    Data::Load(TwoChunkStore());
    std::vector<std::string> allButKim{"Ben", "Sam", "May", "Ann", "Tom"};
    // The pick is random, so one draw could be "Kim" by luck; twenty in a row show that the
    // exclusions hold.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Data::GetRandomItem("Hello", "Name", allButKim), "Kim");
    allButKim.push_back("Kim");
    try {
        Data::GetRandomItem("Hello", "Name", allButKim);
        ADD_FAILURE() << "every item was excluded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("No items in allowedItems collection"), std::string::npos)
            << e.what();
    }
}

TEST_F(SongsDataTest, ASheetRowBecomesAChunkAndABadGuidIsRefused) {
    LegacySongSerializableChunk::Data row;
    row.ID = 7;
    row.Guid = CatsGuid;
    row.Name = "Farm";
    row.Song = "OldMac";
    row.Params = {"Animal Type", "", ""};
    row.ParamItems[0] = {"guinea pig", "*", "cow", "", "", ""};
    // A sheet row takes the same conversion as a store: "guinea pig" becomes "GuineaPig", and "*"
    // is kept.
    auto chunk = LegacySongSerializableChunk::Create(row);
    EXPECT_EQ(chunk.Item1[0], "GuineaPig");
    EXPECT_EQ(chunk.Item1[1], "*");
    EXPECT_EQ(chunk.Param2, "");
    row.Guid = "farm";
    EXPECT_THROW(LegacySongSerializableChunk::Create(row), Engine::InvalidArgumentError);
}
