/*
 * Resolves asset keys to paths, and paths back to key names or to localised paths. The constructor
 * builds the lower-case look-up once from the mappings it has just stored, and the queries then
 * only read these members.
 */
#include "framework/assets/MappedAssets.h"
#include "framework/assets/AssetNames.h"

#include <strings.h>

namespace Tech::Vexel::Assets {

MappedAssets::MappedAssets(Asset::Mappings mappings, std::string_view, bool useAssetBundles)
    : _mappings(std::move(mappings)), _useAssetBundles(useAssetBundles) {
    // Of two de-localised paths that differ only in case, emplace keeps the first.
    for (auto& [delocalised, localised] : Asset::LocalisedMappings(_mappings))
        _localisedAssetMappings.emplace(General::AsciiLower(delocalised), localised);
}

std::optional<std::string> MappedAssets::LocalisedPath(std::string_view path) const {
    auto found = _localisedAssetMappings.find(General::AsciiLower(std::string(path)));
    if (found == _localisedAssetMappings.end())
        return std::nullopt;
    return found->second;
}

// A linear scan over every path, with the lengths compared first so that strncasecmp never accepts
// a mere prefix.
std::optional<std::string> MappedAssets::GetAssetKey(std::string_view address) const {
    for (const auto& [key, paths] : _mappings)
        for (const auto& path : paths)
            if (path.size() == address.size() && strncasecmp(path.data(), address.data(), path.size()) == 0)
                return key.Type()->FullName() + "." + key.ToString();
    return std::nullopt;
}

std::string MappedAssets::GetMapping(const Engine::EnumKey& key, bool withExtension, const Asset::Rule& rule,
                                     bool fromBundle, bool textAsset) const {
    const auto* paths = _mappings.Find(key);
    if (!paths)
        throw Engine::InvalidArgumentError("There is no asset key " + key.ToString());
    // Filters are not text assets here.
    std::vector<std::string> candidates;
    for (const auto& path : *paths)
        if (!(textAsset && path.ends_with(".cfilter")))
            candidates.push_back(path);
    std::string path = Asset::ChoosePath(key, candidates, rule);
    // Bundle paths leave before the extension is cut, so they keep it even when `withExtension` is
    // false.
    if (_useAssetBundles && fromBundle)
        return "Assets\\ResourcesRaw\\" + path;
    // "ui/icon.png" becomes "ui/icon"; a path without a dot stays whole.
    if (!withExtension)
        if (auto dot = path.rfind('.'); dot != std::string::npos)
            path.erase(dot);
    return path;
}

} // namespace Tech::Vexel::Assets
