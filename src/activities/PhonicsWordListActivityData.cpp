/*
 * Turns chosen words or a lesson's document into word and phonic pairs for a game. Both of those
 * constructors only prepare pairs and a name, then delegate to the pair constructor, which drops
 * incomplete pairs and builds the groups. The pairs and the groups therefore agree from
 * construction on, and Take goes through the same constructor to keep it so.
 */
#include "activities/PhonicsWordListActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/ActivityConfiguration.h"

#include "framework/general/Log.h"

#include <algorithm>

namespace Client::Activities {

namespace {

using Classroom::Curriculum::CurriculumPhonicsWordList;
using Classroom::Curriculum::CurriculumWordWithPhonic;

std::vector<PhonicsWordListActivityData::WordWithPhonic> PairsOf(const std::vector<WordElement>& elements) {
    std::vector<PhonicsWordListActivityData::WordWithPhonic> pairs;
    for (const auto& element : elements) {
        if (!element)
            continue;
        auto& word = element.Target();
        const auto& phonics = word.Phonics();
        // Only the first phonic counts: a word whose first entry is null is left out even if later
        // entries are set.
        if (!phonics || phonics->empty() || !phonics->front()) {
            Tech::General::Log::Warning("The word " + word.ElementName() +
                                        " has no phonics and is left out of a phonics game");
            continue;
        }
        auto pair = Engine::New<CurriculumWordWithPhonic>();
        pair->Word = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>(&word);
        pair->Phonic = phonics->front();
        pairs.push_back(pair);
    }
    return pairs;
}

// Names every non-null element, including words that PairsOf leaves out: with "cat" and a "dog"
// without phonics, the name is "cat, dog" but there is one pair.
std::string NameOf(const std::vector<WordElement>& elements) {
    std::string name;
    for (const auto& element : elements) {
        if (!element)
            continue;
        if (!name.empty())
            name += ", ";
        name += element.Target().ElementName();
    }
    return name;
}

const CurriculumPhonicsWordList&
WordList(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    auto* list = dynamic_cast<const CurriculumPhonicsWordList*>(object.Get());
    if (!list)
        throw Entities::ActivityLauncher::NotImplementedError(
            "A phonics word list is made only from a phonics word list data source");
    return *list;
}

} // namespace

PhonicsWordListActivityData::PhonicsWordListActivityData(std::vector<WordWithPhonic> words,
                                                         std::string displayName) {
    for (auto& pair : words)
        if (pair && pair->Word && pair->Phonic)
            _words.push_back(std::move(pair));
    DisplayName = std::move(displayName);
    // Must come after the loop, as the groups are computed from the kept pairs.
    Group();
}

PhonicsWordListActivityData::PhonicsWordListActivityData(const std::vector<WordElement>& elements)
    : PhonicsWordListActivityData(PairsOf(elements), NameOf(elements)) {}

PhonicsWordListActivityData::PhonicsWordListActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& curriculumObject)
    : PhonicsWordListActivityData(WordList(curriculumObject).Words, curriculumObject->Name) {
    SourceCurriculumDocumentId = curriculumObject->ID.ToString();
}

Engine::Ref<PhonicsWordListActivityData> PhonicsWordListActivityData::Take(size_t count) const {
    auto kept = _words;
    // Only ever shrinks: a count of 5 on 3 pairs keeps the 3, where an unguarded resize would add
    // null pairs.
    if (kept.size() > count)
        kept.resize(count);
    auto data = Engine::New<PhonicsWordListActivityData>(std::move(kept), DisplayName);
    // The pair constructor knows nothing of a source document, so the shortened copy would lose
    // its link without this line.
    data->SourceCurriculumDocumentId = SourceCurriculumDocumentId;
    return data;
}

void PhonicsWordListActivityData::Group() { _groups = GroupByPhonic(_words); }

PhonicsWordListActivityData::Groups
PhonicsWordListActivityData::GroupByPhonic(const std::vector<WordWithPhonic>& pairs) {
    Groups groups;
    for (const auto& pair : pairs) {
        // Repeated here because callers of this public static method may pass pairs that no
        // constructor has filtered.
        if (!pair || !pair->Word || !pair->Phonic)
            continue;
        // Phonics are matched by Equals, not by reference, so separate objects for one phonic
        // share a group. Pairs cat/a, dog/o, hat/a give a: cat, hat and then o: dog. A repeated
        // word is kept each time.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& each) { return each.first->Equals(*pair->Phonic); });
        if (group == groups.end())
            groups.emplace_back(pair->Phonic, std::vector<Word>{pair->Word});
        else
            group->second.push_back(pair->Word);
    }
    return groups;
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IPhonicsWordList<PhonicsWordListActivityData>);

} // namespace Client::Activities
