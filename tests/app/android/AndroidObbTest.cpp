#include "app/android/AndroidObb.h"

#include "services/accounts/AccountFixture.h"
#include "services/net/HttpTransport.h"

#include "engine/platform/Storage.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace Client::Android;
using namespace Wrenfold::Testing;

/// A phone whose external storage is a temporary folder.
struct TestPhone : AndroidBridge {
    std::filesystem::path Storage;
    std::string StorageState = "mounted";
    std::string Path = "/data/app/base.apk";
    int BootstrapLoads = 0;
    int Restarts = 0;

    bool HasBuildClass() override { return true; }
    std::string PackageName() override { return "com.orvanelearning.world"; }
    int32_t VersionCode() override { return 27; }
    std::string ExternalStorageState() override { return StorageState; }
    std::string ExternalStorageDirectory() override { return Storage.string(); }
    std::string DataPath() override { return Path; }
    void LoadBootstrap() override { ++BootstrapLoads; }
    void LaunchDummyActivity() override {
        // From a restart on, the phone reports a path ending in .obb, the condition under which
        // the loader goes straight to bootstrap.
        ++Restarts;
        Path = "/data/app/base.obb";
    }
};

/// The phone, and the loader on its first scene.
class AndroidObb : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it made over the X's, so this must be a writable array.
        char pattern[] = "/tmp/wf-obb-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Storage = pattern;
        Phone->Storage = Storage;
        AndroidBridge::Install(Phone);
        // A version left by an earlier test would carry over; from 0, the file name takes the
        // phone's version code, 27.
        AndroidObbPlugin::ObbVersion = 0;
    }
    void TearDown() override {
        AndroidBridge::Install(nullptr);
        AndroidObbInfo::Enabled = false;
        // Null in a test that never called StartLoader.
        if (Scene)
            Engine::SceneObject::Destroy(*Scene);
        std::filesystem::remove_all(Storage);
    }
    AndroidObbLoader& StartLoader() {
        Scene = Engine::SceneObject::Create("FirstScene");
        auto& loader = Scene->AddComponent<AndroidObbLoader>();
        loader.Begin(); // the engine's start, which a test's scene does not run
        return loader;
    }
    void RunFor(int ms) { RunFrameTime(ms); }

    std::filesystem::path Storage;
    std::shared_ptr<TestPhone> Phone = std::make_shared<TestPhone>();
    // These references bind to fields of the phone, so Phone has to be declared above them:
    // members are initialised in order of declaration.
    int& BootstrapLoads = Phone->BootstrapLoads;
    int& Restarts = Phone->Restarts;
    std::string& DataPath = Phone->Path;
    Engine::Ref<Engine::SceneObject> Scene;
};

TEST_F(AndroidObb, WithoutExpansionFilesBootstrapLoadsAtOnce) {
    AndroidObbInfo::Enabled = false;
    auto& loader = StartLoader();
    RunFor(100);
    EXPECT_EQ(BootstrapLoads, 1);
    EXPECT_TRUE(loader.Shown.empty());
}

TEST_F(AndroidObb, TheFileIsPlacedByPackageAndVersion) {
    auto folder = AndroidObbPlugin::GetExpansionFilePath();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, Storage.string() + "/Android/obb/com.orvanelearning.world");
    // The folder does not exist yet, so there is no path to give; the same call succeeds once the
    // file has been written.
    EXPECT_FALSE(AndroidObbPlugin::GetMainOBBPath(folder));
    std::filesystem::create_directories(*folder);
    std::ofstream(*folder + "/main.27.com.orvanelearning.world.obb") << "data";
    EXPECT_EQ(AndroidObbPlugin::GetMainOBBPath(folder), *folder + "/main.27.com.orvanelearning.world.obb");
    Phone->StorageState = "removed";
    EXPECT_FALSE(AndroidObbPlugin::GetExpansionFilePath());
}

TEST_F(AndroidObb, AMissingFileIsDownloadedAndTheApplicationRestarted) {
    TestCertificates certificates;
    Tech::Fernwick::HttpTransport::SetTrustedRoots(certificates.AuthorityFile());
    StandInService host(certificates);
    // The served name is OutputName plus ".main.obb", under the path that DownloadHost ends with.
    host.ServeFile("Android/obb/wrenfold-27.main.obb", "expansion bytes");
    AndroidObbLoader::DownloadHost = host.CdnAddress() + "Android/obb/";
    AndroidObbInfo::Enabled = true;
    AndroidObbInfo::OutputName = "wrenfold-27";
    auto& loader = StartLoader();
    // Stops at the first restart, or gives up after 40 steps of 2100 ms, 84 seconds of frame time.
    for (int i = 0; i < 40 && Restarts == 0; ++i)
        RunFor(2100);
    EXPECT_EQ(Restarts, 1);
    // The download is saved under the name built from version and package, not under the name it
    // was served by.
    auto file = Storage / "Android/obb/com.orvanelearning.world/main.27.com.orvanelearning.world.obb";
    EXPECT_EQ(::Engine::Storage::ReadFile(file), "expansion bytes");
    // Stops the test here if nothing was shown, since back() on an empty list is undefined.
    ASSERT_GE(loader.Shown.size(), 2u);
    EXPECT_EQ(loader.Shown.back(), "Please restart this app, if it doesn't restart automatically.");
}

TEST_F(AndroidObb, RunningFromTheExpansionFileDownloadsNothing) {
    AndroidObbInfo::Enabled = true;
    // With expansion files enabled, the .obb path alone makes the loader skip the download.
    DataPath = "/data/app/base.obb";
    auto& loader = StartLoader();
    RunFor(100);
    EXPECT_EQ(BootstrapLoads, 1);
    EXPECT_TRUE(loader.Shown.empty());
}

} // namespace
