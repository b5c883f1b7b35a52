#pragma once

#include "framework/flow/Routine.h"
#include "framework/scene/Screen.h"

#include "services/BuildManifest.h"

#include <functional>

namespace Client::App {

/// Start-up's own first-run flow while the screens bring none: the account layer for the
/// edition, continued as a guest, then the download.
class GuestSetupFlow : public Tech::Vexel::ScreenKind<GuestSetupFlow, Tech::Vexel::Screen> {
public:
    GuestSetupFlow(Client::Product product, std::function<void()> readyToDownload)
        : _product(product), _readyToDownload(std::move(readyToDownload)) {}

protected:
    void CreatePhysicals() override {}
    void PostLoad() override;

private:
    Tech::Flow::Routine Run();
    Client::Product _product;
    std::function<void()> _readyToDownload;
};

} // namespace Client::App
