/*
 * Turns a lesson's sound-sort document into pairs of word and phonic, held as one list to sort and
 * one to distract, each with its own grouping. The document constructor checks the type and
 * delegates to the list constructor, which drops incomplete pairs before it groups them. A
 * shortened copy passes through that same constructor, so its groups cover just the words it kept.
 */
#include "activities/SoundSortActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/ActivityConfiguration.h"

#include <algorithm>

namespace Client::Activities {

namespace {

std::vector<SoundSortActivityData::WordWithPhonic>
Complete(std::vector<SoundSortActivityData::WordWithPhonic> pairs) {
    // The pair itself is tested first because the other two tests read through it.
    std::erase_if(pairs, [](const auto& pair) { return !pair || !pair->Word || !pair->Phonic; });
    return pairs;
}

// The result refers into the caller's object and must not outlive it.
const Classroom::Curriculum::CurriculumSoundSort&
SoundSort(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    auto* sort = dynamic_cast<const Classroom::Curriculum::CurriculumSoundSort*>(object.Get());
    if (!sort)
        throw Entities::ActivityLauncher::NotImplementedError(
            "A sound sort is made only from a sound-sort data source");
    return *sort;
}

} // namespace

SoundSortActivityData::SoundSortActivityData(std::vector<WordWithPhonic> words,
                                             std::vector<WordWithPhonic> distractionWords,
                                             std::string displayName)
    : _words(Complete(std::move(words))), _distractionWords(Complete(std::move(distractionWords))) {
    DisplayName = std::move(displayName);
    // Grouping reads the members, since the parameters have been moved from by now.
    _groups = PhonicsWordListActivityData::GroupByPhonic(_words);
    _distractionGroups = PhonicsWordListActivityData::GroupByPhonic(_distractionWords);
}

SoundSortActivityData::SoundSortActivityData(const std::vector<WordElement>&) {
    throw Entities::ActivityLauncher::NotImplementedError(
        "A sound sort is made only from a lesson's sound-sort data source");
}

SoundSortActivityData::SoundSortActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& curriculumObject)
    : SoundSortActivityData(
          SoundSort(curriculumObject).Words,
          SoundSort(curriculumObject).DistractionWords.value_or(std::vector<WordWithPhonic>{}),
          curriculumObject->Name) {
    // The delegated constructor never sees the document, so its id is recorded here.
    SourceCurriculumDocumentId = curriculumObject->ID.ToString();
}

// Only the groups of the sorted words count, not those of the distraction words. A word without
// phonics gives false.
bool SoundSortActivityData::IsFiled(const Orvane::Curriculum::Data::Objects::CurriculumWord& word) const {
    const auto& phonics = word.Phonics();
    return phonics && std::any_of(phonics->begin(), phonics->end(), [&](const auto& own) {
               return own && std::any_of(_groups.begin(), _groups.end(), [&](const auto& group) {
                          return group.first && own->Equals(*group.first);
                      });
           });
}

std::vector<SoundSortActivityData::WordWithPhonic> SoundSortActivityData::AllPairs() const {
    auto pairs = _words;
    pairs.insert(pairs.end(), _distractionWords.begin(), _distractionWords.end());
    return pairs;
}

Engine::Ref<SoundSortActivityData> SoundSortActivityData::Take(size_t count) const {
    auto kept = _words;
    // Asking for 4 of 6 words keeps the first 4, and asking for 10 keeps all 6.
    if (kept.size() > count)
        kept.resize(count);
    auto data = Engine::New<SoundSortActivityData>(std::move(kept), _distractionWords, DisplayName);
    // The list constructor takes no document id, so the copy would lose it without this line.
    data->SourceCurriculumDocumentId = SourceCurriculumDocumentId;
    return data;
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IPhonicsWordList<SoundSortActivityData>);

} // namespace Client::Activities
