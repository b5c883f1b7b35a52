#include "StartupFixture.h"
#include "support/stand-in/StalledPort.h"

#include <algorithm>

#include "app/startup/LiveCurriculum.h"

#include "teacher/curriculum/CollectionManager.h"

#include "services/net/Digest.h"

#include "framework/general/Log.h"

#include "engine/assets/ZipArchive.h"

namespace {

using Client::CurriculumData::LiveCurriculum;
using Client::Teacher::Collection;
using Client::Teacher::CollectionManager;
using namespace Wrenfold::Testing;

/// A package holding the words collection: an empty collection loads as a good one.
std::string WordsPackage(std::vector<std::pair<std::string, std::string>> extra = {}) {
    std::vector<std::pair<std::string, std::string>> files{
        {CollectionManager::FileName(Client::Assets::Curriculum::WordCollection), "[]"}};
    files.insert(files.end(), extra.begin(), extra.end());
    return Engine::ZipArchive::Build(files);
}

std::string Versions(const std::string& filename, const std::string& build = "wrenfold-1.0") {
    return R"({"versions": [{"appVersion": "other", "filename": "no.zip"}, {"AppVersion": ")" + build +
           R"(", "Filename": ")" + filename + R"("}]})";
}

/// The versions file with the package's size and digest, as a publisher gives them.
std::string VersionsChecking(const std::string& filename, const std::string& bytes, bool withSize = true) {
    return R"({"Versions": [{"appVersion": "wrenfold-1.0", "filename": ")" + filename + R"(", )" +
           (withSize ? R"("size": )" + std::to_string(bytes.size()) + ", " : std::string()) +
           R"("SHA256": ")" + Tech::Fernwick::Digest::Sha256Hex(bytes) + R"("}]})";
}

bool Logged(const std::string& text) {
    const auto& messages = Tech::General::Log::Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

class LiveCurriculumTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // The built-in collections, when the live one fails.
        CollectionManager::SetPackagedSource([this](Client::Assets::Curriculum) {
            ++BuiltInLoads;
            return std::string("[]");
        });
    }

    /// One entry into the edition, as the enter sequence runs it.
    void Enter() {
        CollectionManager::Unload();
        auto live = Engine::New<LiveCurriculum>();
        ASSERT_TRUE(RunRoutine([live] {
            return live->DownloadAndInitializeLiveCurriculumData(Collection::Words, std::nullopt);
        }));
        live->Delete();
        ASSERT_TRUE(CollectionManager::IsInitialized());
    }

    size_t PackageDownloads(const std::string& name) {
        size_t count = 0;
        for (const auto& request : Service->Requests())
            if (request.Method == "GET" && request.Path == "Curriculum/Wrenfold/Data/" + name)
                ++count;
        return count;
    }

    std::filesystem::path Unpacked(const std::string& folder) {
        return Engine::Storage::DataFolder() / "Curriculum" / folder;
    }

    int BuiltInLoads = 0;
};

TEST_F(LiveCurriculumTest, ANewPackageIsDownloadedOnceAndUsedWhileItsTagStays) {
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions("live-7.zip"));
    Service->ServeFile("Curriculum/Wrenfold/Data/live-7.zip", WordsPackage({{"notes/readme.txt", "hello"}}));
    Enter();
    EXPECT_EQ(BuiltInLoads, 0);
    EXPECT_EQ(PackageDownloads("live-7.zip"), 1u);
    EXPECT_TRUE(std::filesystem::exists(Unpacked("live-7") / "notes" / "readme.txt"));

    // Unchanged on the network: asked with HEAD, neither downloaded nor unpacked again.
    std::filesystem::remove(Unpacked("live-7") / "notes" / "readme.txt");
    Enter();
    EXPECT_EQ(PackageDownloads("live-7.zip"), 1u);
    EXPECT_FALSE(std::filesystem::exists(Unpacked("live-7") / "notes" / "readme.txt"));
    EXPECT_EQ(BuiltInLoads, 0);

    // Published again under its old name, over the file the old one left: replaced.
    Service->ServeFile("Curriculum/Wrenfold/Data/live-7.zip", WordsPackage({{"notes/readme.txt", "v2"}}));
    std::filesystem::create_directories(Unpacked("live-7") / "notes");
    Engine::Storage::WriteFileAtomic(Unpacked("live-7") / "notes" / "readme.txt", "left over");
    Enter();
    EXPECT_EQ(PackageDownloads("live-7.zip"), 2u);
    EXPECT_EQ(Engine::Storage::ReadFile(Unpacked("live-7") / "notes" / "readme.txt"), "v2");
    EXPECT_EQ(BuiltInLoads, 0);
}

TEST_F(LiveCurriculumTest, AnUnpackedFileDamagedSinceIsUnpackedAgainAtTheStartThatFindsIt) {
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions("live-9.zip"));
    Service->ServeFile("Curriculum/Wrenfold/Data/live-9.zip", WordsPackage());
    Enter();
    const auto words =
        Unpacked("live-9") / CollectionManager::FileName(Client::Assets::Curriculum::WordCollection);
    ASSERT_EQ(Engine::Storage::ReadFile(words), "[]");

    Engine::Storage::WriteFileAtomic(words, "garbage{");
    Enter();
    EXPECT_EQ(BuiltInLoads, 0) << "this start has the live curriculum";
    EXPECT_EQ(Engine::Storage::ReadFile(words), "[]");
    EXPECT_EQ(PackageDownloads("live-9.zip"), 1u) << "from the kept package, not the network";
    EXPECT_TRUE(Logged("it was unpacked again from the kept package"));
}

TEST_F(LiveCurriculumTest, ADamagedOrCutPackageFallsBackToTheBuiltInCurriculum) {
    std::string good = WordsPackage();
    const std::pair<const char*, std::string> packages[] = {
        {"cut.zip", good.substr(0, good.size() / 2)},
        {"garbage.zip", std::string("this is not a zip archive")},
        {"flipped.zip",
         [&] {
             std::string flipped = good;
             flipped[40] ^= 0x5a; // inside the stored entry: its checksum fails
             return flipped;
         }()},
    };
    int expectedBuiltIn = 0;
    for (const auto& [name, bytes] : packages) {
        SCOPED_TRACE(name);
        Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions(name));
        Service->ServeFile(std::string("Curriculum/Wrenfold/Data/") + name, bytes);
        Enter();
        EXPECT_EQ(BuiltInLoads, ++expectedBuiltIn);
        // The cache forgets the bad package, so the next entry asks for it again.
        auto cached = Client::Remote::RemoteAssetsLoader::GetCachePath(Service->CdnAddress() +
                                                                       "Curriculum/Wrenfold/Data/" + name);
        ASSERT_TRUE(cached);
        EXPECT_FALSE(std::filesystem::exists(*cached));
    }
}

TEST_F(LiveCurriculumTest, NoEntryNoFileOrNoNetworkAddressUsesTheBuiltInOne) {
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions("x.zip", "Wrenfold-1.0"));
    Enter(); // the build name differs in case only
    EXPECT_EQ(BuiltInLoads, 1);
    EXPECT_EQ(PackageDownloads("x.zip"), 0u);

    Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn, " ");
    Service->ClearRequests();
    Enter();
    EXPECT_EQ(BuiltInLoads, 2);
    EXPECT_TRUE(Service->Requests().empty());

    // Plain http is never a content network outside this machine.
    Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn, "http://cdn.example/");
    Enter();
    EXPECT_EQ(BuiltInLoads, 3);
    EXPECT_TRUE(Service->Requests().empty());
}

TEST_F(LiveCurriculumTest, APackageIsCheckedAgainstTheSizeAndDigestItsVersionsFileGives) {
    const std::string good = WordsPackage({{"notes/v.txt", "good"}});
    const std::string other = WordsPackage({{"notes/v.txt", "other"}});
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", VersionsChecking("live-8.zip", good));
    Service->ServeFile("Curriculum/Wrenfold/Data/live-8.zip", other);
    Enter();
    EXPECT_EQ(BuiltInLoads, 1) << "a package other than the one published is refused";
    EXPECT_TRUE(Logged("The package " + Service->CdnAddress() +
                       "Curriculum/Wrenfold/Data/live-8.zip is refused: it has " +
                       std::to_string(other.size()) + " bytes where the versions file gives " +
                       std::to_string(good.size())));
    EXPECT_FALSE(std::filesystem::exists(Unpacked("live-8") / "notes" / "v.txt"));
    EXPECT_FALSE(std::filesystem::exists(*Client::Remote::RemoteAssetsLoader::GetCachePath(
        Service->CdnAddress() + "Curriculum/Wrenfold/Data/live-8.zip")));

    Service->ServeFile("Curriculum/Wrenfold/Data/live-8.zip", good);
    Enter();
    EXPECT_EQ(BuiltInLoads, 1);
    EXPECT_EQ(Engine::Storage::ReadFile(Unpacked("live-8") / "notes" / "v.txt"), "good");

    // The versions file now describes another package under the same name: the cached one,
    // though its tag is unchanged, is no longer current.
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", VersionsChecking("live-8.zip", other, false));
    const size_t before = PackageDownloads("live-8.zip");
    Enter();
    EXPECT_EQ(PackageDownloads("live-8.zip"), before + 1);
    EXPECT_TRUE(Logged("live-8.zip is refused: its SHA-256 digest is not the one the versions file gives"));
    EXPECT_EQ(BuiltInLoads, 1) << "a refused download leaves the last good unpacking in use";
    EXPECT_EQ(Engine::Storage::ReadFile(Unpacked("live-8") / "notes" / "v.txt"), "good");
}

TEST_F(LiveCurriculumTest, APackageBeyondItsBoundsIsRefusedWithALogLine) {
    const auto bounds = LiveCurriculum::PackageLimits;
    LiveCurriculum::PackageLimits = {100, 64 << 10, 128 << 10};
    // A few kilobytes that unpack to megabytes.
    const std::string bomb = WordsPackage({{"padding.json", std::string(4 << 20, ' ')}});
    ASSERT_LT(bomb.size(), 64u << 10);
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions("bomb.zip"));
    Service->ServeFile("Curriculum/Wrenfold/Data/bomb.zip", bomb);
    Enter();
    LiveCurriculum::PackageLimits = bounds;
    EXPECT_EQ(BuiltInLoads, 1);
    EXPECT_TRUE(Logged("#LiveCurriculum# Error extracting curriculum data: "));
    EXPECT_TRUE(Logged("'padding.json' unpacks to 4194304 bytes, more than the 65536 allowed"));
    EXPECT_FALSE(std::filesystem::exists(Unpacked("bomb") / "padding.json"));
}

TEST_F(LiveCurriculumTest, ADamagedCachedVersionsFileIsFetchedAgainThoughItsTagStays) {
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions("live-9.zip"));
    Service->ServeFile("Curriculum/Wrenfold/Data/live-9.zip", WordsPackage());
    Enter();
    const std::string versions = Service->CdnAddress() + "Curriculum/Wrenfold/versions.txt";
    auto cached = *Client::Remote::RemoteAssetsLoader::GetCachePath(versions);
    std::string text = *Engine::Storage::ReadFile(cached);
    text[text.size() / 2] = '\x01';
    Engine::Storage::WriteFileAtomic(cached, text);
    Service->ClearRequests();
    Enter();
    EXPECT_EQ(BuiltInLoads, 0) << "the live curriculum still loads";
    EXPECT_EQ(Service->Requests("GET", "Curriculum/Wrenfold/versions.txt").size(), 1u);
}

TEST_F(LiveCurriculumTest, AnUnreadableVersionsFileIsLoggedByItsStartAndNotKept) {
    Service->ServeFile("Curriculum/Wrenfold/versions.txt",
                       std::string("\x01\x1b[2J\xff", 6) + std::string(199994, '{'));
    Enter();
    EXPECT_EQ(BuiltInLoads, 1);
    const auto& messages = Tech::General::Log::Messages();
    auto logged = std::find_if(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("Invalid curriculum version info") != std::string::npos &&
               m.find("(200000 bytes in all)") != std::string::npos;
    });
    ASSERT_NE(logged, messages.end());
    EXPECT_LT(logged->size(), 1000u) << "not the whole file";
    // No byte of it that is not printable text: an escape would act on the terminal.
    EXPECT_NE(logged->find("\\x01\\x1b[2J\\xff{{"), std::string::npos) << *logged;
    EXPECT_FALSE(std::any_of(logged->begin(), logged->end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\n') || u >= 0x7f;
    })) << *logged;
    EXPECT_FALSE(std::filesystem::exists(*Client::Remote::RemoteAssetsLoader::GetCachePath(
        Service->CdnAddress() + "Curriculum/Wrenfold/versions.txt")));
}

TEST_F(LiveCurriculumTest, UnpackingNeverWritesThroughALinkPlantedInItsFolder) {
    char pattern[] = "/tmp/wf-outside-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path outside = pattern;
    std::filesystem::create_directories(Unpacked("live-10"));
    std::filesystem::create_directory_symlink(outside, Unpacked("live-10") / "notes");
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions("live-10.zip"));
    Service->ServeFile("Curriculum/Wrenfold/Data/live-10.zip", WordsPackage({{"notes/readme.json", "[]"}}));
    Enter();
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    EXPECT_EQ(BuiltInLoads, 1);
    EXPECT_TRUE(Logged("would be written through the link"));
    std::filesystem::remove_all(outside);
}

TEST_F(LiveCurriculumTest, UnpackingNeverWritesOrDeletesThroughALinkInTheFolderItself) {
    char pattern[] = "/tmp/wf-outside-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path outside = pattern;
    Engine::Storage::WriteFileAtomic(outside / "mine.json", "kept");
    std::filesystem::create_directories(Unpacked("").parent_path());
    // A package that unpacks, and one that cannot be unpacked (then its folder is removed).
    const auto bounds = LiveCurriculum::PackageLimits;
    for (const bool unpacks : {true, false}) {
        SCOPED_TRACE(unpacks ? "unpacks" : "refused");
        const std::string name = unpacks ? "live-12" : "live-13";
        std::filesystem::create_directory_symlink(outside, Unpacked(name));
        if (!unpacks)
            LiveCurriculum::PackageLimits = {100, 64 << 10, 128 << 10};
        Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions(name + ".zip"));
        Service->ServeFile("Curriculum/Wrenfold/Data/" + name + ".zip",
                           WordsPackage({{"padding.json", std::string(unpacks ? 10 : 4 << 20, ' ')}}));
        Enter();
        LiveCurriculum::PackageLimits = bounds;
        EXPECT_EQ(Engine::Storage::ReadFile(outside / "mine.json"), "kept");
        EXPECT_FALSE(std::filesystem::exists(outside / "padding.json"));
        EXPECT_FALSE(std::filesystem::is_symlink(Unpacked(name)));
        EXPECT_EQ(std::filesystem::exists(Unpacked(name) / "padding.json"), unpacks);
    }
    EXPECT_EQ(BuiltInLoads, 1) << "the package that unpacks is used";
    EXPECT_TRUE(Logged("is a link: the link is removed"));
    std::filesystem::remove_all(outside);
}

TEST_F(LiveCurriculumTest, HostilePackagesWriteAndDeleteNothingOutsideTheirFolder) {
    // Something of the application's own beside the curriculum, which must survive.
    auto keep = Engine::Storage::DataFolder() / "saves" / "keep.json";
    std::filesystem::create_directories(keep.parent_path());
    Engine::Storage::WriteFileAtomic(keep, "{}");

    for (const char* name : {"../saves.zip", "..", "a/b.zip", "%2e%2e.zip", ".hidden.zip"}) {
        SCOPED_TRACE(name);
        Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions(name));
        Enter();
    }
    Service->ServeFile("Curriculum/Wrenfold/versions.txt", Versions("evil.zip"));
    Service->ServeFile("Curriculum/Wrenfold/Data/evil.zip",
                       WordsPackage({{"../../saves/keep.json", "overwritten"}, {"../escape.json", "x"}}));
    Enter();
    EXPECT_EQ(Engine::Storage::ReadFile(keep), "{}");
    EXPECT_FALSE(std::filesystem::exists(Engine::Storage::DataFolder() / "Curriculum" / "escape.json"));
    EXPECT_EQ(BuiltInLoads, 6);
    for (const auto& stray : FilesOutside(Engine::Storage::DataFolder()))
        EXPECT_TRUE(stray.find("config") != std::string::npos) << stray;
}

using Wrenfold::Testing::StalledPort;

TEST_F(LiveCurriculumTest, ANetworkThatDoesNotAnswerHoldsTheStartForSecondsOnly) {
    StalledPort stalled;
    Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn,
                                  "https://127.0.0.1:" + std::to_string(stalled.Port) + "/");
    CollectionManager::Unload();
    // Well within the run's ten seconds on the clock: two of frame time, and no 30 s timeout.
    ASSERT_TRUE(
        RunRoutine([] { return LiveCurriculum::LoadForThisStart(Collection::Words, std::nullopt, 2.0); }));
    EXPECT_TRUE(CollectionManager::IsInitialized());
    EXPECT_EQ(BuiltInLoads, 1);
    // The download is left to go on behind, and nothing it brings later is loaded now.
    size_t behind = 0;
    for (const auto& transient : Tech::Flow::Transient::Registered())
        if (transient->Name == "live curriculum") {
            ++behind;
            transient->Delete();
        }
    EXPECT_EQ(behind, 1u);
}

TEST(LiveCurriculumNames, OnlyPlainFileNamesArePackages) {
    EXPECT_TRUE(LiveCurriculum::IsPlainFileName("curriculum-2024-05.zip"));
    for (const char* name :
         {"", ".", "..", "../x.zip", "a/b.zip", "a\\b.zip", ".x", "x?.zip", "x#.zip", "%2e%2e"})
        EXPECT_FALSE(LiveCurriculum::IsPlainFileName(name)) << name;
}

} // namespace
