/*
 * Picks the learning elements for one activity by running the adaptive model once for reading and
 * once for listening, then returning the group with the lower average mastery. The overloads with
 * loose arguments pack them into an Instructions value and hand it to the last overload, which
 * does all the work. An empty result means that the requirements ask for no elements or that
 * neither category could supply enough of them.
 */
#include "activities/LearningContentSelector.h"

#include "activities/Requirements.h"

#include "learning/LearningElementGroup.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

#include <cmath>

namespace Client::Entities::ActivityLauncher {

using GameWorld::Learning::Core::Elements::LearningElementGroup;
using GameWorld::Learning::Core::Services::CombinedFilter;
using Orvane::Wrenfold::Shared::LearningCategory;

// Unset parts are written as null, so a default value reads Instructions[Requirements = null,
// Filter = null, VexelActivityType? = null, AdditionalSorters = null]. Sorters are separated by
// one space, with none before the first.
std::string LearningContentSelector::Instructions::ToString() const {
    std::string text = "Instructions[";
    text += Engine::Format("{0} = {1}, ", "Requirements", Requirements ? Requirements->ToString() : "null");
    text += Engine::Format("{0} = {1}, ", "Filter", Filter ? Filter->ToString() : "null");
    text += Engine::Format("{0}? = {1}, ", "VexelActivityType",
                           ActivityType ? Engine::EnumName(*ActivityType) : "null");
    text += "AdditionalSorters = ";
    if (AdditionalSorters.empty()) {
        text += "null";
    } else {
        for (size_t i = 0; i < AdditionalSorters.size(); ++i)
            text += (i ? " " : "") + AdditionalSorters[i]->ToString();
    }
    return text + "]";
}

std::vector<LearningElementRef>
LearningContentSelector::SelectLearningContent(const Engine::Ref<RequirementCollection>& requirements,
                                               VexelActivityType activityType) const {
    Instructions instructions;
    instructions.Requirements = requirements;
    instructions.ActivityType = activityType;
    return SelectLearningContent(instructions);
}

std::vector<LearningElementRef>
LearningContentSelector::SelectLearningContent(const Engine::Ref<RequirementCollection>& requirements,
                                               const std::optional<std::vector<DocumentID>>& ids,
                                               std::optional<VexelActivityType> activityType) const {
    Instructions instructions;
    instructions.Requirements = requirements;
    instructions.ActivityType = activityType;
    // Without ids the Filter stays null, which the final overload takes as no further restriction.
    if (ids && !ids->empty())
        instructions.Filter = Engine::New<Requirements::MustIncludeIDsFilter>(*ids);
    return SelectLearningContent(instructions);
}

std::vector<LearningElementRef> LearningContentSelector::SelectLearningContent(
    const Engine::Ref<RequirementCollection>& requirements,
    std::shared_ptr<const std::vector<LearningElementRef>> elements,
    std::optional<VexelActivityType> activityType) const {
    Instructions instructions;
    instructions.Requirements = requirements;
    instructions.ActivityType = activityType;
    // Only a null pointer skips the filter. Unlike the id overload, emptiness is not tested, so an
    // empty list still installs one.
    if (elements)
        instructions.Filter =
            Engine::New<Requirements::MustIncludeLearningElementsFilter>(std::move(elements));
    return SelectLearningContent(instructions);
}

std::vector<LearningElementRef>
LearningContentSelector::SelectLearningContent(const Instructions& instructions) const {
    // Must come first: the requirements are dereferenced from here on, and an activity that
    // teaches no elements needs no query.
    if (!instructions.Requirements || instructions.Requirements->NonLearningElementActivity)
        return {};
    auto filter = instructions.Requirements->CreateFilter();
    // Added before the loop, so the caller's restriction holds for both categories, which share
    // this one filter object.
    if (instructions.Filter)
        filter->AddFilter(instructions.Filter);
    // Serves as both cap and threshold: with 6, a category offering 10 elements gives its first 6,
    // and one offering 4 is dropped.
    const int minimum = instructions.Requirements->MinimumLearningElements;

    std::vector<Engine::Ref<LearningElementGroup>> groups;
    for (auto category : {LearningCategory::ReadUnderstandWord, LearningCategory::ListenUnderstandWord}) {
        // The list is rebuilt on each pass because the category filter differs; the activity type
        // filter joins only when a type was given.
        GameWorld::Learning::Core::Services::FilterList members{
            filter, Engine::New<Requirements::LearningCategoryFilter>(
                        std::make_shared<std::vector<LearningCategory>>(1, category))};
        if (instructions.ActivityType)
            members.push_back(_adaptiveLearning->CreateActivityTypeFilter(*instructions.ActivityType));
        auto iterator = _adaptiveLearning->CreateLearningElementIterator(
            Engine::New<CombinedFilter>(std::span<const FilterRef>(members)), instructions.AdditionalSorters);
        if (iterator->IsInvalid())
            continue;
        auto group = Engine::New<LearningElementGroup>(category);
        std::vector<LearningElementRef> taken;
        while (static_cast<int>(taken.size()) < minimum && !iterator->Complete()) {
            auto element = iterator->Next();
            // An empty element ends the category early, and the count check below then decides
            // whether the group survives.
            if (!element)
                break;
            taken.push_back(std::move(element));
        }
        if (static_cast<int>(taken.size()) < minimum)
            continue;
        // Elements go in only once the count is met, and before the comparison below reads
        // AverageMastery.
        group->Add(std::span<const LearningElementRef>(taken));
        groups.push_back(std::move(group));
    }
    if (groups.empty())
        return {};
    // With reading at 0.4 and listening at 0.6 the reading group stays; with both at 0.4, or
    // either one NaN, the listening group replaces it. The order of the category list above
    // therefore settles ties.
    auto chosen = groups.front();
    for (size_t i = 1; i < groups.size(); ++i)
        // Only a strictly lower average keeps the earlier group; NaN compares false too.
        if (!(chosen->AverageMastery < groups[i]->AverageMastery))
            chosen = groups[i];
    return chosen->LearningElements();
}

} // namespace Client::Entities::ActivityLauncher
