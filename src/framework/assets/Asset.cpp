/*
 * Resolves asset keys to file paths through one table shared by the whole process.
 * SetAssetMappings must fill it first; until then the searches find nothing and the path lookups
 * throw. GetMappingFor finds the paths listed for a key and lets ChoosePath pick the one that
 * suits the requested type. LoadSceneAsync reduces every form of key to one address and starts a
 * request for it.
 */
#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/assets/TextureParts.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace Tech::Vexel::Assets {

namespace {
// Folds case before mixing in each byte, because names that CaseInsensitiveEqual treats as equal
// must have equal hashes for the map to find them.
struct CaseInsensitiveHash {
    size_t operator()(const std::string& s) const noexcept {
        size_t h = 1469598103934665603ull;
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)))) *
                1099511628211ull;
        return h;
    }
};
struct CaseInsensitiveEqual {
    bool operator()(const std::string& a, const std::string& b) const noexcept {
        return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
    }
};

struct Tables {
    // Empty until mappings are set, which keeps "not set yet" apart from a table without entries.
    std::optional<Asset::Mappings> Mappings;
    std::unordered_map<std::string, std::string, CaseInsensitiveHash, CaseInsensitiveEqual> Localised;
    bool LocalisedSet = false;
};
Tables& TheTables() {
    static Tables tables;
    return tables;
}

// Drops each "Localised" folder together with the folder after it: "UI/Localised/en/Logo.png"
// becomes "UI/Logo.png". The folder name must match in case. Slashes at either end are trimmed.
std::string Delocalise(const std::string& path) {
    std::string out;
    bool skip = false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == "Localised") {
            skip = true;
        } else if (skip) {
            skip = false;
        } else {
            out += segment + "/";
        }
        start = end + 1;
    }
    while (!out.empty() && out.front() == '/')
        out.erase(0, 1);
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    return out;
}
} // namespace

void Asset::SetAssetMappings(Mappings mappings, std::string_view) {
    auto& t = TheTables();
    t.Localised.clear();
    // Must run before the mappings are moved into the table below, as it still reads them.
    for (auto& [delocalised, localised] : LocalisedMappings(mappings))
        t.Localised[delocalised] = localised;
    t.Mappings = std::move(mappings);
    t.LocalisedSet = true;
}

bool Asset::Initialized() { return TheTables().Mappings.has_value() && TheTables().LocalisedSet; }

// The table is indexed by key, so looking for a path scans every entry. Case is ignored.
bool Asset::MappingExists(std::string_view path) {
    auto& t = TheTables();
    if (!t.Mappings)
        return false;
    CaseInsensitiveEqual same;
    const std::string wanted(path);
    for (const auto& [key, paths] : *t.Mappings)
        for (const auto& p : paths)
            if (same(p, wanted))
                return true;
    return false;
}

std::optional<std::string> Asset::GetAssetKey(std::string_view path) {
    auto& t = TheTables();
    if (!t.Mappings)
        return std::nullopt;
    CaseInsensitiveEqual same;
    const std::string wanted(path);
    for (const auto& [key, paths] : *t.Mappings)
        for (const auto& p : paths)
            if (same(p, wanted))
                return key.Type()->FullName() + "." + key.ToString();
    return std::nullopt;
}

// Null when nothing is set or the key is unknown. The pointer leads into the stored table, so do
// not keep it across SetAssetMappings.
const std::vector<std::string>* Asset::MappingPaths(const Engine::EnumKey& key) {
    auto& t = TheTables();
    return t.Mappings ? t.Mappings->Find(key) : nullptr;
}

// Returns the shared map itself, so entries added through it take effect in GetMappingFor.
std::map<Engine::EnumKey, TexturePart>& TextureParts::Parts() {
    static std::map<Engine::EnumKey, TexturePart> parts;
    return parts;
}

std::string Asset::GetMappingFor(const Engine::EnumKey& key, bool withExtension, const Rule& rule) {
    // A texture part takes precedence over the mappings and yields its texture name as stored:
    // neither the rule, the lower-casing nor withExtension applies to it.
    if (auto part = TextureParts::Parts().find(key); part != TextureParts::Parts().end())
        return part->second.Texture;
    auto& t = TheTables();
    const std::vector<std::string>* paths = t.Mappings ? t.Mappings->Find(key) : nullptr;
    if (!paths)
        throw Engine::InvalidArgumentError("The given key was not present in the dictionary: " +
                                           key.ToString());
    // Lower-casing comes after the choice, because suffixes are compared with the path as stored,
    // case included.
    std::string path = General::AsciiLower(ChoosePath(key, *paths, rule));
    if (!withExtension) {
        // Cuts from the last dot on: "ui/logo.png" becomes "ui/logo".
        auto dot = path.rfind('.');
        if (dot != std::string::npos)
            path.erase(dot);
    }
    return path;
}

const std::string& Asset::ChoosePath(const Engine::EnumKey& key, const std::vector<std::string>& paths,
                                     const Rule& rule) {
    if (!rule.Known)
        throw Engine::InvalidOperationError(std::string("requested type: ") + rule.ClassName +
                                            " key: " + key.ToString());
    // The order of the paths decides, not that of the suffixes: the first path that ends in any
    // accepted suffix is taken. An empty list ends in the error below even when any path would do.
    // The result refers into the given list.
    for (const auto& path : paths) {
        if (rule.AnyPath)
            return path;
        for (auto suffix : rule.Suffixes)
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return path;
    }
    throw Engine::InvalidOperationError("Sequence contains no matching element: " + key.ToString() + " as " +
                                        rule.ClassName);
}

std::unordered_map<std::string, std::string> Asset::LocalisedMappings(const Mappings& mappings) {
    std::unordered_map<std::string, std::string> localised;
    for (const auto& [key, paths] : mappings)
        for (const auto& path : paths)
            if (path.find("/Localised/") != std::string::npos)
                localised[Delocalise(path)] = path;
    return localised;
}

std::string Asset::GetPath(const Engine::EnumKey& key, const Rule& rule) {
    auto& t = TheTables();
    // Stricter than GetMappingFor alone: a texture part's key must also be in the mappings to get
    // past this check.
    if (!t.Mappings || !t.Mappings->Contains(key))
        throw Engine::InvalidArgumentError("There is no asset key " + key.ToString());
    return GetMappingFor(key, true, rule);
}

Ref<Flow::Future<Ref<Engine::Scene>>> Asset::LoadSceneAsync(const AssetKey& key) {
    std::string address;
    if (key.IsAddress())
        address = General::AsciiLower(key.Address());
    else if (key.IsEnum())
        address = GetPath(key.Enum(), RuleOf<Engine::Object>());
    else
        address = General::AsciiLower(key.Reference().RuntimeKey);
    return Engine::New<AssetRequestScene>(address)->Run();
}

} // namespace Tech::Vexel::Assets
