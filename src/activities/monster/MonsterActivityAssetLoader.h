#pragma once

#include "activities/WordListActivityAssetLoader.h"

namespace Client::Activities::Monster {

/// Loads each word's picture and sound and, for a word spelt by its sounds, each phoneme's
/// sound once, into the loop's one container, keyed by the curriculum documents.
class MonsterActivityAssetLoader : public WordListActivityAssetLoader {
public:
    /// The phonemes of the words' phonics, each distinct one once, in order of first use.
    Tech::Flow::Routine LoadPhonemes();
    Engine::Ref<GameWorld::Learning::Assets::PhonemeAssets>
    GetPhoneme(const Orvane::Curriculum::Data::Objects::CurriculumPhonic& phonic) const;
    /// The distinct phonemes of the words, in order of first appearance.
    static std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumPhoneme>>
    PhonemesOf(const std::vector<WordElement>& words);
};

} // namespace Client::Activities::Monster
