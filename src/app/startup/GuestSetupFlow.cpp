/*
 * Runs once the screen has loaded: it starts the account layer for the edition, continues offline
 * if a base service exists, reports readiness and takes itself off the stack.
 */
#include "app/startup/GuestSetupFlow.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/TaskExtensions.h"

namespace Client::App {

using Tech::Vexel::ScreenManager;

void GuestSetupFlow::PostLoad() { NewCoroutine(&GuestSetupFlow::Run, this); }

Tech::Flow::Routine GuestSetupFlow::Run() {
    auto initialised = Tech::Fernwick::TaskExtensions::AsTransient(Tech::Fernwick::Fernwick::Initialise(
        _product == Client::Product::WrenfoldWorld ? Tech::Fernwick::Endpoint::OrvaneWorld
                                                   : Tech::Fernwick::Endpoint::OrvaneClassroom));
    co_yield initialised;
    if (Tech::Fernwick::Fernwick::BaseService())
        co_yield Tech::Fernwick::Fernwick::ContinueOffline();
    // Calling an empty std::function would throw, so the callback is optional.
    if (_readyToDownload)
        _readyToDownload();
    ScreenManager::Back(*this);
}

} // namespace Client::App
