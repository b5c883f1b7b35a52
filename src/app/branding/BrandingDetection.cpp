/*
 * Finds the brand to use by asking three sources in turn. Each detector reads its source once, in
 * its constructor, and leaves the name unset when the source is not ready or has nothing. A later
 * source is not even read once an earlier one has answered.
 */
#include "app/branding/BrandingDetection.h"

#include "app/branding/BrandingInitializer.h"
#include "app/config/WrenfoldApp.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/PlayerPrefs.h"

namespace Client::Branding {

using Tech::Fernwick::PlayerPrefs;

namespace Detection {

FernwickProductFlagBrandDetector::FernwickProductFlagBrandDetector() {
    if (!Tech::Fernwick::Fernwick::Initialized())
        return;
    auto* service = Tech::Fernwick::Fernwick::BaseService();
    if (!service || !service->ProductFlags)
        return;
    auto value = service->ProductFlags->GetValue("BrandingName");
    if (value && *value != "false")
        _brandName = *value;
}

DeepLinkingBrandDetector::DeepLinkingBrandDetector() {
    if (!Config::WrenfoldApp::Platform)
        return;
    auto& linker = Config::WrenfoldApp::Platform->Factory().GetOrCreateDeepLinker();
    // A link without a usable brand may leave an empty string here; BrandDetected counts that as
    // nothing found, so the stored name gets its turn.
    if (linker.WasDeepLinkActivated())
        _brandName = linker.Get("brand");
}

PlayerPrefsBrandDetector::PlayerPrefsBrandDetector() {
    if (PlayerPrefs::HasKey(Key))
        _brandName = PlayerPrefs::GetString(Key);
}

// Stores the name as given, without the plain-name check. An empty one reads back as no brand.
void PlayerPrefsBrandDetector::SetPrefs(const std::string& brandName) {
    PlayerPrefs::SetString(Key, brandName);
}

std::string BrandingDetection::GetDetectedBrandName() {
    if (FernwickProductFlagBrandDetector account; account.BrandDetected())
        return *account.BrandName();
    if (DeepLinkingBrandDetector link; link.BrandDetected())
        return *link.BrandName();
    if (PlayerPrefsBrandDetector stored; stored.BrandDetected())
        return *stored.BrandName();
    return BrandingInitializer::StandardBranding;
}

} // namespace Detection

} // namespace Client::Branding
