#pragma once
// The baked interface-text tables, read as the application reads them at start-up.
#include "app/localisation/LocalisationManager.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Client::Testing {

/// Makes `language` the interface language with its baked table; throws when the table is missing.
inline void UseInterfaceTexts(Tech::Localisation::Language language) {
    using Client::Localisation::LocalisationManager;
    const std::string path =
        std::string(WF_TEST_ASSETS) + "/Localisation/" + LocalisationManager::GetAssetKey(language) + ".csv";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("no interface-text table at " + path);
    std::stringstream table;
    table << in.rdbuf();
    LocalisationManager::SetLanguage(language, false);
    LocalisationManager::Load(table.str());
}

} // namespace Client::Testing
