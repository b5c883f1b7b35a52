#pragma once

#include "learning/assets/LocalisedAssetReference.h"
#include "learning/assets/MappingInstances.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GameWorld::Learning::Assets {

/// A clue as the data asset stores it.
struct ClueData {
    /// The spoken clue, one clip after another, each recorded for every teaching culture.
    std::vector<LocalisedAudioAssetReference> PromptReferences;
    std::optional<Refs::TextureAssetReference> ClothesSpriteAssetReference;
    std::string Hint;
};

/// A character as the data asset stores it, with the clues it does not satisfy.
struct WhoIsItOptionData {
    std::optional<Refs::TextureAssetReference> SpriteAssetReference;
    std::vector<int32_t> ViolatedRules;
};

/// A who-is-it game as its data asset stores it: the clues in the order they are given and the
/// characters to choose from. Each character names the clues it does not satisfy; the answer
/// is the one that breaks none.
struct WhoIsItData {
    std::vector<ClueData> Clues;
    std::vector<WhoIsItOptionData> Options;

    /// From the stored JSON: {"Clues": [{"PromptReferences": [{"EnglishUk": address,
    /// "EnglishUs": address}], "ClothesSpriteAssetReference": address, "Hint": text}],
    /// "Options": [{"SpriteAssetReference": address, "ViolatedRules": [index]}]}. References
    /// are store addresses. A document of another shape, or a rule that names no clue, is an
    /// argument error.
    static WhoIsItData Read(const std::string& json);
};

/// A who-is-it game's loaded clues and characters, in the data asset's order. A picture or a
/// clip that did not load stays empty.
class WhoIsItAssets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    struct Clue {
        Engine::Ref<Engine::Sprite> ClothesSprite;
        SpokenAudio Prompt;
        std::string Hint;
    };
    struct Option {
        Engine::Ref<Engine::Sprite> Sprite;
        std::vector<int32_t> ViolatedRules;
    };
    std::vector<Clue> Clues;
    std::vector<Option> Options;
};

} // namespace GameWorld::Learning::Assets
