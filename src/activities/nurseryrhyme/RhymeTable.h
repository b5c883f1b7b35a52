#pragma once

#include "framework/text/Language.h"

#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class TemplateReader;
}

namespace Client::Activities::NurseryRhyme {

/// The rhymes the game knows: names and the templates that play them, side by side. Read from
/// the root of the NurseryRhymeSO template.
class NurseryRhymeSO : public Engine::Cloneable<NurseryRhymeSO, Engine::Component> {
public:
    std::vector<std::string> IncludedRhymeNames;
    /// Template addresses; the one at index i plays the rhyme named at index i.
    std::vector<std::string> IncludedRhymePhysicals;

    /// The template of the first rhyme of that name (compared as bytes); none for a name the
    /// table lacks.
    std::optional<std::string> TemplateOf(const std::string& rhymeName) const;

    static void Register();

protected:
    void Read(Engine::TemplateReader& reader) override;
};

/// One text of a rhyme for one teaching culture.
struct TeachableTextAsset {
    Tech::Localisation::TeachingCulture Culture = Tech::Localisation::TeachingCulture::EnglishUk;
    std::string Asset;
};

/// The words of a rhyme template: a subtitle text for each teaching culture, and the one used
/// for a culture it has none for.
class TextAssetAttacher : public Engine::Cloneable<TextAssetAttacher, Engine::Component> {
public:
    std::string FallbackAsset;
    std::vector<TeachableTextAsset> CultureAssets;

    /// The address of the first text of that culture, else the fallback's.
    const std::string& GetTextAsset(Tech::Localisation::TeachingCulture culture) const;

    static void Register();

protected:
    void Read(Engine::TemplateReader& reader) override;
};

} // namespace Client::Activities::NurseryRhyme
