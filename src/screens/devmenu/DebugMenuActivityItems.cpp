/*
 * Builds the buttons of the games page and starts the game behind a tapped one. Labels and the
 * list are fixed when Items runs, while the closures it hands out run later, at the tap. A game's
 * closure calls Start, which makes its checks in order and stops at the first that fails, handing
 * the reason back as text. Nothing is cached here: the state belongs to the activity manager, the
 * catalogue and the debug switches.
 */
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
#include "world/areas/AreaManager.h"

#include "framework/general/Log.h"

#include "engine/core/Enum.h"

namespace Client::Screens::DevMenu {

namespace {

using Entities::ActivityLauncher::ActivityConfigurations;

std::string OnOff(bool on) { return on ? ": on" : ": off"; }

// Null unless an undeleted memory match is the current activity: the cast turns another kind of
// game, or a missing main loop, into null as well.
Activities::Activities2D::MemoryMatch::MemoryMatchActivity* RunningMemoryMatch() {
    if (!Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto current = Activities::ActivityManager::Instance().Current.Lock();
    if (!current || current->IsDeleted())
        return nullptr;
    return dynamic_cast<Activities::Activities2D::MemoryMatch::MemoryMatchActivity*>(current->MainLoop.Get());
}

} // namespace

// An empty result means the run was started and a string means it was refused, so a caller tests
// for failure, not for success.
std::optional<std::string> DebugMenuActivityItems::Start(Orvane::Curriculum::Data::VexelActivityType type) {
    const std::string name = Engine::EnumName(type);
    auto refuse = [](std::string reason) {
        Tech::General::Log::Warning("#DevMenu# " + reason);
        return std::optional<std::string>(std::move(reason));
    };
    if (!ActivityConfigurations::IsInitialised())
        return refuse("The games are not set up yet: " + name + " cannot start");
    auto configuration = ActivityConfigurations::GetInstance().TryGet(type);
    if (!configuration)
        return refuse("No game " + name + " is registered");
    if (Activities::ActivityManager::IsInitialised() &&
        Activities::ActivityManager::Instance().Current.Lock())
        return refuse("A game is running: quit it before starting " + name);
    // A game played in an area of its own takes the child of the world there.
    auto executor = configuration->CreateActivityVariationExecutor();
    auto* areas = Areas::AreaManager::Instance();
    // Only a configuration that yields an executor needs the world; with a null executor this
    // check passes even without an area manager.
    if (executor && !(areas && areas->WorldInstance()))
        return refuse(name + " is played in the world, which is not loaded");
    // Stands before the search for content and after the checks above, so a start they refuse
    // never gets this far.
    Activities::EnsureCurriculumAndModel();
    auto data = Activities::FittingData(*configuration);
    if (!data)
        return refuse("No curriculum content fits the game " + name);
    Activities::StartRun(configuration, data, executor, Activities::ActivityHost::IsClassroomMode());
    return std::nullopt;
}

std::vector<DevMenuItem> DebugMenuActivityItems::Items() {
    // The running game's own items and the switches come first and the games after them, so
    // however many games there are the page they start on never changes.
    std::vector<DevMenuItem> items;
    if (RunningMemoryMatch())
        items.push_back({"dev-memory-preview", "Show every card", [] {
                             DevMenu::Close();
                             // Looked up again at the tap, since the game may have ended after the
                             // button was made.
                             if (auto* game = RunningMemoryMatch())
                                 game->PreviewCheat();
                         }});
    using App::DebugMenuController;
    // The closure below captures this by reference, which binds to the setting itself and not to
    // the local name.
    auto& autoplay = Activities::Automatable::AutomationEnabled();
    items.push_back(
        {"dev-autoplay", "Autoplay" + OnOff(autoplay), [&autoplay] { autoplay = !autoplay; }, true});
    items.push_back(
        {"dev-skip-storybook", "Skip book pages" + OnOff(DebugMenuController::SkipStorybookAnims),
         [] { DebugMenuController::SkipStorybookAnims = !DebugMenuController::SkipStorybookAnims; }, true});
    items.push_back({"dev-book-back",
                     "Book turns back" + OnOff(DebugMenuController::ForceEnableStorybookLeftPageTurn),
                     [] {
                         DebugMenuController::ForceEnableStorybookLeftPageTurn =
                             !DebugMenuController::ForceEnableStorybookLeftPageTurn;
                     },
                     true});
    if (ActivityConfigurations::IsInitialised())
        for (const auto& [type, configuration] : ActivityConfigurations::GetInstance().Collection()) {
            const std::string name = Engine::EnumName(type);
            // Only the type is captured, so Start looks the configuration up afresh. With three
            // switches ahead and 20 buttons to a page, the first page has room for 17 games, or 16
            // while a memory match runs.
            items.push_back({"dev-" + name, name, [type] {
                                 if (auto reason = Start(type))
                                     DevMenu::ShowNotice(*reason);
                                 else
                                     DevMenu::Close();
                             }});
        }
    return items;
}

} // namespace Client::Screens::DevMenu
