/*
 * Finds the material that gives a text the same look in another language. The mapping is parsed
 * from a JSON asset on first use and cached until Reset. GetMaterial goes through that cache to
 * FindMaterial, then starts loading the address it finds.
 */
#include "app/localisation/FontLanguageMaterialMapping.h"

#include "framework/assets/Asset.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/core/StaticReset.h"

#include <nlohmann/json.hpp>

namespace Client::Localisation {

namespace {
// A function-local static is built on first call, so it does not depend on the order of static
// initialisation between source files.
std::optional<FontLanguageMaterialMapping>& Cached() {
    static std::optional<FontLanguageMaterialMapping> cached;
    return cached;
}
const bool ResetRegistered = (Engine::StaticReset::Register("FontLanguageMaterialMapping",
                                                            [] { FontLanguageMaterialMapping::Reset(); }),
                              true);
} // namespace

// References handed out by StaticMappings are invalid after this; the next call reads the asset
// again.
void FontLanguageMaterialMapping::Reset() { Cached().reset(); }

FontLanguageMaterialMapping FontLanguageMaterialMapping::FromJson(const std::string& json) {
    auto document = nlohmann::json::parse(json);
    FontLanguageMaterialMapping mapping;
    // A missing member makes at() throw, so a mapping is returned whole or not at all.
    for (const auto& group : document.at("AllMaterialMappings")) {
        MappableMaterial look;
        for (const auto& entry : group.at("MaterialMappings")) {
            LanguageMaterialMapping one;
            one.Language =
                Engine::ParseEnum<Tech::Localisation::Language>(entry.at("Language").get<std::string>());
            one.ToMaterialName = entry.at("ToMaterialName").get<std::string>();
            one.ToMaterialAssetReference = entry.at("ToMaterialAssetReference").get<std::string>();
            look.MaterialMappings.push_back(std::move(one));
        }
        mapping.AllMaterialMappings.push_back(std::move(look));
    }
    return mapping;
}

const FontLanguageMaterialMapping& FontLanguageMaterialMapping::StaticMappings() {
    if (!Cached()) {
        auto text = Engine::AssetStore::Load<Engine::TextAsset>(MappingAssetKey);
        Cached() = FromJson(text->Text());
        // The parsed mapping holds its own strings, so the asset can be released once parsing is
        // done.
        Engine::AssetStore::Release(MappingAssetKey);
    }
    return *Cached();
}

bool FontLanguageMaterialMapping::ObjectEqualsByName(const std::string& nonInstance,
                                                     const std::string& other) {
    if (other == nonInstance)
        return true;
    // For "Title", both "Title" and "Title (Instance)" match, but "Title (Instance) (Instance)"
    // does not. The size and search tests spare most names the building of a new string; the last
    // comparison decides.
    return other.size() > nonInstance.size() && other.find("(Instance)") != std::string::npos &&
           other == nonInstance + " (Instance)";
}

std::optional<std::string>
FontLanguageMaterialMapping::FindMaterial(const FontLanguageMaterialMapping& mappings,
                                          Tech::Localisation::Language language,
                                          const std::string& fromMaterialName) {
    for (const auto& look : mappings.AllMaterialMappings) {
        bool ours = false;
        // The current material may belong to any language, so every entry of the look is compared
        // before the target language is considered.
        for (const auto& entry : look.MaterialMappings)
            ours = ours || ObjectEqualsByName(entry.ToMaterialName, fromMaterialName);
        if (!ours)
            continue;
        for (const auto& entry : look.MaterialMappings)
            if (entry.Language == language)
                return entry.ToMaterialAssetReference;
        // The first look that holds the name decides: if it lacks the language, later looks are
        // not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Object>>>
FontLanguageMaterialMapping::GetMaterial(Tech::Localisation::Language language,
                                         const std::optional<std::string>& fromMaterialName) {
    if (!fromMaterialName)
        return nullptr;
    auto address = FindMaterial(StaticMappings(), language, *fromMaterialName);
    // Callers must expect null, both for a text without a material name and for a look without
    // this language.
    if (!address)
        return nullptr;
    return Tech::Vexel::Assets::Asset::LoadAsync<Engine::Object>(*address, nullptr);
}

} // namespace Client::Localisation
