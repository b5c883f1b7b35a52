/*
 * Turns the first of the chosen scenarios into the shift's data: its challenges, a flat list of
 * their items, and the name and document id of its learning element.
 */
#include "activities/shop/OrvaneMartActivityData.h"
#include "activities/ActivityDataInterfaces.h"

namespace Client::Activities::OrvaneMart {

namespace {
void Fill(OrvaneMartActivityData& data,
          const Orvane::Curriculum::Data::Objects::CurriculumOrvaneMartScenario* scenario) {
    if (!scenario)
        return;
    data.HasChallenges = true;
    data.Challenges = scenario->Challenges;
    // A null challenge stays in Challenges but adds no items; challenges of 2 and 3 items give 5
    // entries.
    for (const auto& challenge : data.Challenges)
        if (challenge)
            data.AllItems.insert(data.AllItems.end(), challenge->Items.begin(), challenge->Items.end());
}
} // namespace

OrvaneMartActivityData::OrvaneMartActivityData(const std::vector<ScenarioElement>& scenarios) {
    // Scenarios after the first are ignored. An empty list or an empty first entry leaves
    // HasChallenges false.
    if (scenarios.empty() || !scenarios.front())
        return;
    Scenario = scenarios.front().Element();
    Fill(*this, &scenarios.front().Target());
    DisplayName = Scenario->ElementName();
    SourceCurriculumDocumentId = Scenario->ElementID().ToString();
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IOrvaneMartScenarios<OrvaneMartActivityData>);

} // namespace Client::Activities::OrvaneMart
