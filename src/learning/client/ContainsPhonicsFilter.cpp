/*
 * Accepts a learning element only if its target is a word with at least one phonic and the asset
 * map knows the phoneme of each one. A single empty phonic or unmapped phoneme rejects the whole
 * word.
 */
#include "learning/client/ContainsPhonicsFilter.h"

#include "learning/assets/CurriculumAssetMap.h"

#include "curriculum/objects/CurriculumObjects.h"

namespace Client::ClientProgression {

using Orvane::Curriculum::Data::Objects::CurriculumWord;

bool ContainsPhonicsFilter::IsValid(
    const GameWorld::Learning::Core::Elements::ILearningElement& element) const {
    // The cast gives null for a target of another type, so such elements fail here without an
    // error.
    auto* word = dynamic_cast<const CurriculumWord*>(element.Target().Get());
    if (!word || !word->Phonics() || word->Phonics()->empty())
        return false;
    for (const auto& phonic : *word->Phonics()) {
        if (!phonic || !phonic->Phoneme ||
            !GameWorld::Learning::Assets::CurriculumAssetMap::ContainsId(phonic->Phoneme->ID))
            return false;
    }
    return true;
}

} // namespace Client::ClientProgression
