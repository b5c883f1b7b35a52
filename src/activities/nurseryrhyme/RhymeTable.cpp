/*
 * Fills two kinds of component from template JSON and answers lookups on them: a rhyme's template
 * by its name, and a text address by teaching culture. Register ties each type to the name it has
 * in templates, and Read replaces the fields with what the JSON holds. Both lookups scan in stored
 * order, so the first match wins.
 */
#include "activities/nurseryrhyme/RhymeTable.h"

#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::NurseryRhyme {

std::optional<std::string> NurseryRhymeSO::TemplateOf(const std::string& rhymeName) const {
    // The search ends at the first equal name even if it has no template: with 3 names and 2
    // templates, the name at index 2 gives none instead of reading past the end.
    for (size_t i = 0; i < IncludedRhymeNames.size(); ++i)
        if (IncludedRhymeNames[i] == rhymeName)
            return i < IncludedRhymePhysicals.size() ? std::optional(IncludedRhymePhysicals[i])
                                                     : std::nullopt;
    return std::nullopt;
}

void NurseryRhymeSO::Register() { Engine::ComponentTypes::Register<NurseryRhymeSO>("NurseryRhymeSO"); }

void NurseryRhymeSO::Read(Engine::TemplateReader& reader) {
    IncludedRhymeNames.clear();
    IncludedRhymePhysicals.clear();
    const auto& json = reader.Json();
    if (json.contains("names"))
        for (const auto& name : json["names"])
            IncludedRhymeNames.push_back(name.get<std::string>());
    if (json.contains("rhymes"))
        for (const auto& rhyme : json["rhymes"])
            IncludedRhymePhysicals.push_back(rhyme.get<std::string>());
    // The lists are paired by index alone, so unequal lengths are reported with both counts.
    if (IncludedRhymeNames.size() != IncludedRhymePhysicals.size())
        reader.Fail("The rhyme table names " + std::to_string(IncludedRhymeNames.size()) +
                    " rhymes and gives " + std::to_string(IncludedRhymePhysicals.size()) + " templates");
}

// The reference points into this component, so it must not be held across another Read, which
// clears the list.
const std::string& TextAssetAttacher::GetTextAsset(Tech::Localisation::TeachingCulture culture) const {
    for (const auto& entry : CultureAssets)
        if (entry.Culture == culture)
            return entry.Asset;
    return FallbackAsset;
}

void TextAssetAttacher::Register() {
    Engine::ComponentTypes::Register<TextAssetAttacher>("TextAssetAttacher");
}

void TextAssetAttacher::Read(Engine::TemplateReader& reader) {
    using Tech::Localisation::TeachingCulture;
    const auto& json = reader.Json();
    // Without a "fallback" key the fallback is an empty string, which GetTextAsset then returns
    // for a culture that has no entry.
    FallbackAsset = json.value("fallback", std::string());
    CultureAssets.clear();
    if (json.contains("uk"))
        CultureAssets.push_back({TeachingCulture::EnglishUk, json["uk"].get<std::string>()});
    if (json.contains("us"))
        CultureAssets.push_back({TeachingCulture::EnglishUs, json["us"].get<std::string>()});
}

} // namespace Client::Activities::NurseryRhyme
