#pragma once

#include "framework/flow/Future.h"
#include "framework/text/Language.h"

#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Client::Localisation {

/// The font material of one look in one language.
struct LanguageMaterialMapping {
    Tech::Localisation::Language Language = Tech::Localisation::Language::English;
    std::string ToMaterialName;
    /// The material's asset address.
    std::string ToMaterialAssetReference;
};

/// One look, as the equivalent materials of every language.
struct MappableMaterial {
    std::vector<LanguageMaterialMapping> MaterialMappings;
};

/// Which material gives a text the same look in another language: the data asset
/// "Localisation/FontLanguageMaterialMapping.json", read on first use.
class FontLanguageMaterialMapping {
public:
    static constexpr const char* MappingAssetKey = "Localisation/FontLanguageMaterialMapping.json";
    std::vector<MappableMaterial> AllMaterialMappings;

    static const FontLanguageMaterialMapping& StaticMappings();
    /// Reads the asset's JSON; throws for text that is not a mapping.
    static FontLanguageMaterialMapping FromJson(const std::string& json);
    /// The name of the material a text is drawn with now, of any language.
    static std::optional<std::string> FindMaterial(const FontLanguageMaterialMapping& mappings,
                                                   Tech::Localisation::Language language,
                                                   const std::string& fromMaterialName);
    /// The loading material of the same look for the language; none without such a look.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Object>>>
    GetMaterial(Tech::Localisation::Language language, const std::optional<std::string>& fromMaterialName);
    /// The same name, or the name the engine gives a material copied for one object.
    static bool ObjectEqualsByName(const std::string& nonInstance, const std::string& other);
    static void Reset();
};

} // namespace Client::Localisation
