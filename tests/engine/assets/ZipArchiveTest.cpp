/*
 * Builds small zip archives in memory and checks that opening, reading and unpacking them stays
 * within given bounds and inside the target folder. The bounds tests pass limits to the
 * constructor, one of them with headers altered to claim a false size. The unpacking tests place
 * symbolic links in or at the target folder and then look at a sibling folder to see that nothing
 * arrived there.
 */
#include "engine/assets/ZipArchive.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using Engine::ZipArchive;
namespace fs = std::filesystem;

// Reads the whole file. One that cannot be opened gives an empty string, so a missing file shows
// up as a failed comparison.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Writes a 32-bit little-endian value into a zip record.
void Put32(std::string& bytes, size_t at, uint32_t value) {
    // The lowest byte goes first: 100 is written as 0x64, 0, 0, 0. The four bytes from at onwards
    // must exist, since the index is not checked.
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xff);
}

/// The archive as it would be if its headers claimed that each entry unpacks to `size` bytes,
/// as an archive made to exhaust a reader does.
std::string ClaimingSize(std::string bytes, uint32_t size) {
    // A zip states the unpacked size twice: 24 bytes into the central directory record and 22
    // bytes into the local header. Both are changed so that they agree with each other.
    for (size_t at = 0; (at = bytes.find("PK\x01\x02", at)) != std::string::npos; at += 4)
        Put32(bytes, at + 24, size);
    for (size_t at = 0; (at = bytes.find("PK\x03\x04", at)) != std::string::npos; at += 4)
        Put32(bytes, at + 22, size);
    return bytes;
}

// Keeps the target folder and a folder that must stay untouched side by side under one temporary
// root.
class UnpackFolder : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the name it chose into it.
        char pattern[] = "/tmp/wf-zip-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Root = pattern;
        Inside = Root / "unpack";
        Outside = Root / "elsewhere";
        fs::create_directories(Inside);
        fs::create_directories(Outside);
    }
    void TearDown() override { fs::remove_all(Root); }

    fs::path Root, Inside, Outside;
};

TEST(ZipBounds, AnArchiveBeyondItsBoundsIsRefusedBeforeItsBytesAreHeld) {
    const std::string zeros(1 << 20, '\0');
    struct Case {
        const char* Why;
        std::string Archive;
        ZipArchive::Limits Limits;
        const char* Message;
    };
    // The limits are the number of entries, the size of one entry and the size of all together.
    // Each row breaks a single one: in the last, both entries fit the 1 MiB bound exactly, but
    // their 2 MiB exceed the 1.5 MiB total.
    const Case cases[] = {
        {"too many entries",
         ZipArchive::Build({{"a", "1"}, {"b", "2"}, {"c", "3"}}),
         {2, 1 << 20, 1 << 20},
         "entries"},
        {"one entry too large", ZipArchive::Build({{"big.json", zeros}}), {10, 1 << 19, 1 << 22}, "big.json"},
        {"too much in all",
         ZipArchive::Build({{"a.json", zeros}, {"b.json", zeros}}),
         {10, 1 << 20, 3 << 19},
         "more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        try {
            ZipArchive archive(c.Archive, c.Limits);
            ADD_FAILURE() << "opened";
        } catch (const Engine::Error& e) {
            EXPECT_NE(std::strstr(e.what(), c.Message), nullptr) << e.what();
        }
    }
    // The bounds are inclusive: one entry of exactly 1 MiB passes limits of one entry and 1 MiB.
    EXPECT_NO_THROW(ZipArchive(ZipArchive::Build({{"a.json", zeros}}), {1, 1 << 20, 1 << 20}))
        << "exactly at the bounds";
}

TEST(ZipBounds, AnEntryThatUnpacksToMoreThanItClaimsStopsAtTheBound) {
    // A megabyte of zeros compresses to a kilobyte; the headers claim a hundred bytes.
    const std::string archive =
        ClaimingSize(ZipArchive::Build({{"bomb.json", std::string(1 << 20, '\0')}}), 100);
    // The claimed 100 bytes fit the 4096-byte bound, so checking the headers alone would let this
    // archive through. The bound has to hold against what really unpacks, which is 1,048,576
    // bytes.
    ZipArchive::Limits limits{10, 4096, 1 << 20};
    try {
        ZipArchive opened(archive, limits);
        ASSERT_EQ(opened.Entries().size(), 1u);
        EXPECT_LE(opened.Entries()[0].Size, 4096u);
        std::string content = opened.Read(0);
        EXPECT_LE(content.size(), 4096u) << "more than the bound was read";
    } catch (const Engine::Error&) {
        SUCCEED(); // refused at open or at read: either way not unpacked
    }
}

TEST_F(UnpackFolder, NothingIsWrittenThroughALinkPlantedInTheFolder) {
    fs::create_directory_symlink(Outside, Inside / "sub");
    const std::string archive = ZipArchive::Build({{"first.json", "1"}, {"sub/escaped.json", "x"}});
    // Entries are unpacked in order, so first.json is already written when the second entry meets
    // the link.
    EXPECT_THROW(ZipArchive(archive).ExtractTo(Inside), Engine::Error);
    EXPECT_FALSE(fs::exists(Outside / "escaped.json"));
    EXPECT_EQ(Slurp(Inside / "first.json"), "1") << "the entries before it stay";

    // A deeper link, reached through a real folder.
    fs::create_directories(Inside / "a");
    fs::create_directory_symlink(Outside, Inside / "a" / "b");
    // Here the first folder on the way is real and the second is the link, so checking just the
    // first or last part of the path would miss it.
    EXPECT_THROW(ZipArchive(ZipArchive::Build({{"a/b/c/deep.json", "x"}})).ExtractTo(Inside), Engine::Error);
    EXPECT_FALSE(fs::exists(Outside / "c"));

    // A folder entry through the link.
    EXPECT_THROW(ZipArchive(ZipArchive::Build({{"sub/made/", ""}})).ExtractTo(Inside), Engine::Error);
    EXPECT_FALSE(fs::exists(Outside / "made"));
}

TEST_F(UnpackFolder, ALinkWhereAFileGoesIsReplacedNotFollowed) {
    std::ofstream(Outside / "keep.json") << "precious";
    // Opening data.json for writing in the usual way would follow this link and overwrite
    // keep.json. The link itself has to be removed first.
    fs::create_symlink(Outside / "keep.json", Inside / "data.json");
    ZipArchive(ZipArchive::Build({{"data.json", "new"}})).ExtractTo(Inside);
    EXPECT_EQ(Slurp(Outside / "keep.json"), "precious");
    EXPECT_FALSE(fs::is_symlink(Inside / "data.json"));
    EXPECT_EQ(Slurp(Inside / "data.json"), "new");
}

TEST_F(UnpackFolder, AFolderThatIsItselfALinkIsRefused) {
    fs::create_directory_symlink(Outside, Root / "linked");
    // No entry is at fault here; the target folder given by the caller is the link.
    EXPECT_THROW(ZipArchive(ZipArchive::Build({{"x.json", "x"}})).ExtractTo(Root / "linked"), Engine::Error);
    EXPECT_FALSE(fs::exists(Outside / "x.json"));
}

} // namespace
