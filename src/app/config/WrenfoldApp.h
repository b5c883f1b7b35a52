#pragma once

#include "app/config/BuildConfiguration.h"
#include "app/config/PlatformConfiguration.h"

#include "services/BuildManifest.h"
#include "services/accounts/UserRegion.h"

#include "framework/flow/VexelMessagesProxy.h"

#include <memory>
#include <optional>
#include <string>

namespace Client::App {
class ProductConfiguration;
}

namespace Client::Config {

/// The text values from which the asset layer builds remote bundle paths.
class AssetBundleConfiguration {
public:
    AssetBundleConfiguration(Client::Product product, BuildConfiguration configuration,
                             BuildPlatform platform, std::string buildNumber);
    const std::string Product;
    const std::string Configuration;
    const std::string Platform;
    const std::string BuildNumber;
};

/// The values of AssetBundleConfiguration as the asset layer reads them, with the stored
/// development defaults before start-up has made the configuration.
class AddressablePathVariables {
public:
    static std::string Product();
    static std::string Configuration();
    static std::string Platform();
    static std::string BuildNumber();
    static std::string CDN();
};

/// The application-wide holder of the build's configuration objects, filled once by the entry
/// component before the set-up sequence runs and kept for the run.
class WrenfoldApp : public Tech::Vexel::App::OrvaneApplication {
public:
    static inline std::shared_ptr<Client::BuildManifest> BuildManifest;
    static inline std::shared_ptr<PlatformConfiguration> Platform;
    static inline std::shared_ptr<Client::App::ProductConfiguration> Product;
    static inline std::shared_ptr<IBuildConfiguration> Configuration;
    /// The account layer's one resolver, so that its switch for users in China reaches downloads.
    static inline std::shared_ptr<Tech::Fernwick::CDNResolver>& CdnResolver =
        Tech::Fernwick::CDNResolver::Application();
    static inline std::shared_ptr<AssetBundleConfiguration> AssetBundleConfiguration;

    /// Empties the holder; for tests and a fresh start of the driver.
    static void Clear();
};

} // namespace Client::Config
