#pragma once

#include "activities/ActivityData.h"
#include "activities/WordListActivityData.h"

#include "curriculum/CurriculumEnums.h"
#include "curriculum/objects/DataSourceObjects.h"

#include <string>
#include <vector>

namespace Client::Activities::DigitalActivities::SortItOut {

/// The groups of a sort-it-out data source, one to a shelf, whether one picture of each group
/// starts on its shelf, and which sorting area shows them.
class SortItOutActivityData : public ActivityData {
public:
    using Groups = std::vector<std::vector<WordElement>>;
    /// The sorting areas have shelves for one to four groups.
    static constexpr size_t MaxGroups = 4;

    SortItOutActivityData(Groups shelves, bool startWithExample,
                          Orvane::Curriculum::Data::SortItOutBackgroundType backgroundType);
    /// The groups of a curriculum sort-it-out data source, their words through the learning
    /// model's retriever when asked; anything else is refused with NotImplementedError.
    explicit SortItOutActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object,
        bool withRetriever = false);
    /// Words alone make no groups: refused with NotImplementedError, so a launcher looks for a
    /// data source instead.
    explicit SortItOutActivityData(const std::vector<WordElement>& words);

    Groups Shelves;
    bool StartWithExample = false;
    Orvane::Curriculum::Data::SortItOutBackgroundType BackgroundType =
        Orvane::Curriculum::Data::SortItOutBackgroundType::Shelves;

    /// Every word, group by group, each group in its own order.
    std::vector<WordElement> AllWords() const;
    /// The first `count` words, group by group, in groups as they stand; groups left empty go.
    Engine::Ref<SortItOutActivityData> Take(size_t count) const;
    /// Why these groups cannot be sorted; empty when they can. There must be one to four
    /// groups, none holding a missing word, and with the example none empty.
    static std::string Problem(const Groups& shelves, bool startWithExample);
};

} // namespace Client::Activities::DigitalActivities::SortItOut
