/*
 * Turns a brand name into a future of that brand's package. GetLoader chooses between a local
 * loader, which fills in asset addresses without touching the network, and a remote one, which
 * downloads a zip and unpacks it through BrandingPackageDeserializer. A failed download or a
 * broken zip arrives as a null package in the future, so a caller has to look at the value before
 * applying it. The name is checked in ConstructUri, before a remote loader exists; the remote
 * loader uses the address it is given as it stands.
 */
#include "app/branding/BrandingDelivery.h"

#include "app/branding/BrandingInitializer.h"
#include "app/config/WrenfoldApp.h"
#include "app/remote/RemoteAssetsLoader.h"

#include "services/accounts/Fernwick.h"
#include "services/net/HttpTransport.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"

#include "engine/assets/ZipArchive.h"
#include "engine/core/Format.h"
#include "engine/core/ValidUtf8.h"
#include "engine/render/Texture2D.h"

namespace Client::Branding {

using Packaging::BrandingPackage;

namespace {

using PackagePtr = std::shared_ptr<const BrandingPackage>;

// `scope` may be null here, since both loaders pass their argument on unchecked. The future is
// tied to the scope, which is why the callbacks below look at IsDeleted before they set a value.
PackageFuture NewPackageFuture(Tech::Flow::Transient* scope) {
    auto future = Engine::New<Tech::Flow::Future<PackagePtr>>("branding package");
    future->DependsOn(scope);
    return future;
}

} // namespace

namespace Delivery {

PackageFuture WrenfoldBrandingLoader::LoadPackage(Tech::Flow::Transient* scope) {
    auto future = NewPackageFuture(scope);
    auto package = std::make_shared<BrandingPackage>();
    // The logos are loaded as a screen asks for them, not with the package.
    using Packaging::BrandingSprite;
    package->Ui.Addresses = {{BrandingSprite::LightHorizontal, LightHorizontal},
                             {BrandingSprite::DarkHorizontal, DarkHorizontal},
                             {BrandingSprite::LightVertical, LightVertical},
                             {BrandingSprite::DarkVertical, DarkVertical},
                             {BrandingSprite::LightIcon, Icon},
                             {BrandingSprite::DarkIcon, Icon}};
    package->Config = Packaging::BrandingConfig{BrandingInitializer::StandardBranding, {}};
    // Handed over on the next step, as every loader's package is, so callers never see it
    // arrive inside the call.
    Engine::Ref<Tech::Flow::Transient> owner =
        scope ? Engine::Ref<Tech::Flow::Transient>(scope) : Engine::Ref<Tech::Flow::Transient>(future);
    // Without a scope the future schedules its own completion. The lambda holds a reference to
    // both the future and the package, so neither depends on the caller keeping anything until the
    // next step.
    owner->NewScheduleOnce(0, [future, package] {
        if (!future->IsDeleted())
            future->SetValue(package);
    });
    return future;
}

PackageFuture RemoteBrandingLoader::LoadPackage(Tech::Flow::Transient* scope) {
    auto future = NewPackageFuture(scope);
    // The callback copies the address instead of capturing `this`: a caller may drop the loader as
    // soon as LoadPackage returns, long before the answer comes.
    Remote::RemoteAssetsLoader::LoadBytes(
        scope, _brandUri, [future, uri = _brandUri](const Remote::RemoteAssetRequest& request) {
            if (future->IsDeleted())
                return;
            // Both are tested because the asset is dereferenced further down, whatever the request
            // says about its success.
            if (!request.Success() || !request.Asset) {
                // No answer at all is being offline, which is expected; an answer that refuses
                // the package is not.
                std::string line = Engine::Format(
                    "#{0}#[{1}] Problem downloading branding package from {2}. Response: {3}, Error: {4}",
                    "RemoteBrandingLoader", "RemoteBrandingLoader", request.FinalUrl, request.Response,
                    request.Error);
                if (request.Response == 0)
                    Tech::General::Log::Warning(line);
                else
                    Tech::General::Log::Error(line);
                // Null is still a value: it completes the future, so a routine waiting on it moves
                // on to its fallback at once.
                future->SetValue(nullptr);
                return;
            }
            // A throw anywhere in Deserialize skips the SetValue inside this block, so a partly
            // filled package is never handed over; one bad image fails the whole brand.
            try {
                BrandingPackageDeserializer reader(*request.Asset);
                future->SetValue(std::make_shared<BrandingPackage>(reader.Deserialize()));
            } catch (const std::exception& e) {
                Tech::General::Log::Error("#{0}#[{1}] Failed to deserialize the zip file with exception: {2}",
                                          "RemoteBrandingLoader", "RemoteBrandingLoader",
                                          std::string(e.what()));
                // Not kept: the next load downloads the package afresh, whatever its tag.
                Remote::RemoteAssetsLoader::ClearCache(uri);
                future->SetValue(nullptr);
            }
        });
    return future;
}

bool BrandingDelivery::IsSafeBrandName(const std::string& brandName) {
    // The limit counts bytes, not characters: 64 ASCII letters pass, while 33 two-byte letters
    // make 66 bytes and fail. Two dots in a row are refused anywhere, so "a.b" passes and "a..b"
    // does not.
    if (brandName.empty() || brandName.size() > MaxBrandNameLength ||
        brandName.find("..") != std::string::npos || !Engine::IsValidUtf8(brandName))
        return false;
    // `unsigned char` matters: where plain char is signed, the first byte of "é", 0xC3, would be
    // -61, fall below 0x20 and have the name refused as a control character.
    for (unsigned char c : brandName)
        if (c == '/' || c == '\\' || c == '?' || c == '#' || c == '%' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::optional<std::string> BrandingDelivery::ConstructUri(const std::string& brandName) {
    if (!IsSafeBrandName(brandName))
        return std::nullopt;
    std::string base = Config::WrenfoldApp::CdnResolver ? Config::WrenfoldApp::CdnResolver->GetCDNURL()
                                                        : Tech::Fernwick::CDNResolver(false).GetCDNURL();
    // An empty address ends here, which also keeps back() below from being called on an empty
    // string.
    if (base.empty())
        return std::nullopt;
    // The address may come with or without its final slash; either way exactly one is left before
    // "Branding/", so "Blue Sky" ends as "Branding/Blue%20Sky.zip".
    if (base.back() != '/')
        base += '/';
    // Whatever a plain name may hold beyond letters and digits (spaces, quotes, marks that turn
    // text around) is percent-encoded, in the request and in every line that names it.
    return base + "Branding/" + Tech::Fernwick::HttpTransport::Escape(brandName) + ".zip";
}

std::unique_ptr<IBrandingLoader> BrandingDelivery::GetLoader(const std::string& brandName) {
    // The comparison is exact, so "wrenfold" counts as a partner. Our own brand leaves before an
    // address is built and needs no content network.
    if (brandName == BrandingInitializer::StandardBranding)
        return GetFallbackBranding();
    if (auto uri = ConstructUri(brandName))
        return std::make_unique<RemoteBrandingLoader>(*uri);
    // No partner package can be had: the product's own brand stands in.
    return GetFallbackBranding();
}

std::unique_ptr<IBrandingLoader> BrandingDelivery::GetFallbackBranding() {
    return std::make_unique<WrenfoldBrandingLoader>();
}

// Moves the bytes out of the reader, so an instance serves one call. Images the zip lacks stay
// null, and when two folders hold the same file name the later entry replaces the earlier one.
Packaging::BrandingPackage BrandingPackageDeserializer::Deserialize() {
    Engine::ZipArchive archive(std::move(_bytes), Limits);
    BrandingPackage package;
    const auto& images = Packaging::BrandingPackageExtensions::ZipImages();
    for (size_t i = 0; i < archive.Entries().size(); ++i) {
        const auto& entry = archive.Entries()[i];
        if (entry.IsFolder)
            continue;
        // Folders inside the zip don't matter: in "brand/Dark_Icon.png" the slash is at 5 and the
        // name starts at 6. An entry without a slash is taken whole.
        size_t slash = entry.Name.find_last_of('/');
        std::string fileName = slash == std::string::npos ? entry.Name : entry.Name.substr(slash + 1);
        if (fileName == MetaDataFileName) {
            std::string text = archive.Read(i);
            // rfind with position 0 can only match at the start, so this strips a leading UTF-8
            // byte-order mark and leaves the rest of the text alone.
            if (text.rfind("\xEF\xBB\xBF", 0) == 0)
                text.erase(0, 3);
            package.Config = Packaging::BrandingIO::DeserializeConfig(text);
            continue;
        }
        auto image = std::find_if(images.begin(), images.end(),
                                  [&](const auto& candidate) { return fileName == candidate.FileName; });
        // Unlisted entries are passed over before Read, so their contents are never unpacked here.
        if (image == images.end())
            continue;
        std::string bytes = archive.Read(i);
        const std::span<const uint8_t> pixels(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        // The size is checked before the image is decoded: 4096 x 4096 goes on, 4097 x 10 throws.
        // When no size can be told, the check is skipped and the outcome is left to
        // FromImageBytes.
        if (auto size = Engine::Texture2D::ImageSize(pixels);
            size && (size->first > MaxImageSide || size->second > MaxImageSide))
            throw Engine::Error(fileName + " is " + std::to_string(size->first) + " x " +
                                std::to_string(size->second) + " pixels, larger than the " +
                                std::to_string(MaxImageSide) + " allowed on a side");
        auto texture = Engine::Texture2D::FromImageBytes(pixels, fileName);
        // This branch has to come before the switch: the flag's row has no sprite value, and
        // dereferencing it there would be undefined.
        if (image->IsTexture) {
            package.World.Flag = texture;
            continue;
        }
        auto sprite = Engine::Sprite::Create(texture);
        sprite->SetName("Extension-CreateSprite");
        switch (*image->Sprite) {
        case Packaging::BrandingSprite::DarkHorizontal: package.Ui.DarkHorizontal = sprite; break;
        case Packaging::BrandingSprite::DarkVertical: package.Ui.DarkVertical = sprite; break;
        case Packaging::BrandingSprite::DarkIcon: package.Ui.DarkIcon = sprite; break;
        case Packaging::BrandingSprite::LightHorizontal: package.Ui.LightHorizontal = sprite; break;
        case Packaging::BrandingSprite::LightVertical: package.Ui.LightVertical = sprite; break;
        case Packaging::BrandingSprite::LightIcon: package.Ui.LightIcon = sprite; break;
        }
    }
    return package;
}

} // namespace Delivery

} // namespace Client::Branding
