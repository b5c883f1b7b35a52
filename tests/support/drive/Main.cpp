#include "support/drive/ActivityCommands.h"
#include "support/drive/BookCommands.h"
#include "support/drive/ColouringCommands.h"
#include "support/drive/Driver.h"
#include "support/drive/LessonCommands.h"
#include "support/drive/LifetimeCommands.h"
#include "support/drive/OverlayCommands.h"
#include "support/drive/SpeechCommands.h"
#include "support/drive/Stats.h"
#include "support/drive/StoryCommands.h"
#include "support/drive/TutorialCommands.h"
#include "support/drive/WidgetCommands.h"
#include "support/stand-in/StalledPort.h"

#include "support/world/LauncherCommands.h"
#include "support/world/WorldCommands.h"

#include "app/startup/Boot.h"
#include "app/startup/EnterApplicationSequence.h"
#include "app/startup/LoadingScreens.h"
#include "app/startup/RestartApplication.h"
#include "app/startup/SetupApplicationSequence.h"
#include "app/startup/UserSetUpApplicationSequence.h"
#include "screens/menus/InGameMenu.h"
#include "screens/menus/MainMenuScreen.h"
#include "screens/registration/ScreenRegistration.h"
#if WRENFOLD_DEVELOPER_MENU
#include "app/startup/DebugMenuController.h"
#include "screens/devmenu/DevMenu.h"
#include "screens/devmenu/ProfilingController.h"

#include "engine/ui/UIText.h"
#include "layouts/DevMenu.h"
#endif

#include "app/branding/BrandingService.h"
#include "app/localisation/LocalisationManager.h"

#include "app/services/AudioSetting.h"
#include "audio/FMODController.h"
#include "services/Settings.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "services/net/HttpTransport.h"

#include "framework/flow/VexelMessagesProxy.h"
#include "framework/scene/Screen.h"

#include "engine/core/Enum.h"

#include <cstdlib>

namespace {

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

/// The application's own conditions: `state Running`, `loading-text WORDS` (a line of the
/// loading screen holds them), `language English` and `brand NAME`.
void RegisterApplicationConditions() {
    Drive::Commands::RegisterCondition("state", [](Drive::Context&, const std::vector<std::string>& a) {
        return !a.empty() && Engine::EnumName(Tech::Vexel::App::OrvaneApplication::State) == a[0];
    });
    Drive::Commands::RegisterCondition(
        "loading-text", [](Drive::Context&, const std::vector<std::string>& a) {
            auto* loading = Client::App::LoadingScreens::Current();
            std::string wanted = Joined(a);
            return loading && (loading->TopText().find(wanted) != std::string::npos ||
                               loading->BottomText().find(wanted) != std::string::npos);
        });
    // `loading-shown WORDS`: a line the loading screen has shown since the start.
    Drive::Commands::RegisterCondition("loading-shown",
                                       [](Drive::Context&, const std::vector<std::string>& a) {
                                           std::string wanted = Joined(a);
                                           for (const auto& line : Client::App::LoadingScreens::Shown())
                                               if (line.find(wanted) != std::string::npos)
                                                   return true;
                                           return false;
                                       });
    Drive::Commands::RegisterCondition("language", [](Drive::Context&, const std::vector<std::string>& a) {
        return !a.empty() &&
               Engine::EnumName(Client::Localisation::LocalisationManager::CurrentLanguage()) == a[0];
    });
    Drive::Commands::RegisterCondition("brand", [](Drive::Context&, const std::vector<std::string>& a) {
        return Client::Branding::BrandingService::BrandName() == Joined(a);
    });
    // `runs setup|user-setup|enter N`: how often a start-up sequence has started.
    Drive::Commands::RegisterCondition("runs", [](Drive::Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            return false;
        int runs = a[0] == "setup"        ? Client::App::SetupApplicationSequence::Runs
                   : a[0] == "user-setup" ? Client::App::UserSetUpApplicationSequence::Runs
                   : a[0] == "enter"      ? Client::App::EnterApplicationSequence::Runs
                                          : -1;
        return std::to_string(runs) == a[1];
    });
    // `sent N`: how many network exchanges the application has started.
    Drive::Commands::RegisterCondition("sent", [](Drive::Context&, const std::vector<std::string>& a) {
        return a.size() == 1 && std::to_string(Tech::Fernwick::HttpTransport::SentCount()) == a[0];
    });
    // `name WORDS`: the name the account's avatar carries.
    Drive::Commands::RegisterCondition("name", [](Drive::Context&, const std::vector<std::string>& a) {
        auto* world = Tech::Fernwick::Fernwick::WorldService();
        return world && world->Avatar && world->Avatar->StudentData().Name == Joined(a);
    });
    // `sound on|off`: whether sound effects are on, as the pause menu switches them.
    Drive::Commands::RegisterCondition("sound", [](Drive::Context&, const std::vector<std::string>& a) {
        return a.size() == 1 && (a[0] == "on") == Client::AudioSetting::Instance().SFXEnabled();
    });
    // `world-music silenced|heard`: whether the music's share of the mix plays at all now, as a
    // game that silences the world's music leaves it.
    Drive::Commands::RegisterCondition("world-music", [](Drive::Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "silenced" && a[0] != "heard"))
            throw Drive::Failure("usage: world-music silenced|heard");
        auto* sound = Tech::FMOD::FMODController::Instance();
        Engine::Sound::Bus music;
        if (!sound || sound->StudioSystem().GetBus("bus:/bgm", &music) != Engine::Sound::Result::Ok)
            throw Drive::Failure("there is no music bus to listen to");
        float set = 0, heard = 0;
        music.GetVolume(&set, &heard);
        return a[0] == "silenced" ? heard < 0.01f : heard > 0.99f * set;
    });
    // `menu main|game`: what the overlay's menu buttons open.
    Drive::Commands::Register("menu", [](Drive::Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "main" && a[0] != "game"))
            throw Drive::Failure("usage: menu main|game");
        if (a[0] == "main")
            Client::Screens::Menus::MainMenuScreen::Open();
        else
            Client::Screens::Menus::InGameMenu::Open();
    });
    // `restart [logout]`: what the main menu's restart does.
    Drive::Commands::Register("restart", [](Drive::Context&, const std::vector<std::string>& a) {
        auto restart = Engine::New<Client::App::RestartApplication>();
        restart->Perform(!a.empty() && a[0] == "logout");
    });
}

} // namespace

int main(int argc, char** argv) {
    Client::Screens::RegisterScreens();
#if WRENFOLD_DEVELOPER_MENU
    Client::Screens::DevMenu::RegisterDevMenu();
    // `dev-menu open|closed`: the developer menu is open and holds the pointer, or neither.
    Drive::Commands::RegisterCondition("dev-menu", [](Drive::Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "open" && a[0] != "closed"))
            throw Drive::Failure("usage: dev-menu open|closed");
        const bool open = Client::Screens::DevMenu::DevMenu::IsOpen();
        if (open != Client::App::DebugMenuController::HasInput())
            return false;
        return open == (a[0] == "open");
    });
    // `dev-speech "WORDS"`: the pretended-speech switch is on and the games hear these words.
    Drive::Commands::RegisterCondition("dev-speech", [](Drive::Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Drive::Failure("usage: dev-speech \"WORDS\"");
        using Client::App::DebugMenuController;
        return DebugMenuController::UseDebugSpeechText && DebugMenuController::CurrentSpeechText == a[0];
    });
    // `profiling shown|hidden`: the profiling overlay shows this frame's figures, or is gone.
    Drive::Commands::RegisterCondition("profiling", [](Drive::Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "shown" && a[0] != "hidden"))
            throw Drive::Failure("usage: profiling shown|hidden");
        using Client::Screens::DevMenu::ProfilingController;
        auto* overlay = ProfilingController::Overlay();
        if (a[0] == "hidden")
            return !ProfilingController::Shown() && !overlay;
        auto* text = overlay && overlay->IsInstatiated() ? overlay->GetLayout().Figures.Get() : nullptr;
        return ProfilingController::Shown() && text && text->GetText().starts_with("logic ");
    });
#endif
    Drive::RegisterActivityCommands();
    Drive::RegisterLessonCommands();
    Drive::RegisterGameTargets();
    Drive::RegisterWorldCommands();
    Drive::RegisterLauncherCommands();
    Drive::RegisterCrowdCommands();
    Drive::RegisterInteractiveCommands();
    Drive::RegisterCameraCommands();
    RegisterApplicationConditions();
    Drive::RegisterWidgetCommands();
    Drive::RegisterStoryCommands();
    Drive::RegisterTutorialCommands();
    // Sound banks are read on threads of their own: they are in before each step too.
    Drive::Commands::AddBeforeStep([] {
        if (auto* sound = Tech::FMOD::FMODController::Instance())
            sound->StudioSystem().FlushSampleLoading();
    });
    Drive::RegisterOverlayCommands();
    Drive::RegisterLifetimeCommands();
    // Loading is what the child waits through: a loading screen at the top of the stack. One left
    // beneath the set-up panels and the welcome screen, while the child taps them, is not.
    Drive::Stats::SetLoadingProbe([] { return Client::App::LoadingScreens::OnTop(); });
    Drive::Stats::SetScreenProbe([] {
        auto* top = Tech::Vexel::ScreenManager::Current();
        return top ? top->ToString() : std::string();
    });
    Drive::RegisterBookCommands();
    Drive::RegisterColouringCommands();
    Drive::RegisterSpeechCommands();
    Drive::Commands::SetStartUp([](const Drive::Options& options) {
        // The driver plays without a display and without a sound card: the sound runs silent,
        // unless the script asks for the machine's device through the drivers it names.
        if (options.SoundDrivers.empty())
            Tech::FMOD::FMODController::OutputOverride = Engine::Sound::OutputType::NoSound;
        else
            ::setenv("ALSOFT_DRIVERS", options.SoundDrivers.c_str(), 1);
        if (options.StalledService) {
            static Wrenfold::Testing::StalledPort stalled;
            Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::ServiceAddress,
                                          "127.0.0.1:" + std::to_string(stalled.Port));
        }
        Client::App::Boot(options.Edition == "classroom" ? Client::App::Edition::Classroom
                                                         : Client::App::Edition::Home);
    });
    return Drive::Main(argc, argv);
}
