#pragma once

#include "curriculum/objects/CurriculumObjects.h"

#include "engine/core/OrderedMap.h"

#include <string>
#include <vector>

namespace Client::Activities::Common {

/// Choices over curriculum data that several activities make the same way.
class LearningDataUtility {
public:
    using Phonic = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumPhonic>;
    using Word = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>;
    using Groups = std::vector<std::pair<Phonic, std::vector<Word>>>;

    /// Up to `numberRequired` words, chosen at random, that belong to no used group, share no
    /// sound with a used group's phonic and have no letters that start a word of a used group.
    /// Fewer when the candidates run out.
    static std::vector<Word> FindDistractions(const Groups& allGroup,
                                              const std::vector<Phonic>& usedGroupKeys, int numberRequired);
    /// The distraction of a game on the `keys` alone: the first phonic of a random word that has
    /// phonics and none of them among the keys (by identifier). None when no such
    /// word is there, or among the objects none is a word.
    static Phonic FindDistractionPhonic(
        const std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>>& words,
        const std::vector<Phonic>& keys);
    /// "a" becomes "Aa"; longer graphemes stay as they are.
    static std::string FormatLetter(const std::string& letter);
};

} // namespace Client::Activities::Common
