/*
 * Collects the distinct phonemes of the run's words, loads their sounds and looks them up again.
 * LoadPhonemes gathers the list with PhonemesOf, waits for the load and indexes the result;
 * GetPhoneme reads it back from AssetContainer by phoneme ID, so it finds a sound only after that.
 */
#include "activities/monster/MonsterActivityAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/flow/Future.h"

#include <algorithm>

namespace Client::Activities::Monster {

namespace Assets = GameWorld::Learning::Assets;
namespace Objects = Orvane::Curriculum::Data::Objects;

std::vector<Engine::Ref<Objects::CurriculumPhoneme>>
MonsterActivityAssetLoader::PhonemesOf(const std::vector<WordElement>& words) {
    std::vector<Engine::Ref<Objects::CurriculumPhoneme>> phonemes;
    for (const auto& word : words) {
        // Words without phonics are skipped, so a list with none yields an empty result.
        if (!word || !word.Target().Phonics())
            continue;
        for (const auto& phonic : *word.Target().Phonics()) {
            const auto& phoneme = phonic ? phonic->Phoneme : nullptr;
            // Equals compares content, not pointers: phonemes a, b, a give a, b.
            if (phoneme &&
                std::ranges::none_of(phonemes, [&](const auto& each) { return each->Equals(*phoneme); }))
                phonemes.push_back(phoneme);
        }
    }
    return phonemes;
}

Tech::Flow::Routine MonsterActivityAssetLoader::LoadPhonemes() {
    if (!TypedData)
        throw Engine::NullReferenceError("The monster game's loader was given no words");
    auto phonemes = PhonemesOf(TypedData->Words());
    if (phonemes.empty())
        co_return;
    auto loads = Engine::New<Assets::PhonemeLoader>(&LoadScope())->LoadAssets(phonemes);
    co_yield loads;
    // Waiting also ends for a failed load, so the result is checked before Value is read.
    if (!loads->Available())
        throw Engine::InvalidOperationError("The monster game's phoneme sounds were not delivered");
    IndexAssets(loads->Value());
}

Engine::Ref<Assets::PhonemeAssets>
MonsterActivityAssetLoader::GetPhoneme(const Objects::CurriculumPhonic& phonic) const {
    if (!phonic.Phoneme || !AssetContainer->Contains(phonic.Phoneme->ID))
        return {};
    return Engine::Cast<Assets::PhonemeAssets>((*AssetContainer)[phonic.Phoneme->ID]);
}

} // namespace Client::Activities::Monster
