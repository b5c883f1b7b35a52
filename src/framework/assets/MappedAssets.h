#pragma once

#include "framework/assets/Asset.h"

#include <optional>
#include <string>

namespace Engine {
class Shader;
}

namespace Tech::Vexel::Assets {

/// The key-to-path resolution of Asset as an object of its own, which can also answer paths
/// inside asset bundles. Paths keep their letter case.
class MappedAssets {
public:
    MappedAssets(Asset::Mappings mappings, std::string_view teachingCultureString, bool useAssetBundles);

    const Asset::Mappings& Mappings() const noexcept { return _mappings; }
    bool UseAssetBundles() const noexcept { return _useAssetBundles; }
    void SetUseAssetBundles(bool useAssetBundles) { _useAssetBundles = useAssetBundles; }
    /// The localised path of a de-localised one, ignoring case; none when there is none.
    std::optional<std::string> LocalisedPath(std::string_view path) const;

    /// "Full.Enum.Name.Member" of the first key one of whose paths is `address`, ignoring case.
    std::optional<std::string> GetAssetKey(std::string_view address) const;
    template <class T>
    std::string GetKeyAddress(const Engine::EnumKey& key) const {
        return GetMapping(key, false, Asset::RuleFor<T>(), !std::is_same_v<T, Engine::Shader>,
                          std::is_same_v<T, Engine::TextAsset>);
    }

private:
    std::string GetMapping(const Engine::EnumKey& key, bool withExtension, const Asset::Rule& rule,
                           bool fromBundle, bool textAsset) const;

    Asset::Mappings _mappings;
    std::unordered_map<std::string, std::string> _localisedAssetMappings; // keys in lower case
    bool _useAssetBundles;
};

} // namespace Tech::Vexel::Assets
