#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Client::App {

/// The developer menu, a component of "_DebugObject" in builds that show it. It holds the
/// developer switches that the rest of the app reads; every one is off until a developer turns
/// it on.
class DebugMenuController : public Engine::Cloneable<DebugMenuController, Engine::Component> {
public:
    /// The key that opens and closes the menu; no game listens to it.
    static constexpr Engine::KeyCode MenuKey = Engine::KeyCode::F12;

    /// What the key does: opens the menu's pages, or closes them when they are open. Only a
    /// development build holds the pages, and fills this in before start-up.
    static std::function<void()>& OpenOrClose();
    /// Whether this program holds the menu's pages: a development build.
    static bool PagesBuiltIn() { return static_cast<bool>(OpenOrClose()); }
    /// Whether this run shows the menu: a development build, a platform that always shows it,
    /// or a build configuration that does.
    static bool ShownByThisBuild();

    /// The menu's own switch; start-up and the intro set it from the configurations.
    static bool Enabled();
    static void SetEnabled(bool enabled);
    /// While the menu takes input, world input leaves the pointer alone; never while the menu
    /// is switched off.
    static bool HasInput();
    static void SetHasInput(bool hasInput);

    /// The "UseDebugMic" cheat: in a debug or development build, speaking games hear
    /// `CurrentSpeechText` in place of the microphone (as a debug build's do when no microphone
    /// exists).
    static inline bool UseDebugSpeechText = false;
    /// Pretended speech, words separated by spaces.
    static inline std::string CurrentSpeechText;
    /// Lets a storybook turn back in debug builds.
    static inline bool ForceEnableStorybookLeftPageTurn = false;
    /// Ends a storybook's pages at once.
    static inline bool SkipStorybookAnims = false;

    /// The menu on the object, when the build shows it.
    static DebugMenuController* Instance();
    /// The component kind, and the switches handed to those who read them.
    static void Register();
    /// Every switch off, as at start.
    static void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Client::App
