#pragma once

#include "learning/AdaptiveLearning.h"

#include "curriculum/DocumentLinkCollection.h"

namespace Client::ClientProgression {

using CurriculumData = Engine::Ref<Orvane::Curriculum::Data::DocumentLinkCollection>;

/// A model over a whole loaded curriculum with no sort of its own: without further sorters it
/// hands content out in the curriculum's order. The classroom uses it, as a teacher chooses.
class GeneralAdaptiveLearning : public GameWorld::Learning::Core::AdaptiveLearning<CurriculumData> {
public:
    GeneralAdaptiveLearning(CurriculumData data,
                            Engine::Ref<GameWorld::Learning::Core::IAdaptiveLearningDataStore> store,
                            std::shared_ptr<const GameWorld::Learning::Core::CurriculumFilterHashSet> set)
        : AdaptiveLearning(std::move(data), std::move(store), std::move(set)) {}

protected:
    bool ForLearningJourney() const override { return false; }
    GameWorld::Learning::Core::SorterList CreateInitialSorters(const CurriculumData&) override { return {}; }
    Engine::Ref<GameWorld::Learning::Core::LearningElementCollection>
    CreateLearningElementCollection(const CurriculumData& data) override;
};

} // namespace Client::ClientProgression
