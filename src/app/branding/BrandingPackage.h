#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <boost/describe/enum.hpp>

#include <map>

#include <optional>
#include <string>
#include <vector>

namespace Client::Branding::Packaging {

/// The brand's display name and presentation flags ("Config.json" of a partner package).
struct BrandingConfig {
    std::string DisplayName;
    std::vector<std::string> Flags;
};

enum class BrandingSprite : int32_t {
    DarkHorizontal = 0,
    DarkVertical = 1,
    DarkIcon = 2,
    LightHorizontal = 3,
    LightVertical = 4,
    LightIcon = 5,
};
BOOST_DESCRIBE_ENUM(BrandingSprite, DarkHorizontal, DarkVertical, DarkIcon, LightHorizontal, LightVertical,
                    LightIcon)

/// The six interface logos: Dark ones for dark backgrounds, Light ones for light ones.
struct UiBranding {
    Engine::Ref<Engine::Sprite> DarkHorizontal;
    Engine::Ref<Engine::Sprite> DarkVertical;
    Engine::Ref<Engine::Sprite> DarkIcon;
    Engine::Ref<Engine::Sprite> LightHorizontal;
    Engine::Ref<Engine::Sprite> LightVertical;
    Engine::Ref<Engine::Sprite> LightIcon;
    /// Where a logo the package does not hold is loaded from when it is asked for
    /// (`BrandingPackageExtensions::GetSprite`): our own brand ships its logos as assets, so only
    /// those a screen shows are loaded, and each goes with the last screen that shows it.
    std::map<BrandingSprite, std::string> Addresses;
};

/// What the brand shows in the world: its flag.
struct WorldBranding {
    Engine::Ref<Engine::Texture> Flag;
};

/// One brand: logos, world texture and configuration. A package without "Config.json" has
/// no configuration.
struct BrandingPackage {
    UiBranding Ui;
    WorldBranding World;
    std::optional<BrandingConfig> Config;
};

enum class BrandingTexture : int32_t { WorldFlag = 0 };
BOOST_DESCRIBE_ENUM(BrandingTexture, WorldFlag)

/// The flag names of BrandingConfig::Flags.
struct BrandingConfigFlags {
    static constexpr const char* ShowNonBrandedSpinner = "ShowNonBrandedSpinner";
    static constexpr const char* DisableSetupFlowSlogan = "DisableSetupFlowSlogan";
};

/// One image of a partner package: its file in the zip and its declared size.
struct BrandingZipFileImage {
    const char* FileName;
    int Width;
    int Height;
    bool IsTexture;
    std::optional<BrandingSprite> Sprite;
};

class BrandingPackageExtensions {
public:
    /// The logo the package holds, or else the one loaded from its address (null when it has
    /// neither, or the address cannot be loaded, which is logged). Any other value is an
    /// argument-out-of-range error.
    static Engine::Ref<Engine::Sprite> GetSprite(const BrandingPackage& package, BrandingSprite sprite);
    static Engine::Ref<Engine::Texture> GetTexture(const BrandingPackage& package, BrandingTexture texture);
    /// The seven images a package may hold, in the zip's names.
    static const std::vector<BrandingZipFileImage>& ZipImages();
};

class BrandingMetaDataExtensions {
public:
    static bool ShowNonBrandedSpinner(const BrandingConfig& config);
    static bool DisableSetupFlowSlogan(const BrandingConfig& config);
};

class BrandingIO {
public:
    /// Indented JSON.
    static std::string SerializeConfig(const BrandingConfig& config);
    /// Throws Error for text that is not a configuration, and for one beyond the bounds below.
    static BrandingConfig DeserializeConfig(const std::string& text);

    /// A partner's name as the set-up's sentences show it ("Wrenfold with ..."): a few words.
    static constexpr size_t MaxDisplayNameCharacters = 64;
    static constexpr size_t MaxFlags = 32;
    static constexpr size_t MaxFlagLength = 64;
};

} // namespace Client::Branding::Packaging
