/*
 * Supplies the product, configuration, platform, build number and CDN address as text for building
 * bundle paths. Each reader looks in the static holder first and falls back to a stored or fixed
 * default while the holder is empty. Clear returns the holder to that empty state.
 */
#include "app/config/WrenfoldApp.h"

#include "services/accounts/PlayerPrefs.h"

#include "engine/core/Enum.h"
#include "engine/core/StaticReset.h"

namespace Client::Config {

namespace {
using Tech::Fernwick::PlayerPrefs;
// The comma expression registers Clear during static initialisation; the constant itself carries
// no information.
const bool ResetRegistered =
    (Engine::StaticReset::Register("WrenfoldApp", [] { WrenfoldApp::Clear(); }), true);
} // namespace

AssetBundleConfiguration::AssetBundleConfiguration(Client::Product product, BuildConfiguration configuration,
                                                   BuildPlatform platform, std::string buildNumber)
    : Product(Engine::EnumName(product)), Configuration(Engine::EnumName(configuration)),
      Platform(Engine::EnumName(platform)), BuildNumber(std::move(buildNumber)) {}

std::string AddressablePathVariables::Product() {
    if (auto& config = WrenfoldApp::AssetBundleConfiguration)
        return config->Product;
    // The stored number is cast to the enum and its name returned; with nothing stored, the
    // product numbered 0 is named.
    return Engine::EnumName(static_cast<Client::Product>(PlayerPrefs::GetInt("DefaultProduct", 0)));
}

std::string AddressablePathVariables::Configuration() {
    if (auto& config = WrenfoldApp::AssetBundleConfiguration)
        return config->Configuration;
    return Engine::EnumName(static_cast<BuildConfiguration>(PlayerPrefs::GetInt("DefaultConfiguration", 1)));
}

std::string AddressablePathVariables::Platform() {
    if (auto& config = WrenfoldApp::AssetBundleConfiguration)
        return config->Platform;
    return Engine::EnumName(static_cast<BuildPlatform>(PlayerPrefs::GetInt("DefaultPlatform", 0)));
}

std::string AddressablePathVariables::BuildNumber() {
    if (auto& config = WrenfoldApp::AssetBundleConfiguration)
        return config->BuildNumber;
    return "1";
}

std::string AddressablePathVariables::CDN() {
    if (auto& resolver = WrenfoldApp::CdnResolver) {
        // An empty address from the shared resolver counts as no answer, so a temporary resolver
        // is asked instead.
        std::string address = resolver->GetCDNURL();
        if (!address.empty())
            return address;
    }
    return Tech::Fernwick::CDNResolver(false).GetCDNURL();
}

void WrenfoldApp::Clear() {
    BuildManifest.reset();
    Platform.reset();
    Product.reset();
    Configuration.reset();
    // CdnResolver is a reference to the account layer's own pointer, so this empties that pointer
    // too.
    CdnResolver.reset();
    AssetBundleConfiguration.reset();
}

} // namespace Client::Config
