#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/PhonicsWordListActivityData.h"

#include "learning/assets/MappingInstances.h"

namespace Client::Activities {

/// Loads what a phonics game plays with: every word's picture and spoken word and every
/// phonic's sound, each indexed by its document in the asset container.
class PhonicsWordListAssetLoader : public TypedActivityAssetLoader<PhonicsWordListActivityData> {
public:
    Tech::Flow::Routine LoadAssets();

    /// The word's assets once loaded; none for a word the game was not given.
    Engine::Ref<GameWorld::Learning::Assets::WordAssets>
    GetWord(const Orvane::Curriculum::Data::Objects::CurriculumWord& word) const;
    /// The sound of the phonic's phoneme; none when it was not loaded or is of another kind.
    Engine::Ref<GameWorld::Learning::Assets::PhonemeAssets>
    GetPhoneme(const Orvane::Curriculum::Data::Objects::CurriculumPhonic& phonic) const;
};

} // namespace Client::Activities
