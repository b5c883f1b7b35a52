/*
 * Runs bundle checks, downloads and cache clearing against a folder that plays the server. The
 * fixture writes two small bundles and a catalogue to a temporary directory, points the asset
 * store at it and builds a matching manifest. Each request reports through a tracker, which is
 * deleted when the request ends; Follow drives frames until then, and the tests read the final
 * status afterwards. The asset store and the diagnostics sink are shared by the whole process, so
 * both are reset around each test.
 */
#include "framework/assets/BundleRequests.h"

#include "framework/assets/Asset.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/FrameHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Tech::Vexel::Assets;
namespace fs = std::filesystem;

namespace {

class BundleRequestsTest : public testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / "wrenfold-bundle-requests";
        // Clears what an interrupted run may have left, since a filled cache would change the
        // download sizes.
        fs::remove_all(_root);
        Write("remote/catalogue.json", R"({"bundles": {"thai": {"labels": ["thai"]},
                                                       "world": {"labels": ["world"]}}})");
        // The lengths matter: 8 bytes here and 5 in the next file give the sizes expected below.
        Write("remote/thai/Assets/Thai/hello.txt", "sawasdee");
        Write("remote/world/Assets/World/tree.txt", "tree!");
        Engine::AssetStore::Reset();
        Engine::AssetStore::SetBundleFolders(_root / "remote", _root / "cache");
        _manifest = BundleManifest::FromJson(R"({"Bundles": [
            {"Name": "thai", "DownloadLabel": "thai", "GroupGuid": "a1"},
            {"Name": "world", "DownloadLabel": "world", "GroupGuid": "b2"}],
            "LabeledBundles": [{"Labels": ["speech"], "BundleInfo": {"Name": "thai"}}]})");
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                _errors.emplace_back(m);
        });
    }
    void TearDown() override {
        Engine::Diagnostics::SetSink({});
        Engine::AssetStore::Reset();
        fs::remove_all(_root);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the store looks for it.
        std::ofstream(_root / path) << text;
    }
    /// Frames until the tracker is deleted, recording the progress shown meanwhile.
    void Follow(const Engine::Ref<RequestTracker>& tracker) {
        // The limit turns a request that never ends into a failed assertion.
        for (int i = 0; i < 200 && !tracker->IsDeleted(); ++i) {
            // Background work is finished first, so the frame that follows can pick up its result
            // and the test does not depend on timing.
            Engine::AssetStore::WaitIdle();
            Engine::Testing::Frame();
            Tech::Flow::Transient::StepAll();
            _progress.push_back(tracker->Progress());
        }
        // A failed assertion here leaves just this helper; the calling test goes on.
        ASSERT_TRUE(tracker->IsDeleted());
    }
    fs::path _root;
    BundleManifest _manifest;
    std::vector<std::string> _errors;
    std::vector<float> _progress;
};

TEST_F(BundleRequestsTest, MeasuresDownloadsAndClearsByLabel) {
    EXPECT_EQ(_manifest.Bundles.size(), 2u);
    EXPECT_EQ(_manifest.LabeledBundles.at(0).Info.Name, "thai");

    auto tracker = Engine::New<RequestTracker>();
    auto check = Engine::New<AssetBundleDependenciesNeedDownloadingCheckRequest>(_manifest, *tracker);
    // No label means the whole manifest is measured.
    check->Start(std::nullopt);
    Follow(tracker);
    // 8 + 5 bytes, as nothing is cached yet.
    EXPECT_EQ(check->DownloadSize(), 13); // both bundles
    EXPECT_EQ(tracker->CompletionStatus(), Engine::AsyncStatus::Succeeded);
    check->Release();

    // The manifest spells the label "thai", so labels match whatever their case.
    auto thai = Asset::DownloadBundles(_manifest, "Thai");
    Follow(thai);
    EXPECT_EQ(thai->CompletionStatus(), Engine::AsyncStatus::Succeeded);
    EXPECT_TRUE(Engine::AssetStore::Exists("assets/thai/hello.txt"));
    EXPECT_FALSE(Engine::AssetStore::Exists("assets/world/tree.txt"));

    auto rest = Engine::New<RequestTracker>();
    auto again = Engine::New<AssetBundleDependenciesNeedDownloadingCheckRequest>(_manifest, *rest);
    again->Start(std::nullopt);
    Follow(rest);
    // The thai bundle is now cached, leaving the 5 bytes of the other one.
    EXPECT_EQ(again->DownloadSize(), 5);

    auto clear = Asset::ClearBundleCache(_manifest);
    Follow(clear);
    EXPECT_EQ(clear->CompletionStatus(), Engine::AsyncStatus::Succeeded);
    EXPECT_FALSE(Engine::AssetStore::Exists("assets/thai/hello.txt"));
    EXPECT_TRUE(_errors.empty());
}

TEST_F(BundleRequestsTest, AFailedDownloadIsReportedAsFailedAndLogged) {
    // The catalogue still names the bundle, so the failure arises in the download and not in the
    // lookup.
    fs::remove_all(_root / "remote/world"); // listed, but gone from the server
    auto tracker = Asset::DownloadBundles(_manifest);
    Follow(tracker);
    EXPECT_EQ(tracker->CompletionStatus(), Engine::AsyncStatus::Failed);
    // One failed operation logs one error, not one for each bundle asked for.
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("The bundle operation failed"), std::string::npos);
}

TEST_F(BundleRequestsTest, DeletingTheRequestEndsTheTrackerAtOnce) {
    auto tracker = Engine::New<RequestTracker>();
    auto request = Engine::New<AssetBundleDependencyDownloadRequest>(_manifest, *tracker);
    request->Start(std::vector<std::string>{});
    // No frame runs after Start, so the tracker has to be ended inside Delete itself. Its status
    // stays None because the request neither succeeded nor failed.
    request->Delete();
    EXPECT_TRUE(tracker->IsDeleted());
    EXPECT_EQ(tracker->CompletionStatus(), Engine::AsyncStatus::None);
    EXPECT_THROW(BundleManifest::FromJson("[1, 2"), Engine::InvalidArgumentError);
}

} // namespace
