/*
 * Token storage on disk and the phone browsers are tested without a real keyring, phone or user
 * folder. The storage test redirects the engine's storage to a temporary folder, then reads and
 * damages the token file directly to see what a new store makes of it. The browser test feeds
 * replies by hand through OnAuthReply, first to a recording subclass, then to the Android and
 * Apple browsers with and without a native layer. Clock, native layer and storage root are
 * process-wide, so each is put back after use.
 */
#include "../client/ClientFixture.h"

#include "services/auth/MobileBrowser.h"
#include "services/auth/SecretStorage.h"
#include "services/auth/SimpleAuthenticationStore.h"

#include "engine/platform/Storage.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;
using Orvane::Tech::Fernwick::SimpleAuthenticationStore;

namespace {

// Redirects storage for the lifetime of the object. The process id in the folder name keeps test
// processes that run at the same time apart.
class TemporaryStorage {
public:
    TemporaryStorage()
        : _root(std::filesystem::temp_directory_path() / ("wrenfold-store-" + std::to_string(getpid()))) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        Engine::Storage::UseRoot(_root);
    }
    // Storage is pointed back to the system folders before the temporary one is deleted, so
    // nothing can be looked up in a folder that is gone.
    ~TemporaryStorage() {
        Engine::Storage::UseSystemFolders();
        std::filesystem::remove_all(_root);
    }

private:
    std::filesystem::path _root;
};

// Replaces only the step that would show a page; opening state, replies and timeouts still come
// from MobileBrowser.
class RecordingBrowser : public Browser::MobileBrowser {
public:
    std::vector<std::string> Launched;

protected:
    void Launch(const std::string& url) override { Launched.push_back(url); }
};

// Binary mode keeps the bytes as they are, which the bit flip and rewrite in the storage test
// depend on. A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

TEST(SimpleAuthenticationStore, AProtectedFileOfThreeLines) {
    TemporaryStorage storage;
    SimpleAuthenticationStore store(Endpoint::OrvaneWorld);
    EXPECT_EQ(store.FileName().filename(), "auth_OrvaneWorld");
    store.Update("access-1", "refresh-1", "identity-1");
    std::string onDisk = Read(store.FileName());
    EXPECT_EQ(onDisk.find("refresh-1"), std::string::npos) << "a token is on disk in the clear";

    // A separate object, so these values can only have come from the file. It keeps them in memory
    // while the file is overwritten below.
    SimpleAuthenticationStore again(Endpoint::OrvaneWorld);
    EXPECT_EQ(again.AccessToken(), "access-1");
    EXPECT_EQ(again.RefreshToken(), "refresh-1");
    EXPECT_EQ(again.IdentityToken(), "identity-1");

    // Two lines, or a file changed by anyone else, are ignored.
    std::ofstream(store.FileName(), std::ios::binary) << SimpleAuthenticationStore::Protect("a\nb\n");
    // The text was protected properly but has two lines instead of three, so the line count is
    // what makes the store ignore it. The temporary stream closed at the end of its statement, so
    // the file is complete by now.
    EXPECT_TRUE(SimpleAuthenticationStore(Endpoint::OrvaneWorld).AccessToken().empty());
    // Flips the lowest bit of the last byte and leaves the rest of the valid file alone; one
    // changed bit must be enough to have it ignored.
    onDisk[onDisk.size() - 1] ^= 1;
    std::ofstream(store.FileName(), std::ios::binary) << onDisk;
    EXPECT_TRUE(SimpleAuthenticationStore(Endpoint::OrvaneWorld).AccessToken().empty());

    again.Clear();
    EXPECT_FALSE(std::filesystem::exists(store.FileName()));
    EXPECT_EQ(again.AccessToken(), "access-1") << "clearing the file keeps the tokens in memory";
    EXPECT_THROW(again.GetAuthToolLocation(), Engine::Error);
}

TEST(MobileBrowser, TheFirstReplyStandsAndNoReplyEndsInTime) {
    RecordingBrowser browser;
    auto first = browser.Invoke("https://id.test/authorize", "s");
    EXPECT_TRUE(browser.IsOpen());
    ASSERT_EQ(browser.Launched.size(), 1u);
    // Two replies with the same state arrive. The task is done without a drain of the main-thread
    // queue, and it must hold code=1, not the later code=2.
    browser.OnAuthReply("app://callback?code=1&state=s");
    browser.OnAuthReply("app://callback?code=2&state=s");
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.Result().Response, "app://callback?code=1&state=s");
    browser.Dismiss();
    EXPECT_FALSE(browser.IsOpen());

    auto start = std::chrono::steady_clock::now();
    // One real millisecond counts as a second here, so a wait of 300 seconds would end after 0.3.
    // The start time is captured by value because the clock keeps the function.
    Engine::Clock::SetSources(
        [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000;
        },
        nullptr);
    auto unanswered = browser.Invoke("https://id.test/authorize", "t");
    ASSERT_TRUE(RunUntilDone(unanswered));
    EXPECT_EQ(unanswered.Result().ResultType, Browser::BrowserResultType::Timeout);
    Engine::Clock::ResetSources();

    // With no native layer installed, Invoke itself throws; there is no task that fails later.
    Browser::AndroidChromeCustomTabBrowser android;
    EXPECT_THROW(android.Invoke("https://id.test/authorize", "u"), Engine::InvalidOperationError);
    Browser::SFSafariViewBrowser apple;
    EXPECT_THROW(apple.Invoke("https://id.test/authorize", "u"), Engine::InvalidOperationError);

    // A phone's native layer, once installed, opens the views and closes the in-app one.
    struct Phone : Browser::NativeBrowsers {
        std::vector<std::string> Calls;
        bool HasCustomTabs() override { return true; }
        void LaunchCustomTab(const std::string& url) override { Calls.push_back("tab " + url); }
        bool HasSafariView() override { return true; }
        void LaunchSafariView(const std::string& url) override { Calls.push_back("view " + url); }
        void DismissSafariView() override { Calls.push_back("dismiss"); }
    };
    // The test keeps its own reference, so the recorded calls can be read after the layer is
    // removed.
    auto phone = std::make_shared<Phone>();
    Browser::NativeBrowsers::Install(phone);
    auto tab = android.Invoke("https://id.test/a", "v");
    android.OnAuthReply("code=1");
    auto view = apple.Invoke("https://id.test/b", "w");
    apple.OnAuthReply("code=2");
    apple.Dismiss();
    Browser::NativeBrowsers::Install(nullptr);
    // One dismissal is expected, from the Apple browser. The replies alone must not add a call,
    // and the custom tab was never dismissed.
    EXPECT_EQ(phone->Calls,
              (std::vector<std::string>{"tab https://id.test/a", "view https://id.test/b", "dismiss"}));
    ASSERT_TRUE(RunUntilDone(tab));
    ASSERT_TRUE(RunUntilDone(view));
    EXPECT_EQ(tab.Result().ResultType, Browser::BrowserResultType::Success);
    EXPECT_EQ(view.Result().ResultType, Browser::BrowserResultType::Success);
    EXPECT_FALSE(apple.IsOpen());
}
