/*
 * Shows a bobbing logo; CreatePhysicals must run before InstantiatePhysicals, which dereferences
 * the logo and places it only when it is not yet instantiated.
 */
#include "app/startup/StandInRuntime.h"

namespace Client::App {

void StandInRuntime::CreatePhysicals() { _logo = Engine::New<LogoPhysical>(*this); }

void StandInRuntime::InstantiatePhysicals() {
    if (!_logo->IsInstatiated())
        _logo->Instantiate(glm::vec3(0, 0.4f, 0));
    _logo->StartBobbing();
}

Tech::Flow::Routine StandInRuntime::Destroy(bool) {
    Delete();
    co_return;
}

} // namespace Client::App
