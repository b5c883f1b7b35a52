/*
 * Builds the product's display name from the localised brand, or the plain key when no translation
 * exists, plus the short name from the build manifest once there is one.
 */
#include "screens/common/ProductName.h"

#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"

namespace Client::Screens {

std::string ProductName() {
    using Client::Localisation::LocalisationManager;
    std::string brand = LocalisationManager::HasLocalisation("Wrenfold")
                            ? LocalisationManager::GetLocalisation("Wrenfold")
                            : std::string("Wrenfold");
    const auto& manifest = Client::Config::WrenfoldApp::BuildManifest;
    return manifest ? brand + " " + manifest->ProductShortName() : brand;
}

} // namespace Client::Screens
