/*
 * Decodes the compressed JSON table that maps enumeration keys to asset paths, and encodes it
 * again. Initialize loads the asset for the current culture, passes its bytes through DeSerialize
 * and hands the table to the asset loader, so a culture set later has no effect until it runs
 * again. Serialize writes the layout that DeSerialize checks, so the two must change together.
 */
#include "app/services/AssetMappings.h"

#include "app/services/ObjectSerialize.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "framework/assets/AssetNames.h"

#include <nlohmann/json.hpp>

namespace Client {

using Tech::Vexel::Assets::Asset;

namespace {

constexpr int FormatVersion = 1;

} // namespace

void AssetMappings::SetTeachingCultureString(std::string_view culture) {
    _teachingCulture = Tech::General::AsciiLower(culture);
}

void AssetMappings::Initialize() {
    // The culture follows the resource path with no separator, all in lower case: "en-uk" gives
    // "resources/buildinfo/internals/assetmappingsen-uk".
    std::string address = Tech::General::AsciiLower(std::string(ResourcePath) + _teachingCulture);
    std::string bytes;
    {
        auto text = Engine::AssetStore::Load<Engine::TextAsset>(address);
        // Copied out first, since the asset is released before the bytes are decoded.
        bytes = text->Text();
        Engine::AssetStore::Release(address);
    }
    Asset::SetAssetMappings(DeSerialize(bytes), _teachingCulture);
}

Asset::Mappings AssetMappings::DeSerialize(std::string_view bytes) {
    std::string inner = ObjectSerialize::Decompress(bytes);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(inner);
    } catch (const nlohmann::json::exception& e) {
        throw Engine::Error(std::string("The asset-mapping table does not read: ") + e.what());
    }
    auto shapeError = [](const std::string& what) {
        return Engine::Error("Specified cast is not valid: the asset-mapping table " + what);
    };
    // The key is tested first because operator[] on a mutable JSON object would add a missing
    // "Keys" as null.
    if (!document.is_object() || !document.contains("Keys") || !document["Keys"].is_array())
        throw shapeError("is not a list of keys");
    // A missing version reads as 0, so it is refused like any number other than 1.
    if (document.value("Version", 0) != FormatVersion)
        throw shapeError("has an unknown version");
    Asset::Mappings mappings;
    for (const auto& entry : document["Keys"]) {
        if (!entry.is_object() || !entry.contains("Type") || !entry["Type"].is_string() ||
            !entry.contains("Value") || !entry["Value"].is_number_integer() || !entry.contains("Paths") ||
            !entry["Paths"].is_array())
            throw shapeError("holds an entry that is not a key with paths");
        std::vector<std::string> paths;
        for (const auto& path : entry["Paths"]) {
            if (!path.is_string())
                throw shapeError("holds a path that is not a text");
            paths.push_back(path.get<std::string>());
        }
        // The entry has passed its checks by now, so a malformed one raises even when its
        // enumeration is unknown.
        const Engine::EnumType* type = Engine::EnumRegistry::Find(entry["Type"].get<std::string>());
        if (type == nullptr)
            continue;
        mappings.Set(Engine::EnumKey(*type, entry["Value"].get<int64_t>()), std::move(paths));
    }
    return mappings;
}

std::string AssetMappings::Serialize(const Asset::Mappings& mappings) {
    nlohmann::json keys = nlohmann::json::array();
    // The name is written but not read back: DeSerialize rebuilds the key from type and value
    // alone.
    for (const auto& [key, paths] : mappings)
        keys.push_back({{"Type", key.Type()->FullName()},
                        {"Name", key.ToString()},
                        {"Value", key.Value()},
                        {"Paths", paths}});
    nlohmann::json document = {{"Version", FormatVersion}, {"Keys", keys}};
    return ObjectSerialize::Compress(document.dump());
}

} // namespace Client
