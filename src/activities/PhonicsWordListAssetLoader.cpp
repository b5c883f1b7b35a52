#include "activities/PhonicsWordListAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/flow/Future.h"

#include <algorithm>

namespace Client::Activities {

namespace Assets = GameWorld::Learning::Assets;
namespace Objects = Orvane::Curriculum::Data::Objects;

Tech::Flow::Routine PhonicsWordListAssetLoader::LoadAssets() {
    if (!TypedData)
        throw Engine::NullReferenceError("A phonics game's loader was given no words");
    std::vector<Engine::Ref<Objects::CurriculumWord>> words;
    std::vector<Engine::Ref<Objects::CurriculumPhoneme>> phonemes;
    for (const auto& pair : TypedData->Words()) {
        if (std::ranges::none_of(words, [&](const auto& each) { return each->Equals(*pair->Word); }))
            words.push_back(pair->Word);
        const auto& phoneme = pair->Phonic->Phoneme;
        if (phoneme &&
            std::ranges::none_of(phonemes, [&](const auto& each) { return each->Equals(*phoneme); }))
            phonemes.push_back(phoneme);
    }
    auto wordLoads = Engine::New<Assets::WordLoader>(&LoadScope())->LoadAssets(words);
    auto phonemeLoads = Engine::New<Assets::PhonemeLoader>(&LoadScope())->LoadAssets(phonemes);
    co_yield wordLoads;
    co_yield phonemeLoads;
    if (!wordLoads->Available() || !phonemeLoads->Available())
        throw Engine::InvalidOperationError("The phonics game's assets were not delivered");
    IndexAssets(wordLoads->Value());
    IndexAssets(phonemeLoads->Value());
}

Engine::Ref<Assets::WordAssets>
PhonicsWordListAssetLoader::GetWord(const Objects::CurriculumWord& word) const {
    if (!AssetContainer->Contains(word.ID))
        return {};
    return Engine::Cast<Assets::WordAssets>((*AssetContainer)[word.ID]);
}

Engine::Ref<Assets::PhonemeAssets>
PhonicsWordListAssetLoader::GetPhoneme(const Objects::CurriculumPhonic& phonic) const {
    if (!phonic.Phoneme || !AssetContainer->Contains(phonic.Phoneme->ID))
        return {};
    return Engine::Cast<Assets::PhonemeAssets>((*AssetContainer)[phonic.Phoneme->ID]);
}

} // namespace Client::Activities
