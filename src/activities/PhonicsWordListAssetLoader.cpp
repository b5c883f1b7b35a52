/*
 * Loads the distinct words and phonemes behind a list of pairs and later finds them again by
 * document ID. The routine passes each loaded instance to the caller's callback, which the loader
 * template uses to fill its asset container; the two lookups then read that container.
 */
#include "activities/PhonicsWordListAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/flow/Future.h"

#include <algorithm>

namespace Client::Activities::Detail {

namespace Assets = GameWorld::Learning::Assets;
namespace Objects = Orvane::Curriculum::Data::Objects;

// The pairs and the callback are taken by value because the coroutine goes on after the call
// returns; the scope is only referenced and must outlive it.
Tech::Flow::Routine LoadWordsAndPhonemes(Tech::Vexel::Scope& scope,
                                         std::vector<PhonicsWordListActivityData::WordWithPhonic> pairs,
                                         std::function<void(const Engine::Ref<MappingInstance>&)> index) {
    std::vector<Engine::Ref<Objects::CurriculumWord>> words;
    std::vector<Engine::Ref<Objects::CurriculumPhoneme>> phonemes;
    for (const auto& pair : pairs) {
        if (!pair || !pair->Word || !pair->Phonic)
            continue;
        if (std::ranges::none_of(words, [&](const auto& each) { return each->Equals(*pair->Word); }))
            words.push_back(pair->Word);
        const auto& phoneme = pair->Phonic->Phoneme;
        // A phonic without a phoneme adds no sound, but its word is still loaded.
        if (phoneme &&
            std::ranges::none_of(phonemes, [&](const auto& each) { return each->Equals(*phoneme); }))
            phonemes.push_back(phoneme);
    }
    auto wordLoads = Engine::New<Assets::WordLoader>(&scope)->LoadAssets(words);
    auto phonemeLoads = Engine::New<Assets::PhonemeLoader>(&scope)->LoadAssets(phonemes);
    co_yield wordLoads;
    co_yield phonemeLoads;
    // Checked before any indexing, so a failure of either load leaves nothing half indexed.
    if (!wordLoads->Available() || !phonemeLoads->Available())
        throw Engine::InvalidOperationError("The phonics game's assets were not delivered");
    for (const auto& loaded : wordLoads->Value())
        index(loaded);
    for (const auto& loaded : phonemeLoads->Value())
        index(loaded);
}

Engine::Ref<Assets::WordAssets> WordIn(const AssetContainer& container, const Objects::CurriculumWord& word) {
    if (!container.Contains(word.ID))
        return {};
    return Engine::Cast<Assets::WordAssets>(container[word.ID]);
}

// The key is the phoneme's ID, not the phonic's, so phonics that share a phoneme get the same
// sound.
Engine::Ref<Assets::PhonemeAssets> PhonemeIn(const AssetContainer& container,
                                             const Objects::CurriculumPhonic& phonic) {
    if (!phonic.Phoneme || !container.Contains(phonic.Phoneme->ID))
        return {};
    return Engine::Cast<Assets::PhonemeAssets>(container[phonic.Phoneme->ID]);
}

} // namespace Client::Activities::Detail
