/*
 * Looks up images and flags in a brand package and converts its configuration to and from JSON.
 * The zip reader matches entry names against the ZipImages table, so a new logo needs a row there,
 * a case in Held and a case in that reader. Parsing is lenient about shape and strict about size:
 * a missing or wrongly typed field keeps its default, while one beyond its bound throws.
 */
#include "app/branding/BrandingPackage.h"

#include "framework/general/Log.h"

#include "engine/core/Errors.h"
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Client::Branding::Packaging {

namespace {
// Builds the error and leaves the throw to the caller, which makes it plain that control does not
// run off the end of a function that must return a value.
Engine::InvalidArgumentError OutOfRange(const char* argument, int32_t value) {
    return Engine::InvalidArgumentError(
        std::string("Specified argument was out of the range of valid values. "
                    "(Parameter '") +
        argument + "') Actual value was " + std::to_string(value) + ".");
}
} // namespace

namespace {
// The reference points into the package and is good only as long as the package is; it may hold
// null. A number cast to the enum, such as 9, matches no case and reaches the throw.
const Engine::Ref<Engine::Sprite>& Held(const BrandingPackage& package, BrandingSprite sprite) {
    switch (sprite) {
    case BrandingSprite::DarkHorizontal: return package.Ui.DarkHorizontal;
    case BrandingSprite::DarkVertical: return package.Ui.DarkVertical;
    case BrandingSprite::DarkIcon: return package.Ui.DarkIcon;
    case BrandingSprite::LightHorizontal: return package.Ui.LightHorizontal;
    case BrandingSprite::LightVertical: return package.Ui.LightVertical;
    case BrandingSprite::LightIcon: return package.Ui.LightIcon;
    }
    throw OutOfRange("brandingSprite", static_cast<int32_t>(sprite));
}
} // namespace

Engine::Ref<Engine::Sprite> BrandingPackageExtensions::GetSprite(const BrandingPackage& package,
                                                                 BrandingSprite sprite) {
    // A held logo wins over an address. Held also rejects unknown values, so the address map is
    // only searched for real ones.
    if (const auto& held = Held(package, sprite))
        return held;
    const auto address = package.Ui.Addresses.find(sprite);
    if (address == package.Ui.Addresses.end())
        return nullptr;
    try {
        // The result is not written back into the package, which is const and shared, so each
        // request for an addressed logo comes through here again.
        return Engine::RenderAssets::LoadSprite(address->second, 100);
    } catch (const std::exception& e) {
        Tech::General::Log::Error("#Branding#[Branding] Cannot load the logo " + address->second + ": " +
                                  e.what());
        return nullptr;
    }
}

Engine::Ref<Engine::Texture> BrandingPackageExtensions::GetTexture(const BrandingPackage& package,
                                                                   BrandingTexture texture) {
    // The flag may be null: a partner zip can lack it, and our own loader sets none.
    if (texture == BrandingTexture::WorldFlag)
        return package.World.Flag;
    throw OutOfRange("brandingTexture", static_cast<int32_t>(texture));
}

// Built once and shared by reference. Rows with IsTexture false must name a sprite, because the
// zip reader dereferences it without a test.
const std::vector<BrandingZipFileImage>& BrandingPackageExtensions::ZipImages() {
    static const std::vector<BrandingZipFileImage> images = {
        {"Dark_Horizontal.png", 619, 135, false, BrandingSprite::DarkHorizontal},
        {"Dark_Vertical.png", 653, 606, false, BrandingSprite::DarkVertical},
        {"Dark_Icon.png", 242, 202, false, BrandingSprite::DarkIcon},
        {"Light_Horizontal.png", 619, 135, false, BrandingSprite::LightHorizontal},
        {"Light_Vertical.png", 653, 606, false, BrandingSprite::LightVertical},
        {"Light_Icon.png", 242, 202, false, BrandingSprite::LightIcon},
        {"Flag.png", 256, 256, true, std::nullopt},
    };
    return images;
}

namespace {
// Compares contents, not pointers, because the list holds std::string. The match is exact and
// case-sensitive.
bool HasFlag(const BrandingConfig& config, const char* flag) {
    return std::find(config.Flags.begin(), config.Flags.end(), flag) != config.Flags.end();
}
} // namespace

bool BrandingMetaDataExtensions::ShowNonBrandedSpinner(const BrandingConfig& config) {
    return HasFlag(config, BrandingConfigFlags::ShowNonBrandedSpinner);
}

bool BrandingMetaDataExtensions::DisableSetupFlowSlogan(const BrandingConfig& config) {
    return HasFlag(config, BrandingConfigFlags::DisableSetupFlowSlogan);
}

// The keys must stay the ones DeserializeConfig looks for. dump throws when a string is not valid
// UTF-8.
std::string BrandingIO::SerializeConfig(const BrandingConfig& config) {
    nlohmann::json json = {{"DisplayName", config.DisplayName}, {"Flags", config.Flags}};
    return json.dump(2);
}

BrandingConfig BrandingIO::DeserializeConfig(const std::string& text) {
    // With exceptions off, broken text gives a discarded value, which is not an object either, so
    // it and valid JSON such as "[]" end in the same error.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        throw Engine::Error("The brand configuration is not a JSON object");
    BrandingConfig config;
    // The name goes into the set-up's sentences, and a flag is a word: whatever is longer is no
    // configuration a partner meant, and it would fill the panels or the memory.
    if (auto name = json.find("DisplayName"); name != json.end() && name->is_string()) {
        config.DisplayName = name->get<std::string>();
        // Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. "é"
        // is 0xC3 0xA9: the first counts, the second masks to 0x80 and does not. A name of 64 such
        // letters passes although it takes 128 bytes.
        size_t characters = std::count_if(config.DisplayName.begin(), config.DisplayName.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        if (characters > MaxDisplayNameCharacters)
            throw Engine::Error("The brand's display name has " + std::to_string(characters) +
                                " characters, more than the " + std::to_string(MaxDisplayNameCharacters) +
                                " allowed");
    }
    if (auto flags = json.find("Flags"); flags != json.end() && flags->is_array()) {
        // The whole array is counted before its elements are looked at, so 33 numbers throw even
        // though none would be kept.
        if (flags->size() > MaxFlags)
            throw Engine::Error("The brand has " + std::to_string(flags->size()) + " flags, more than the " +
                                std::to_string(MaxFlags) + " allowed");
        for (const auto& flag : *flags)
            if (flag.is_string()) {
                auto text = flag.get<std::string>();
                // Unlike the display name, a flag is measured in bytes.
                if (text.size() > MaxFlagLength)
                    throw Engine::Error("A brand flag is " + std::to_string(text.size()) +
                                        " bytes long, more than the " + std::to_string(MaxFlagLength) +
                                        " allowed");
                config.Flags.push_back(std::move(text));
            }
    }
    return config;
}

} // namespace Client::Branding::Packaging
