/*
 * Checks how a request for the microphone runs on desktop, Android and iOS without a real device.
 * The fixture installs a phone, texts and popups of its own in place of the static ones; each test
 * then picks the platform, sets the phone's answers and runs the request to its end. What matters
 * afterwards is what the phone was asked and which messages were shown.
 */
#include "app/config/DevicePermissions.h"
#include "app/config/PlatformServices.h"
#include "app/config/WrenfoldApp.h"

#include "services/accounts/AccountFixture.h"

#include "framework/flow/VexelMessagesProxy.h"

#include "engine/sound/Microphone.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Config;

/// Texts that show their key.
struct KeyTexts : ConfigTexts {
    // The result contains the key, so a test can tell which text was chosen without loading any
    // translations.
    std::string Lookup(std::string_view key) override { return "text of " + std::string(key); }
};

/// A phone whose answers a test gives.
struct TestPhone : PhonePlatform {
    // An answer left unset has a meaning: the phone then reports no permission and says that it
    // cannot be asked.
    std::function<bool(const std::string&)> Authorized;
    std::function<void(const std::string&)> Request;
    std::function<bool()> MicrophoneAuthorized;
    std::function<void(std::function<void()>)> RequestMicrophone;

    bool HasUserAuthorizedPermission(const std::string& permission) override {
        return Authorized && Authorized(permission);
    }
    bool CanRequestUserPermission() override { return bool(Request); }
    // Calling an empty std::function throws, so CanRequestUserPermission has to be asked first.
    void RequestUserPermission(const std::string& permission) override { Request(permission); }
    bool HasMicrophoneAuthorization() override { return MicrophoneAuthorized && MicrophoneAuthorized(); }
    bool CanRequestMicrophoneAuthorization() override { return bool(RequestMicrophone); }
    void RequestMicrophoneAuthorization(std::function<void()> answered) override {
        RequestMicrophone(std::move(answered));
    }
};

/// Writes down the messages it is asked to show.
class ShownPopups : public PermissionPopups {
public:
    // Only borrows the list, which must outlive this object.
    explicit ShownPopups(std::vector<std::string>& shown) : _shown(&shown) {}
    Engine::Ref<Tech::Flow::Transient> Message(const std::string&, const std::string& text) override {
        _shown->push_back(text);
        // The popup counts as closed already, so a routine that waits for it goes on at once.
        return Tech::Flow::Transient::DeletedTransient();
    }

private:
    std::vector<std::string>* _shown;
};

/// The platform of the build, the popups the screens would show, and the phone's answers.
class Permissions : public testing::Test {
protected:
    void SetUp() override {
        PermissionPopups::Install(Shown);
        ConfigTexts::Install(std::make_shared<KeyTexts>());
        PhonePlatform::Install(Phone);
    }
    // The installed objects are static. They are taken out here, before the fixture's list that
    // the popups write to is destroyed, and the platform each test chose is cleared with them.
    void TearDown() override {
        PermissionPopups::Install(nullptr);
        ConfigTexts::Install(nullptr);
        PhonePlatform::Install(nullptr);
        WrenfoldApp::Clear();
    }
    std::shared_ptr<TestPhone> Phone = std::make_shared<TestPhone>();
    // True means that the routine came to its end, not that the permission was given: the refused
    // request on Android returns true as well.
    bool Request() {
        return Wrenfold::Testing::RunRoutine(
            [] { return MicrophonePermissions::RequestPermission(false, true); });
    }
    // Declared before Shown, which keeps its address: members are destroyed in reverse order, so
    // the list goes last.
    std::vector<std::string> Popups;
    std::shared_ptr<ShownPopups> Shown = std::make_shared<ShownPopups>(Popups);
};

TEST_F(Permissions, DesktopsNeverAskEvenWithoutAMicrophone) {
    // The phone has no answers set and so reports no permission; the desktop must finish without a
    // message all the same.
    WrenfoldApp::Platform = PlatformConfigurationFactory::Create(Client::BuildPlatform::Linux);
    ASSERT_TRUE(Request());
    EXPECT_TRUE(Popups.empty());
}

TEST_F(Permissions, ARefusalOnAndroidIsExplainedOnceTheFocusComesBack) {
    WrenfoldApp::Platform = PlatformConfigurationFactory::Create(Client::BuildPlatform::Android);
    if (!Tech::Vexel::VexelMessagesProxy::Instance())
        Tech::Vexel::VexelMessagesProxy::Initialise();
    std::vector<std::string> asked;
    // Stays false after the request too, which is how the refusal is seen.
    Phone->Authorized = [](const std::string&) { return false; };
    Phone->Request = [&](const std::string& permission) {
        asked.push_back(permission);
        // The system's dialogue takes the focus and gives it back with the answer.
        auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance();
        // Focus is lost and regained before the request even returns, so the routine must not miss
        // a change that is over by the time it starts to wait.
        proxy->NotifyFocus(false);
        proxy->NotifyFocus(true);
    };
    ASSERT_TRUE(Request());
    EXPECT_EQ(asked, (std::vector<std::string>{"android.permission.RECORD_AUDIO"}));
    EXPECT_EQ(Popups,
              (std::vector<std::string>{"text of Permissions/Microphone/ActivityRequiresMicrophonePC"}));
}

TEST_F(Permissions, AGrantOnIosEndsAtOnce) {
    WrenfoldApp::Platform = PlatformConfigurationFactory::Create(Client::BuildPlatform::iOS);
    int requests = 0;
    Phone->MicrophoneAuthorized = [] { return true; };
    // Answers at once, so a needless request would show in the count and not leave the routine
    // waiting.
    Phone->RequestMicrophone = [&](std::function<void()> answered) {
        ++requests;
        answered();
    };
    ASSERT_TRUE(Request());
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(Popups.empty());
}

} // namespace
