#pragma once

#include "activities/ActivityData.h"
#include "activities/WordListActivityData.h"

#include "learning/ClassroomCurriculumObjects.h"

#include "curriculum/objects/CurriculumObjects.h"

#include <string>
#include <utility>
#include <vector>

namespace Client::Activities {

/// The words of a phonics game, each with the phonic the game is about, and the same words
/// grouped by that phonic in the order each phonic first appears.
class PhonicsWordListActivityData : public ActivityData {
public:
    using WordWithPhonic = Engine::Ref<Classroom::Curriculum::CurriculumWordWithPhonic>;
    using Phonic = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumPhonic>;
    using Word = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>;
    using Groups = std::vector<std::pair<Phonic, std::vector<Word>>>;

    /// The pairs as given; a pair without a word or a phonic is left out.
    PhonicsWordListActivityData(std::vector<WordWithPhonic> words, std::string displayName);
    /// Each chosen word with its first phonic, named by the words joined with ", "; a word
    /// without phonics cannot be played for a sound and is left out.
    explicit PhonicsWordListActivityData(const std::vector<WordElement>& elements);
    /// A lesson's phonics word list; another kind of document is refused with NotImplementedError.
    explicit PhonicsWordListActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& curriculumObject);

    const std::vector<WordWithPhonic>& Words() const noexcept { return _words; }
    /// Every pair whose assets the game loads.
    const std::vector<WordWithPhonic>& AllPairs() const noexcept { return _words; }
    const Groups& WordsGroupByEmphasisPhonic() const noexcept { return _groups; }
    /// The first `count` pairs, as a lesson's list may hold fewer than a launcher asks for.
    Engine::Ref<PhonicsWordListActivityData> Take(size_t count) const;

    /// The pairs grouped by phonic, each phonic in the order it first appears.
    static Groups GroupByPhonic(const std::vector<WordWithPhonic>& pairs);

private:
    void Group();
    std::vector<WordWithPhonic> _words;
    Groups _groups;
};

} // namespace Client::Activities
