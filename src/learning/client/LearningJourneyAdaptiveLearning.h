#pragma once

#include "learning/client/GeneralAdaptiveLearning.h"

#include "learning/Sorters.h"

namespace Client::ClientProgression {

/// The parent area's model over a whole loaded curriculum: least mastered first, its results
/// saved as the learning journey's. Its usage counter is not one of its own sorters: callers
/// pass it when they choose content and raise its counts themselves.
class LearningJourneyAdaptiveLearning : public GameWorld::Learning::Core::AdaptiveLearning<CurriculumData> {
public:
    LearningJourneyAdaptiveLearning(
        CurriculumData data, Engine::Ref<GameWorld::Learning::Core::IAdaptiveLearningDataStore> store,
        std::shared_ptr<const GameWorld::Learning::Core::CurriculumFilterHashSet> set)
        : AdaptiveLearning(std::move(data), std::move(store), std::move(set)) {}

    const Engine::Ref<GameWorld::Learning::Core::Services::Sorting::SortByUsageCount>&
    UsageCountSorter() const noexcept {
        return _usageCountSorter;
    }

protected:
    bool ForLearningJourney() const override { return true; }
    GameWorld::Learning::Core::SorterList CreateInitialSorters(const CurriculumData&) override;
    Engine::Ref<GameWorld::Learning::Core::LearningElementCollection>
    CreateLearningElementCollection(const CurriculumData& data) override;

private:
    Engine::Ref<GameWorld::Learning::Core::Services::Sorting::SortByUsageCount> _usageCountSorter;
};

} // namespace Client::ClientProgression
