/*
 * Keeps the developer menu's state in one function-local object and the cheats in static members,
 * and turns the menu key into a call of the pages function. Register hands the readers callbacks
 * or addresses rather than values, so a switch changed later takes effect without registering
 * again.
 */
#include "app/startup/DebugMenuController.h"

#include "activities/common/MicrophonePrompt.h"
#include "activities/common/StorybookSwitches.h"
#include "app/config/WrenfoldApp.h"
#include "app/widgets/DialogueHud.h"

#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/scene/TemplateReader.h"

namespace Client::App {

namespace {
struct Switches {
    bool enabled = false;
    bool hasInput = false;
    Engine::Weak<DebugMenuController> instance;
};

Switches& State() {
    static Switches switches;
    return switches;
}

bool IsDebugBuild() {
    // Before the manifest is set, this answers false.
    return Config::WrenfoldApp::BuildManifest &&
           Config::WrenfoldApp::BuildManifest->Configuration == Client::BuildConfiguration::Debug;
}
} // namespace

std::function<void()>& DebugMenuController::OpenOrClose() {
    static std::function<void()> pages;
    return pages;
}

bool DebugMenuController::ShownByThisBuild() {
    using Config::WrenfoldApp;
    // The answer can change during start-up: a platform or configuration not yet set counts as not
    // showing the menu.
    return PagesBuiltIn() || (WrenfoldApp::Platform && WrenfoldApp::Platform->AlwaysShowDebugMenu()) ||
           (WrenfoldApp::Configuration && WrenfoldApp::Configuration->ShowDebugMenu());
}

bool DebugMenuController::Enabled() { return State().enabled; }
void DebugMenuController::SetEnabled(bool enabled) { State().enabled = enabled; }
// Switching the menu off only masks the stored input flag; if that flag is still true, switching
// the menu on again brings it back.
bool DebugMenuController::HasInput() { return State().enabled && State().hasInput; }
void DebugMenuController::SetHasInput(bool hasInput) { State().hasInput = hasInput; }

DebugMenuController* DebugMenuController::Instance() { return State().instance.Get(); }

void DebugMenuController::Awake() { State().instance = Engine::Weak<DebugMenuController>(this); }

void DebugMenuController::Update() {
    // An empty function would throw when called, so the pages are tested before the key.
    if (Enabled() && OpenOrClose() && Engine::Input::GetKeyDown(MenuKey))
        OpenOrClose()();
}

void DebugMenuController::OnDestroy() {
    // An older instance destroyed after a newer one awoke must not clear the newer one's entry.
    if (State().instance.Get() == this)
        State().instance.Reset();
}

void DebugMenuController::Reset() {
    // The pages function is left in place, so PagesBuiltIn answers the same after a reset.
    State() = {};
    UseDebugSpeechText = false;
    CurrentSpeechText.clear();
    ForceEnableStorybookLeftPageTurn = false;
    SkipStorybookAnims = false;
}

void DebugMenuController::Register() {
    Engine::ComponentTypes::Register<DebugMenuController>("DebugMenuController");
    Engine::StaticReset::Register("DebugMenuController", &DebugMenuController::Reset);
    UIs::DialogueHud::SetDeveloperMenuInputQuery(&DebugMenuController::HasInput);
    Activities::Common::StorybookSwitches::ForceEnableLeftPageTurn = &ForceEnableStorybookLeftPageTurn;
    Activities::Common::StorybookSwitches::SkipAnims = &SkipStorybookAnims;
    // Pretended speech counts in debug builds, with the cheat on or no microphone, and in
    // development builds with the cheat on.
    Activities::Common::UI::MicrophonePrompt::DebugSpeech() =
        [](bool hasMicrophone) -> std::optional<std::string> {
        if (UseDebugSpeechText && PagesBuiltIn())
            return CurrentSpeechText;
        // With a debug manifest and the cheat off, a present microphone gives no value, while a
        // missing one gives the pretended text, even when that is empty.
        if (!IsDebugBuild() || (!UseDebugSpeechText && hasMicrophone))
            return std::nullopt;
        return CurrentSpeechText;
    };
}

} // namespace Client::App
