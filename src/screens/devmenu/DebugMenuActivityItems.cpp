#include "screens/devmenu/DebugMenuActivityItems.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityConfigurations.h"
#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/Automatable.h"
#include "activities/FittingContent.h"
#include "activities/memorymatch/MemoryMatchActivity.h"
#include "app/startup/DebugMenuController.h"

#include "framework/general/Log.h"

#include "engine/core/Enum.h"

namespace Client::Screens::DevMenu {

namespace {

using Entities::ActivityLauncher::ActivityConfigurations;

std::string OnOff(bool on) { return on ? ": on" : ": off"; }

Activities::Activities2D::MemoryMatch::MemoryMatchActivity* RunningMemoryMatch() {
    if (!Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto current = Activities::ActivityManager::Instance().Current.Lock();
    if (!current || current->IsDeleted())
        return nullptr;
    return dynamic_cast<Activities::Activities2D::MemoryMatch::MemoryMatchActivity*>(current->MainLoop.Get());
}

} // namespace

bool DebugMenuActivityItems::Start(Orvane::Curriculum::Data::VexelActivityType type) {
    const std::string name = Engine::EnumName(type);
    if (!ActivityConfigurations::IsInitialised()) {
        Tech::General::Log::Warning("#DevMenu# the games are not set up yet: " + name + " cannot start");
        return false;
    }
    auto configuration = ActivityConfigurations::GetInstance().TryGet(type);
    if (!configuration) {
        Tech::General::Log::Warning("#DevMenu# no game " + name + " is registered");
        return false;
    }
    if (Activities::ActivityManager::IsInitialised() &&
        Activities::ActivityManager::Instance().Current.Lock()) {
        Tech::General::Log::Warning("#DevMenu# a game is running: quit it before starting " + name);
        return false;
    }
    Activities::EnsureCurriculumAndModel();
    auto data = Activities::FittingData(*configuration);
    if (!data) {
        Tech::General::Log::Warning("#DevMenu# no curriculum content fits the game " + name);
        return false;
    }
    Activities::StartRun(configuration, data, configuration->CreateActivityVariationExecutor(),
                         Activities::ActivityHost::IsClassroomMode());
    return true;
}

std::vector<DevMenuItem> DebugMenuActivityItems::Items() {
    std::vector<DevMenuItem> items;
    if (ActivityConfigurations::IsInitialised())
        for (const auto& [type, configuration] : ActivityConfigurations::GetInstance().Collection()) {
            const std::string name = Engine::EnumName(type);
            items.push_back({"dev-" + name, name, [type] {
                                 DevMenu::Close();
                                 Start(type);
                             }});
        }
    using App::DebugMenuController;
    auto& autoplay = Activities::Automatable::AutomationEnabled();
    items.push_back({"dev-autoplay", "Autoplay" + OnOff(autoplay), [&autoplay] { autoplay = !autoplay; }});
    items.push_back(
        {"dev-skip-storybook", "Skip book pages" + OnOff(DebugMenuController::SkipStorybookAnims),
         [] { DebugMenuController::SkipStorybookAnims = !DebugMenuController::SkipStorybookAnims; }});
    items.push_back({"dev-book-back",
                     "Book turns back" + OnOff(DebugMenuController::ForceEnableStorybookLeftPageTurn), [] {
                         DebugMenuController::ForceEnableStorybookLeftPageTurn =
                             !DebugMenuController::ForceEnableStorybookLeftPageTurn;
                     }});
    if (RunningMemoryMatch())
        items.push_back({"dev-memory-preview", "Show every card", [] {
                             DevMenu::Close();
                             if (auto* game = RunningMemoryMatch())
                                 game->PreviewCheat();
                         }});
    return items;
}

} // namespace Client::Screens::DevMenu
