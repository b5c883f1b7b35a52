#pragma once

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"

namespace Client::Testing {

/// The generated asset keys and the English mapping table, as start-up installs them, so that
/// code reaches the baked content by key.
inline void InstallAssetMappings() {
    Client::Assets::RegisterAssetKeys();
    Client::AssetMappings::SetTeachingCultureString("en-uk");
    Client::AssetMappings::Initialize();
}

} // namespace Client::Testing
