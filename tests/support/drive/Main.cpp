#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/drive/WidgetCommands.h"

#include "support/world/WorldCommands.h"

#include "app/startup/Boot.h"
#include "app/startup/LoadingScreens.h"

#include "app/branding/BrandingService.h"
#include "app/localisation/LocalisationManager.h"

#include "framework/flow/VexelMessagesProxy.h"

#include "engine/core/Enum.h"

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
    Drive::Commands::RegisterCondition("language", [](Drive::Context&, const std::vector<std::string>& a) {
        return !a.empty() &&
               Engine::EnumName(Client::Localisation::LocalisationManager::CurrentLanguage()) == a[0];
    });
    Drive::Commands::RegisterCondition("brand", [](Drive::Context&, const std::vector<std::string>& a) {
        return Client::Branding::BrandingService::BrandName() == Joined(a);
    });
}

} // namespace

int main(int argc, char** argv) {
    Drive::RegisterActivityCommands();
    Drive::RegisterWorldCommands();
    RegisterApplicationConditions();
    Drive::RegisterWidgetCommands();
    Drive::Commands::SetStartUp([](const Drive::Options& options) {
        Client::App::Boot(options.Edition == "classroom" ? Client::App::Edition::Classroom
                                                         : Client::App::Edition::Home);
    });
    return Drive::Main(argc, argv);
}
