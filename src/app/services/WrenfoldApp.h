#pragma once

#include "framework/flow/VexelMessagesProxy.h"

#include <functional>
#include <memory>
#include <string>

namespace Tech::Fernwick {
class CDNResolver;
} // namespace Tech::Fernwick

namespace Client {
class BuildManifest;
} // namespace Client

namespace Client::App {
class PlatformConfiguration;
class ProductConfiguration;
class IBuildConfiguration;
class AssetBundleConfiguration;
} // namespace Client::App

namespace Client {

/// The configuration of the running build, filled once by the start-up before the set-up
/// sequence runs and read everywhere after that; nothing checks or announces the writes.
class WrenfoldApp : public Tech::Vexel::App::OrvaneApplication {
public:
    static inline std::shared_ptr<App::PlatformConfiguration> Platform;
    static inline std::shared_ptr<App::ProductConfiguration> Product;
    static inline std::shared_ptr<App::IBuildConfiguration> Configuration;
    static inline std::shared_ptr<Client::BuildManifest> BuildManifest;
    static inline std::shared_ptr<Tech::Fernwick::CDNResolver> CdnResolver;
    static inline std::shared_ptr<App::AssetBundleConfiguration> AssetBundleConfiguration;

    /// Whether the platform configuration asks for the branch of the working copy when the
    /// manifest names none; the start-up installs it with `Platform` (only the editor answers true).
    static inline std::function<bool()> ForceCheckBranchName;
};

/// Small answers about the running build.
class ApplicationUtility {
public:
    /// The stored override, else the manifest's branch, else (where the platform asks for it)
    /// the branch of the source working copy, which is then kept in the manifest.
    static std::string GetSafeBranchName();
};

/// Keys of stored preferences that belong to no screen.
class PlayerPrefKeys {
public:
    static constexpr const char* BranchOverride = "branch_override";
    static constexpr const char* PotentialB2BUser = "PotentialB2BUser";

    static bool IsPotentialB2B();
    static void SetIsPotentialB2B(bool value);
};

} // namespace Client
