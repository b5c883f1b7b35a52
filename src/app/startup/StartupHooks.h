#pragma once

#include "framework/flow/Future.h"
#include "framework/flow/Routine.h"
#include "framework/general/Seam.h"
#include "framework/scene/Screen.h"

#include "services/BuildManifest.h"

#include <functional>
#include <string>
#include <string_view>

namespace Client::App {

/// The loading screen as the start-up sequences drive it: a line above and a line below.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    virtual void SetTopText(const std::string& text) = 0;
    virtual void SetBottomText(const std::string& text) = 0;
    virtual const std::string& TopText() const = 0;
    virtual const std::string& BottomText() const = 0;
    virtual Tech::Vexel::Screen& AsScreen() = 0;
};

/// An edition's runtime screen: built, loaded, its objects made, and torn down on a restart.
class IApplicationRuntime {
public:
    virtual ~IApplicationRuntime() = default;
    virtual void InstantiatePhysicals() = 0;
    virtual Tech::Flow::Routine Destroy(bool logout) = 0;
};

/// The choice the parent made on the welcome screen.
enum class PremiumWorldFlow : int32_t { None = 0, World = 1, Restart = 2, Logout = 3 };

class IWelcomeScreen {
public:
    virtual ~IWelcomeScreen() = default;
    virtual PremiumWorldFlow NextPremiumFlow() const = 0;
};

class IIntroSequence {
public:
    virtual ~IIntroSequence() = default;
    virtual Engine::Ref<Tech::Flow::Transient> Setup() = 0;
    virtual Tech::Flow::Routine Run() = 0;
};

/// The screens of the later parts of the application that start-up shows, which the screens'
/// registration installs. The null form makes none of them: start-up then has stand-ins of its
/// own (the guest set-up, the stand-in runtime, its logo screen for loading) and skips the
/// welcome screen and the intro.
class StartupScreens : public Tech::General::Seam<StartupScreens> {
public:
    /// The first-run and sign-in flow; it calls `readyToDownload` once the asset-bundle download
    /// may start, and is deleted when it has finished.
    virtual Engine::Ref<Tech::Vexel::Screen> SetupFlow(Client::Product product,
                                                       std::function<void()> readyToDownload) {
        return {};
    }
    /// Each screen must also be its interface (IApplicationRuntime, IWelcomeScreen...).
    virtual Engine::Ref<Tech::Vexel::Screen> GameWorldRuntime() { return {}; }
    virtual Engine::Ref<Tech::Vexel::Screen> ClassroomRuntime() { return {}; }
    virtual Engine::Ref<Tech::Vexel::Screen> WelcomeScreen() { return {}; }
    virtual Engine::Ref<Tech::Vexel::Screen> IntroSequence() { return {}; }
    /// Puts the screens' own loading screen over everything (the one there is, or a new one once
    /// it has loaded) and gives it through the future.
    virtual Engine::Ref<Tech::Flow::Future<Engine::Weak<Tech::Vexel::Screen>>> OverlayLoadingScreen() {
        return {};
    }
};

/// The named steps the later parts of the application give start-up; a step left empty is
/// skipped.
struct StartupHooks {
    /// A named step of start-up that another part provides.
    static void Register(std::string_view step, std::function<Tech::Flow::Routine()> routine);
    /// A step that is one call, not a routine.
    static void RegisterAction(std::string_view step, std::function<void()> action);
    static bool Has(std::string_view step);
    /// Calls the action registered for the step; nothing when none is.
    static void Do(std::string_view step);
    /// The step's routine; a routine that ends at once when nothing is registered.
    static Tech::Flow::Routine Run(std::string step);
    static void Clear();

    // The steps, in the order the sequences reach them.
    static constexpr std::string_view DebugMenu = "DebugMenu";
    static constexpr std::string_view ProfilingController = "ProfilingController";
    static constexpr std::string_view LoadingIcons = "LoadingIcons";
    /// Which loading icon shows: the dashboard's while the user is set up and the edition is
    /// entered, the world's once the edition's runtime exists.
    static constexpr std::string_view UseDashboardLoadingIcon = "UseDashboardLoadingIcon";
    static constexpr std::string_view UseGameLoadingIcon = "UseGameLoadingIcon";
    static constexpr std::string_view OutfitData = "OutfitData";
    static constexpr std::string_view Registries = "Registries";
    static constexpr std::string_view CurriculumAssetMap = "CurriculumAssetMap";
    static constexpr std::string_view AudioController = "AudioController";
    static constexpr std::string_view QuitActivity = "QuitActivity";
    static constexpr std::string_view HideArea = "HideArea";
    /// A restart ends the run: what was granted for it alone (the grown-ups' pass into the
    /// parents' area) is forgotten before the next run's set-up, with or without a sign-out.
    static constexpr std::string_view RunEnded = "RunEnded";
    static constexpr std::string_view GameWorldServices = "GameWorldServices";
    static constexpr std::string_view ClassroomServices = "ClassroomServices";
    static constexpr std::string_view StartFreePlay = "StartFreePlay";
    static constexpr std::string_view DebugMenuEnabled = "DebugMenuEnabled";
    static constexpr std::string_view DebugMenuDisabled = "DebugMenuDisabled";
};

} // namespace Client::App
