#include "app/startup/StartupFixture.h"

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
