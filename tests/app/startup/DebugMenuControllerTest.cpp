#include "app/startup/DebugMenuController.h"

#include "activities/common/MicrophonePrompt.h"
#include "app/config/WrenfoldApp.h"
#include "app/widgets/DialogueHud.h"

#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

namespace Client::App {

namespace {
class DebugMenuControllerTest : public testing::Test {
protected:
    void SetUp() override {
        DebugMenuController::Register();
        manifest = std::make_shared<Client::BuildManifest>();
        Config::WrenfoldApp::BuildManifest = manifest;
    }
    void TearDown() override {
        Config::WrenfoldApp::BuildManifest = nullptr;
        Engine::StaticReset::ResetAll();
    }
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
    DebugMenuController::SetHasInput(true);
    EXPECT_FALSE(UIs::DialogueHud::HasControlOfMouse()) << "a menu switched off takes nothing";
    DebugMenuController::SetEnabled(true);
    EXPECT_TRUE(DebugMenuController::HasInput());
    EXPECT_TRUE(UIs::DialogueHud::HasControlOfMouse());
    DebugMenuController::SetHasInput(false);
    EXPECT_FALSE(UIs::DialogueHud::HasControlOfMouse());
}

TEST_F(DebugMenuControllerTest, PretendedSpeechReplacesTheMicrophoneInDebugBuildsOnly) {
    DebugMenuController::CurrentSpeechText = "red fish";
    struct Case {
        BuildConfiguration build;
        bool cheat, microphone;
        bool pretended;
    };
    for (const auto& c : {Case{BuildConfiguration::Debug, false, true, false},
                          Case{BuildConfiguration::Debug, true, true, true},
                          Case{BuildConfiguration::Debug, false, false, true},
                          Case{BuildConfiguration::Release, true, true, false},
                          Case{BuildConfiguration::Release, false, false, false}}) {
        manifest->Configuration = c.build;
        DebugMenuController::UseDebugSpeechText = c.cheat;
        auto heard = Heard(c.microphone);
        EXPECT_EQ(heard.has_value(), c.pretended)
            << int(c.build) << " cheat " << c.cheat << " microphone " << c.microphone;
        if (heard)
            EXPECT_EQ(*heard, "red fish");
    }
}

} // namespace Client::App
