#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/PhonicsWordListActivityData.h"

#include "learning/assets/MappingInstances.h"

#include <functional>
#include <vector>

namespace Client::Activities {

namespace Detail {
/// Loads the pictures and spoken words of the pairs' words and the sounds of their phonics'
/// phonemes into `scope`, handing each loaded instance to `index`.
Tech::Flow::Routine LoadWordsAndPhonemes(Tech::Vexel::Scope& scope,
                                         std::vector<PhonicsWordListActivityData::WordWithPhonic> pairs,
                                         std::function<void(const Engine::Ref<MappingInstance>&)> index);
Engine::Ref<GameWorld::Learning::Assets::WordAssets>
WordIn(const AssetContainer& container, const Orvane::Curriculum::Data::Objects::CurriculumWord& word);
Engine::Ref<GameWorld::Learning::Assets::PhonemeAssets>
PhonemeIn(const AssetContainer& container, const Orvane::Curriculum::Data::Objects::CurriculumPhonic& phonic);
} // namespace Detail

/// Loads what a phonics game plays with: every word's picture and spoken word and every
/// phonic's sound, each indexed by its document in the asset container. The data names its
/// pairs with `AllPairs()`.
template <class TData>
class WordPhonicAssetLoader : public TypedActivityAssetLoader<TData> {
public:
    Tech::Flow::Routine LoadAssets() {
        if (!this->TypedData)
            throw Engine::NullReferenceError("A phonics game's loader was given no words");
        return Detail::LoadWordsAndPhonemes(
            this->LoadScope(), this->TypedData->AllPairs(),
            [this](const Engine::Ref<MappingInstance>& loaded) { this->IndexAssets(loaded); });
    }
    /// The word's assets once loaded; none for a word the game was not given.
    Engine::Ref<GameWorld::Learning::Assets::WordAssets>
    GetWord(const Orvane::Curriculum::Data::Objects::CurriculumWord& word) const {
        return Detail::WordIn(*this->AssetContainer, word);
    }
    /// The sound of the phonic's phoneme; none when it was not loaded or is of another kind.
    Engine::Ref<GameWorld::Learning::Assets::PhonemeAssets>
    GetPhoneme(const Orvane::Curriculum::Data::Objects::CurriculumPhonic& phonic) const {
        return Detail::PhonemeIn(*this->AssetContainer, phonic);
    }
};

/// The loader of the games played on a phonics word list.
class PhonicsWordListAssetLoader : public WordPhonicAssetLoader<PhonicsWordListActivityData> {};

} // namespace Client::Activities
