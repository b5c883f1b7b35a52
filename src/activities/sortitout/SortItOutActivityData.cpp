/*
 * Holds the groups to sort and decides whether they can be sorted. Data comes from a curriculum
 * source or from ready-made groups, while a bare word list is refused. Neither constructor checks
 * the groups: Problem does that separately, so data can exist and still be unplayable. The order
 * of Shelves is kept throughout.
 */
#include "activities/sortitout/SortItOutActivityData.h"
#include "activities/ActivityDataExtensions.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ClassroomActivityStarter.h"

#include "engine/core/Format.h"

namespace Client::Activities::DigitalActivities::SortItOut {

namespace Objects = Orvane::Curriculum::Data::Objects;

namespace {

constexpr const char* DisplayNameOfGame = "Sort It Out";

// Throws for an object that is not a sort-it-out source, so callers can use the reference without
// a check.
const Objects::CurriculumSortItOut& SourceOf(const Engine::Ref<Objects::CurriculumObject>& object) {
    auto source = Engine::Cast<Objects::CurriculumSortItOut>(object);
    if (!source)
        throw Entities::ActivityLauncher::NotImplementedError(
            "Sort It Out is played from a sort-it-out data source");
    return *source;
}

} // namespace

SortItOutActivityData::SortItOutActivityData(Groups shelves, bool startWithExample,
                                             Orvane::Curriculum::Data::SortItOutBackgroundType backgroundType)
    : Shelves(std::move(shelves)), StartWithExample(startWithExample), BackgroundType(backgroundType) {
    DisplayName = DisplayNameOfGame;
}

SortItOutActivityData::SortItOutActivityData(const Engine::Ref<Objects::CurriculumObject>& object,
                                             bool withRetriever) {
    // Comes first so that an unsuitable object is refused before any field is filled.
    const auto& source = SourceOf(object);
    SourceCurriculumDocumentId = object->ID.ToString();
    DisplayName = DisplayNameOfGame;
    StartWithExample = source.StartWithExample;
    BackgroundType = source.BackgroundType;
    for (const auto& group : source.Shelves)
        Shelves.push_back(ActivityDataExtensions::Convert(
            group, ActivityDataExtensions::ModelRetriever(withRetriever), source.ToString()));
}

SortItOutActivityData::SortItOutActivityData(const std::vector<WordElement>&) {
    throw Entities::ActivityLauncher::NotImplementedError(
        "Sort It Out is played from a sort-it-out data source");
}

// Missing words are passed on as they are; the asset loader skips them.
std::vector<WordElement> SortItOutActivityData::AllWords() const {
    std::vector<WordElement> all;
    for (const auto& group : Shelves)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// With groups of 3 and 2 words, a count of 4 keeps 3 and 1, while a count of 3 keeps the first
// group alone. A count of 0 leaves no groups, which Problem then reports.
Engine::Ref<SortItOutActivityData> SortItOutActivityData::Take(size_t count) const {
    Groups kept;
    for (const auto& group : Shelves) {
        std::vector<WordElement> words;
        for (const auto& word : group)
            if (count > 0) {
                words.push_back(word);
                --count;
            }
        if (!words.empty())
            kept.push_back(std::move(words));
    }
    auto data = Engine::New<SortItOutActivityData>(std::move(kept), StartWithExample, BackgroundType);
    // The constructor taking groups knows nothing of the source document, so its id is carried
    // over by hand.
    data->SourceCurriculumDocumentId = SourceCurriculumDocumentId;
    return data;
}

// Returns the first problem found, with group numbers counted from 0. Five groups fail against a
// MaxGroups of 4.
std::string SortItOutActivityData::Problem(const Groups& shelves, bool startWithExample) {
    if (shelves.empty())
        return "there are no groups";
    if (shelves.size() > MaxGroups)
        return Engine::Format("there are {0} groups, more than the {1} shelves", shelves.size(), MaxGroups);
    for (size_t i = 0; i < shelves.size(); ++i) {
        // An empty group is a problem only with the example, which needs a word to place; without
        // it the shelf simply starts bare.
        if (startWithExample && shelves[i].empty())
            return Engine::Format("group {0} has no word to start its shelf with", i);
        for (const auto& word : shelves[i])
            if (!word)
                return Engine::Format("group {0} lacks a word", i);
    }
    return {};
}

// Games and loaders ask for its content by the names of its kind.
static_assert(ISortItOutData<SortItOutActivityData>);

} // namespace Client::Activities::DigitalActivities::SortItOut
