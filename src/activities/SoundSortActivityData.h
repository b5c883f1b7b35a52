#pragma once

#include "activities/ActivityData.h"
#include "activities/PhonicsWordListActivityData.h"

#include <string>
#include <vector>

namespace Client::Activities {

/// The words of a sound sort, each with the phonic it is sorted by, and the words that belong to
/// no row; both also grouped by phonic in the order each phonic first appears. It is made only
/// from a lesson's sound-sort data source: a list of chosen words makes none.
class SoundSortActivityData : public ActivityData {
public:
    using WordWithPhonic = PhonicsWordListActivityData::WordWithPhonic;
    using Groups = PhonicsWordListActivityData::Groups;

    SoundSortActivityData(std::vector<WordWithPhonic> words, std::vector<WordWithPhonic> distractionWords,
                          std::string displayName);
    /// Refused with NotImplementedError: the game's content is a lesson's.
    explicit SoundSortActivityData(const std::vector<WordElement>& elements);
    /// A lesson's sound-sort data source; another kind of document is refused with
    /// NotImplementedError.
    explicit SoundSortActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& curriculumObject);

    const std::vector<WordWithPhonic>& Words() const noexcept { return _words; }
    const std::vector<WordWithPhonic>& DistractionWords() const noexcept { return _distractionWords; }
    const Groups& WordsGroupedByEmphasisPhonic() const noexcept { return _groups; }
    const Groups& DistractionWordsGroupedByEmphasisPhonic() const noexcept { return _distractionGroups; }
    /// Whether one of the word's own phonics is a sound the rows are grouped by: a word paired
    /// with a sound it does not have is the list's mistake.
    bool IsFiled(const Orvane::Curriculum::Data::Objects::CurriculumWord& word) const;
    /// The words and the distraction words, whose assets the game loads.
    std::vector<WordWithPhonic> AllPairs() const;
    /// The first `count` words with every distraction word, as a lesson's list may hold fewer
    /// than a launcher asks for.
    Engine::Ref<SoundSortActivityData> Take(size_t count) const;

private:
    std::vector<WordWithPhonic> _words;
    std::vector<WordWithPhonic> _distractionWords;
    Groups _groups;
    Groups _distractionGroups;
};

} // namespace Client::Activities
