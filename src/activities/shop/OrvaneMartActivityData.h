#pragma once

#include "activities/ActivityData.h"

#include "curriculum/objects/DataSourceObjects.h"
#include "learning/LearningElement.h"

#include <vector>

namespace Client::Activities::OrvaneMart {

using ScenarioElement = GameWorld::Learning::Core::Elements::ILearningElementOf<
    Orvane::Curriculum::Data::Objects::CurriculumOrvaneMartScenario>;
using ChallengeRef = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumOrvaneMartChallenge>;
using ItemWordRef = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>;

/// One shift's content: the scenario's challenges in order, the scenario's learning element
/// (every answer is registered against it) and every item word of every challenge, repeats
/// included, in challenge order.
class OrvaneMartActivityData : public ActivityData {
public:
    /// The first scenario of the chosen elements; none leaves the data without challenges,
    /// which the loader reports.
    explicit OrvaneMartActivityData(const std::vector<ScenarioElement>& scenarios);

    /// Empty when the data was made without a scenario.
    std::vector<ChallengeRef> Challenges;
    bool HasChallenges = false;
    GameWorld::Learning::Core::Elements::LearningElementRef Scenario;
    std::vector<ItemWordRef> AllItems;
};

} // namespace Client::Activities::OrvaneMart
