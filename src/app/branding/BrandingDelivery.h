#pragma once

#include "engine/assets/ZipArchive.h"

#include "app/branding/BrandingPackage.h"

#include "framework/flow/Future.h"
#include "framework/flow/Transient.h"

#include <memory>
#include <optional>
#include <string>

namespace Client::Branding {

using PackageFuture = Engine::Ref<Tech::Flow::Future<std::shared_ptr<const Packaging::BrandingPackage>>>;

namespace Delivery {

/// Where a brand's package comes from.
class IBrandingLoader {
public:
    virtual ~IBrandingLoader() = default;
    /// A future of the package; it holds null when the package could not be had.
    virtual PackageFuture LoadPackage(Tech::Flow::Transient* scope) = 0;
};

/// The product's own brand, from the images that ship with the application.
class WrenfoldBrandingLoader : public IBrandingLoader {
public:
    PackageFuture LoadPackage(Tech::Flow::Transient* scope) override;
    /// The shipped logos, by the package image they fill.
    static constexpr const char* LightHorizontal =
        "Assets/InternalAssets/Common/Branding/WrenfoldHorizontalPurpleStd.png";
    static constexpr const char* DarkHorizontal =
        "Assets/InternalAssets/Common/Branding/WrenfoldLogoHorizontal.png";
    static constexpr const char* LightVertical =
        "Assets/InternalAssets/CurriculumSelection/Images/SecondaryLogo02Purpal.png";
    static constexpr const char* DarkVertical = "Assets/InternalAssets/Common/Branding/LogoWhite.png";
    static constexpr const char* Icon = "Assets/InternalAssets/Common/Branding/PlatformWrfd.png";
};

/// A partner's zip on the content-delivery network.
class RemoteBrandingLoader : public IBrandingLoader {
public:
    explicit RemoteBrandingLoader(std::string brandUri) : _brandUri(std::move(brandUri)) {}
    PackageFuture LoadPackage(Tech::Flow::Transient* scope) override;

private:
    std::string _brandUri;
};

class BrandingDelivery {
public:
    /// Our own loader for "Wrenfold" exactly and for a name that cannot be part of an
    /// address; a remote loader for every other brand.
    static std::unique_ptr<IBrandingLoader> GetLoader(const std::string& brandName);
    static std::unique_ptr<IBrandingLoader> GetFallbackBranding();
    /// Content-delivery address + "Branding/" + brand + ".zip"; none without an address or for
    /// an unsafe name.
    static std::optional<std::string> ConstructUri(const std::string& brandName);
    /// A brand name is one plain file name: UTF-8 of 1 to `MaxBrandNameLength` bytes, with no
    /// "/", "\", "..", "?", "#", "%" or control character. A longer name could not be the name
    /// of the package's file in the cache.
    static bool IsSafeBrandName(const std::string& brandName);
    static constexpr size_t MaxBrandNameLength = 64;
};

/// Reads a partner zip: "Config.json" and the seven images, by the file-name part of each
/// entry; other entries are skipped. Throws for bytes that are not a readable package.
class BrandingPackageDeserializer {
public:
    static constexpr const char* MetaDataFileName = "Config.json";
    /// A package is a few logos and a small configuration; anything far larger is refused.
    static constexpr Engine::ZipArchive::Limits Limits{1'000, 16ull << 20, 64ull << 20};
    /// No logo or flag is larger on a side.
    static constexpr int MaxImageSide = 4096;
    explicit BrandingPackageDeserializer(std::string zipBytes) : _bytes(std::move(zipBytes)) {}
    /// Throws Error for a damaged package and one beyond the bounds above.
    Packaging::BrandingPackage Deserialize();

private:
    std::string _bytes;
};

} // namespace Delivery

} // namespace Client::Branding
