#include "app/startup/StartupFixture.h"

#include "engine/assets/ImageCodec.h"
#include "framework/general/Log.h"

#include "engine/render/Texture.h"
#include <algorithm>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using Client::Remote::RemoteAssetsLoader;
using namespace Wrenfold::Testing;

class RemoteCacheTest : public StartupFixture {
protected:
    /// The content a load delivers, from the network or the cache.
    std::string Load(const std::string& url) {
        auto root = Engine::New<Tech::Flow::Transient>("test");
        auto result = RemoteAssetsLoader::LoadText(root.Get(), url, {}, false);
        EXPECT_TRUE(RunUntilDeleted(result));
        std::string content = result->Available() ? result->Value().Asset.value_or("") : "";
        root->Delete();
        return content;
    }
    size_t Gets() {
        size_t count = 0;
        for (const auto& request : Service->Requests())
            count += request.Method == "GET" && request.Path == "words/cat.txt";
        return count;
    }
};

TEST_F(RemoteCacheTest, AnUnchangedFileIsAskedForWithHeadOnlyAndServedOffline) {
    std::string url = Service->CdnAddress() + "words/cat.txt";
    Service->ServeFile("words/cat.txt", "cat");
    EXPECT_EQ(Load(url), "cat");
    EXPECT_EQ(Load(url), "cat");
    EXPECT_EQ(Gets(), 1u) << "an unchanged tag downloads nothing";
    Service.reset(); // offline
    EXPECT_EQ(Load(url), "cat");
}

TEST_F(RemoteCacheTest, TwoAddressesOfOneFileNeverGetEachOthersBytes) {
    // Both addresses keep the same cache file; each keeps its own tag.
    std::string first = Service->CdnAddress() + "words/cat.txt?edition=home";
    std::string second = Service->CdnAddress() + "words/cat.txt?edition=classroom";
    Service->ServeFile("words/cat.txt", "one");
    EXPECT_EQ(Load(first), "one");
    Service->ServeFile("words/cat.txt", "two");
    EXPECT_EQ(Load(second), "two");
    // The network gives the first address its old bytes again, with its old tag: the cache now
    // holds the second address's bytes, so the first one's tag is stale and it downloads.
    Service->ServeFile("words/cat.txt", "one");
    EXPECT_EQ(Load(first), "one");
    EXPECT_EQ(Gets(), 3u);
}

} // namespace

namespace {

TEST_F(RemoteCacheTest, AFileThatIsNoPictureGivesAFailedRecordAndIsDownloadedAfresh) {
    auto logged = [](const std::string& text) {
        const auto& messages = Tech::General::Log::Messages();
        return std::count_if(messages.begin(), messages.end(),
                             [&](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    std::string url = Service->CdnAddress() + "words/cat.txt";
    Service->ServeFile("words/cat.txt", "not a picture");
    auto root = Engine::New<Tech::Flow::Transient>("test");
    auto broken = RemoteAssetsLoader::LoadSprite(root.Get(), url, false);
    ASSERT_TRUE(RunUntilDeleted(broken));
    ASSERT_TRUE(broken->Available()) << "the caller is never left waiting";
    EXPECT_FALSE(broken->Value().Success());
    EXPECT_FALSE(broken->Value().Asset);
    EXPECT_EQ(logged("Error getting asset from download handler: " + url), 1);
    EXPECT_FALSE(std::filesystem::exists(*RemoteAssetsLoader::GetCachePath(url)))
        << "the broken file is not kept";

    // The same address with a picture now: downloaded again, not read from the cache.
    Service->ServeFile("words/cat.txt", Engine::ImageCodec::EncodePng(2, 2, std::vector<uint8_t>(16, 200)));
    auto fixed = RemoteAssetsLoader::LoadSprite(root.Get(), url, false);
    ASSERT_TRUE(RunUntilDeleted(fixed));
    ASSERT_TRUE(fixed->Available() && fixed->Value().Success());
    ASSERT_TRUE(fixed->Value().Asset);
    EXPECT_EQ(fixed->Value().Asset->GetTexture()->Width(), 2);
    EXPECT_EQ(Gets(), 2u);
    root->Delete();
}

} // namespace

namespace {

TEST_F(RemoteCacheTest, TheCacheFileIsTheResolvedDecodedPathAndNeverLiesOutsideTheCache) {
    const auto cache = Engine::Storage::DataFolder() / "Cache";
    struct Case {
        const char* Url;
        const char* Expected; // none: the address has no cache file
    };
    const Case cases[] = {
        {"https://cdn.example/Curriculum/a/b.zip", "Curriculum/a/b.zip"},
        {"https://other.example:8080/Curriculum/a/b.zip?v=2#top", "Curriculum/a/b.zip"},
        {"https://cdn.example/a/./b/../c.txt", "a/c.txt"},
        {"https://cdn.example/../../etc/passwd", "etc/passwd"},
        {"https://cdn.example/words/big%20cat.txt", "words/big cat.txt"},
        {"https://cdn.example/%2e%2e/%2e%2e/secret.txt", nullptr},
        {"https://cdn.example/a/%2E%2E%2F..%2Fx.txt", nullptr},
        {"https://cdn.example", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Url);
        auto path = RemoteAssetsLoader::GetCachePath(c.Url);
        if (!c.Expected) {
            EXPECT_FALSE(path);
            continue;
        }
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, cache / c.Expected);
    }
    EXPECT_EQ(RemoteAssetsLoader::Combine2("", "b"), "b");
    EXPECT_EQ(RemoteAssetsLoader::Combine2("a", ""), "a");
    EXPECT_EQ(RemoteAssetsLoader::Combine2("a//", "//b/c"), "a/b/c");
}

TEST_F(RemoteCacheTest, AFailedDownloadIsTriedFiveTimesWithRetryAndOnceWithout) {
    std::string url = Service->CdnAddress() + "words/cat.txt";
    auto root = Engine::New<Tech::Flow::Transient>("test");
    for (bool retry : {true, false}) {
        SCOPED_TRACE(retry);
        Service->ClearRequests();
        auto missing = RemoteAssetsLoader::LoadText(root.Get(), url, {}, retry);
        ASSERT_TRUE(RunUntilDeleted(missing));
        ASSERT_TRUE(missing->Available());
        EXPECT_FALSE(missing->Value().Success());
        EXPECT_EQ(missing->Value().Response, 404);
        EXPECT_FALSE(missing->Value().Error.empty());
        EXPECT_EQ(Gets(), retry ? 5u : 1u) << "a code above 399 is a failure like any other";
    }
    Service.reset(); // offline, and nothing cached
    const int64_t before = Tech::Fernwick::HttpTransport::SentCount();
    auto offline = RemoteAssetsLoader::LoadBytes(root.Get(), url, {});
    ASSERT_TRUE(RunUntilDeleted(offline));
    EXPECT_FALSE(offline->Value().Success());
    EXPECT_EQ(offline->Value().Response, 0);
    EXPECT_EQ(Tech::Fernwick::HttpTransport::SentCount() - before, 5) << "bytes are always retried";
    EXPECT_FALSE(std::filesystem::exists(*RemoteAssetsLoader::GetCachePath(url)));
    root->Delete();
}

TEST_F(RemoteCacheTest, ACacheFileDamagedSinceItWasCachedIsDownloadedAgainThoughItsTagStays) {
    std::string url = Service->CdnAddress() + "words/cat.txt";
    Service->ServeFile("words/cat.txt", "cat");
    EXPECT_EQ(Load(url), "cat");
    auto path = *RemoteAssetsLoader::GetCachePath(url);

    Engine::Storage::WriteFileAtomic(path, "cut"); // the same size, other bytes
    EXPECT_EQ(Load(url), "cat");
    EXPECT_EQ(Gets(), 2u) << "the damaged copy is not served";
    EXPECT_EQ(Engine::Storage::ReadFile(path), "cat") << "and the cache holds the good one again";
    EXPECT_EQ(Load(url), "cat");
    EXPECT_EQ(Gets(), 2u) << "which is then used";

    std::filesystem::remove(path);
    std::filesystem::create_directories(path / "left"); // there, but no file to read
    EXPECT_EQ(Load(url), "cat");
    EXPECT_EQ(Gets(), 3u);
    EXPECT_EQ(Load(url), "cat");
    EXPECT_EQ(Gets(), 3u) << "the folder in the file's place gave way to the file";

    std::filesystem::remove_all(path);
    EXPECT_EQ(Load(url), "cat"); // cached again
    Engine::Storage::WriteFileAtomic(path, "ca");
    Service.reset(); // offline: a damaged copy is a failed load, never its bytes
    auto root = Engine::New<Tech::Flow::Transient>("test");
    auto offline = RemoteAssetsLoader::LoadText(root.Get(), url, {}, false);
    ASSERT_TRUE(RunUntilDeleted(offline));
    ASSERT_TRUE(offline->Available());
    EXPECT_FALSE(offline->Value().Success());
    EXPECT_FALSE(offline->Value().Asset);
    root->Delete();
}

TEST_F(RemoteCacheTest, AMovedDataFolderKeepsItsCacheOnlineAndOffline) {
    std::string url = Service->CdnAddress() + "words/cat.txt";
    Service->ServeFile("words/cat.txt", "cat");
    EXPECT_EQ(Load(url), "cat");
    // Every folder of the application moves at once, as a home restored elsewhere does.
    Engine::Preferences::Save();
    Engine::Preferences::Unload();
    std::filesystem::path moved = Root.string() + "-moved";
    std::filesystem::rename(Root, moved);
    Root = moved;
    Engine::Storage::UseRoot(Root);
    EXPECT_EQ(Load(url), "cat");
    EXPECT_EQ(Gets(), 1u) << "the moved copy is still known to be good";
    Service.reset(); // offline: served from the moved folder
    EXPECT_EQ(Load(url), "cat");
}

TEST_F(RemoteCacheTest, ADownloadLargerThanTheBoundIsRefusedOnceWithALogLineAndNotKept) {
    const uint64_t bound = RemoteAssetsLoader::MaxDownloadBytes;
    RemoteAssetsLoader::MaxDownloadBytes = 1000;
    std::string url = Service->CdnAddress() + "words/cat.txt";
    Service->ServeFile("words/cat.txt", std::string(5000, 'x'));
    auto root = Engine::New<Tech::Flow::Transient>("test");
    auto result = RemoteAssetsLoader::LoadText(root.Get(), url, {}, true);
    ASSERT_TRUE(RunUntilDeleted(result));
    ASSERT_TRUE(result->Available());
    EXPECT_FALSE(result->Value().Success());
    EXPECT_FALSE(result->Value().Asset);
    EXPECT_EQ(Gets(), 1u) << "another attempt would bring the same";
    EXPECT_FALSE(std::filesystem::exists(*RemoteAssetsLoader::GetCachePath(url)));
    const auto& messages = Tech::General::Log::Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
        return m.find("The download of " + url + " is refused: the response is larger than the 1000 bytes") !=
               std::string::npos;
    }));

    Service->ServeFile("words/cat.txt", std::string(1000, 'x'));
    EXPECT_EQ(Load(url).size(), 1000u) << "exactly at the bound";
    RemoteAssetsLoader::MaxDownloadBytes = bound;
    root->Delete();
}

} // namespace
