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
