/*
 * These tests check the debug menu's switches, its hold on the pointer, the typed words that
 * replace the microphone, and the key that opens its pages. Register connects the controller to
 * other parts, which are then asked directly: the dialogue HUD about the mouse and the microphone
 * prompt about speech. Whether the pages are built in is decided by the OpenOrClose callback being
 * set, so tests imitate a development build by assigning it. The switches are static and are reset
 * after each test.
 */
#include "app/startup/DebugMenuController.h"

#include "activities/common/MicrophonePrompt.h"
#include "app/config/WrenfoldApp.h"
#include "app/widgets/DialogueHud.h"

#include "app/config/BuildConfiguration.h"

#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace Client::App {

namespace {
class DebugMenuControllerTest : public testing::Test {
protected:
    void SetUp() override {
        DebugMenuController::Register();
        // The fixture keeps its own pointer to the manifest that the app uses, so a test can
        // change the build configuration in place.
        manifest = std::make_shared<Client::BuildManifest>();
        Config::WrenfoldApp::BuildManifest = manifest;
    }
    void TearDown() override {
        // The callback may capture a local of the finished test, so it is dropped first. The
        // static reset then turns the switches off again, which the test of the defaults relies on
        // whatever the order of tests.
        DebugMenuController::OpenOrClose() = nullptr;
        Config::WrenfoldApp::BuildManifest = nullptr;
        Engine::StaticReset::ResetAll();
    }
    // Asks the hook of the microphone prompt as the prompt would. An empty result means that the
    // real microphone is used; a value is the text taken as heard.
    std::optional<std::string> Heard(bool hasMicrophone) {
        return Activities::Common::UI::MicrophonePrompt::DebugSpeech()(hasMicrophone);
    }
    std::shared_ptr<Client::BuildManifest> manifest;
};
} // namespace

TEST_F(DebugMenuControllerTest, EverySwitchIsOffUntilTurnedOn) {
    EXPECT_FALSE(DebugMenuController::Enabled());
    EXPECT_FALSE(DebugMenuController::HasInput());
    EXPECT_FALSE(DebugMenuController::UseDebugSpeechText);
    EXPECT_TRUE(DebugMenuController::CurrentSpeechText.empty());
    EXPECT_FALSE(DebugMenuController::ForceEnableStorybookLeftPageTurn);
    EXPECT_FALSE(DebugMenuController::SkipStorybookAnims);
    EXPECT_FALSE(UIs::DialogueHud::HasControlOfMouse());
}

TEST_F(DebugMenuControllerTest, TheMenusInputKeepsThePointerFromTheWorldOnlyWhileItIsOn) {
    // Having input is not enough by itself: the pointer is taken only when the menu is enabled and
    // has input, and giving up either one releases it.
    DebugMenuController::SetHasInput(true);
    EXPECT_FALSE(UIs::DialogueHud::HasControlOfMouse()) << "a menu switched off takes nothing";
    DebugMenuController::SetEnabled(true);
    EXPECT_TRUE(DebugMenuController::HasInput());
    EXPECT_TRUE(UIs::DialogueHud::HasControlOfMouse());
    DebugMenuController::SetHasInput(false);
    EXPECT_FALSE(UIs::DialogueHud::HasControlOfMouse());
}

TEST_F(DebugMenuControllerTest, PretendedSpeechReplacesTheMicrophoneInDebugAndDevelopmentBuildsOnly) {
    DebugMenuController::CurrentSpeechText = "red fish";
    // In a debug configuration the typed words are used with the cheat on or with no microphone
    // present. In a plain release neither of these helps.
    struct Case {
        BuildConfiguration build;
        bool development, cheat, microphone;
        bool pretended;
    };
    for (const auto& c : {Case{BuildConfiguration::Debug, false, false, true, false},
                          Case{BuildConfiguration::Debug, false, true, true, true},
                          Case{BuildConfiguration::Debug, false, false, false, true},
                          Case{BuildConfiguration::Release, false, true, true, false},
                          Case{BuildConfiguration::Release, false, false, false, false},
                          // A development build hears the typed words only with the cheat on: a
                          // run with no microphone keeps listening as it would in release.
                          Case{BuildConfiguration::Release, true, true, true, true},
                          Case{BuildConfiguration::Release, true, false, false, false}}) {
        manifest->Configuration = c.build;
        // A set callback, even one that does nothing, marks a development build. The explicit
        // function type is needed because the two branches of the condition have no common type
        // otherwise.
        DebugMenuController::OpenOrClose() = c.development ? std::function<void()>([] {}) : nullptr;
        DebugMenuController::UseDebugSpeechText = c.cheat;
        auto heard = Heard(c.microphone);
        // The message prints the whole case, since the loop would otherwise not tell which row
        // failed.
        EXPECT_EQ(heard.has_value(), c.pretended) << int(c.build) << " development " << c.development
                                                  << " cheat " << c.cheat << " microphone " << c.microphone;
        if (heard)
            EXPECT_EQ(*heard, "red fish");
    }
}

TEST_F(DebugMenuControllerTest, ADevelopmentBuildShowsTheMenuWhateverTheManifestSays) {
    // This test sets the app's Configuration, while the speech test above changes the one in the
    // manifest; the two are separate settings.
    Config::WrenfoldApp::Configuration =
        Config::BuildConfigurationFactory::Create(BuildConfiguration::Release);
    EXPECT_FALSE(DebugMenuController::ShownByThisBuild());
    DebugMenuController::OpenOrClose() = [] {};
    EXPECT_TRUE(DebugMenuController::PagesBuiltIn());
    EXPECT_TRUE(DebugMenuController::ShownByThisBuild());
    // Cleared again so that the debug configuration alone must make the menu show in the last
    // check.
    DebugMenuController::OpenOrClose() = nullptr;
    Config::WrenfoldApp::Configuration = Config::BuildConfigurationFactory::Create(BuildConfiguration::Debug);
    EXPECT_TRUE(DebugMenuController::ShownByThisBuild()) << "a debug configuration shows it too";
    // Static as well, so it is cleared here by hand; TearDown names the manifest but not this one.
    Config::WrenfoldApp::Configuration = nullptr;
}

TEST_F(DebugMenuControllerTest, TheKeyOpensThePagesOnlyWhileTheMenuIsOn) {
    int opened = 0;
    DebugMenuController::OpenOrClose() = [&opened] { ++opened; };
    auto object = Engine::SceneObject::Create("_DebugObject");
    object->AddComponent<DebugMenuController>();
    // A full press takes two frames, key down and key up, each with an update. Without the release
    // the second call would not be a new press but a key still held.
    auto press = [] {
        Engine::Input::QueueKey(DebugMenuController::MenuKey, true);
        Engine::Input::BeginFrame();
        Engine::SceneManager::RunUpdate();
        Engine::Input::QueueKey(DebugMenuController::MenuKey, false);
        Engine::Input::BeginFrame();
        Engine::SceneManager::RunUpdate();
    };
    press();
    // The component is alive and got its updates, so a count of 0 shows that the switch is what
    // stopped it.
    EXPECT_EQ(opened, 0) << "the menu is switched off";
    DebugMenuController::SetEnabled(true);
    press();
    EXPECT_EQ(opened, 1);
    press();
    // The same callback serves opening and closing, so the count rises by one for each press; the
    // controller does not call a different one to close.
    EXPECT_EQ(opened, 2) << "the second press closes what the first opened";
    // Destroyed at once, so that no later update can reach the component and run a callback that
    // refers to the local counter.
    Engine::SceneObject::DestroyImmediate(*object);
}

} // namespace Client::App
