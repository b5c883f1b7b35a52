/*
 * Picks the way into a custom place by the product of the build, and plays sounds in the variant
 * of that place.
 */
#include "activities/common/ActivityMainLoopCustomArea.h"

#include "app/config/WrenfoldApp.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include <string>

namespace Client::Activities::Common {

bool IsHomeEdition() {
    // Without a manifest the answer is false, so MakeCustomAreaHandler then gives the classroom
    // handler.
    const auto& manifest = Config::WrenfoldApp::BuildManifest;
    return manifest && manifest->Product == Client::Product::WrenfoldWorld;
}

Engine::Ref<ICustomAreaHandler> MakeCustomAreaHandler() {
    if (IsHomeEdition())
        return Engine::New<GameWorldCustomAreaHandler>();
    return Engine::New<ClassroomCustomAreaHandler>();
}

void PlayVariantOneShot(Tech::Vexel::Scope& scope, Engine::EnumKey fmodKey, std::string_view paramKey,
                        int32_t variant) {
    // The callback owns a copy of the parameter name, as the text behind the view need not outlive
    // this call.
    Tech::FMOD::FMODController::PlayOneShotIfRunning(
        &scope, fmodKey, [param = std::string(paramKey), variant](Tech::FMOD::FMODEvent& event) {
            event.SetFloat(param, static_cast<float>(variant));
        });
}

} // namespace Client::Activities::Common
