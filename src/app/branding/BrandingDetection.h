#pragma once

#include <optional>
#include <string>

namespace Client::Branding {

namespace Detection {

/// One source of the brand; it looks once, when made.
class BrandDetector {
public:
    virtual ~BrandDetector() = default;
    const std::optional<std::string>& BrandName() const { return _brandName; }
    bool BrandDetected() const { return _brandName && !_brandName->empty(); }

protected:
    std::optional<std::string> _brandName;
};

/// The signed-in account's product flag "BrandingName" ("false" counts as unset).
class FernwickProductFlagBrandDetector : public BrandDetector {
public:
    FernwickProductFlagBrandDetector();
};

/// The "brand" of the link that opened the application.
class DeepLinkingBrandDetector : public BrandDetector {
public:
    DeepLinkingBrandDetector();
};

/// The brand remembered under "LastDetectedBrand".
class PlayerPrefsBrandDetector : public BrandDetector {
public:
    static constexpr const char* Key = "LastDetectedBrand";
    PlayerPrefsBrandDetector();
    static void SetPrefs(const std::string& brandName);
};

class BrandingDetection {
public:
    /// The first brand found, in the order account, link, stored; "Wrenfold" when none is.
    static std::string GetDetectedBrandName();
};

} // namespace Detection

} // namespace Client::Branding
