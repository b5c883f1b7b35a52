/*
 * Tallies right answers per element for the current session, fed by a registrar's result event.
 * One shared tracker holds the tally: starting replaces it, stopping clears it, and reading copies
 * its entries into a new list.
 */
#include "learning/SessionProgressionTracker.h"

#include "learning/AdaptiveLearning.h"
#include "learning/Progression.h"

namespace GameWorld::Learning::Core {

Engine::Ref<SessionProgressionTracker>& SessionProgressionTracker::Instance() {
    static Engine::Ref<SessionProgressionTracker> instance;
    return instance;
}

void SessionProgressionTracker::StartTracking() {
    StartTracking(*GameWorld::Core::Progression::Instance().AdaptiveLearning()->GetResultRegistrar());
}

void SessionProgressionTracker::StartTracking(Services::LearningElementResultRegistrar& registrar) {
    auto tracker = Engine::New<SessionProgressionTracker>();
    registrar.OnResultRegistered.Add(tracker.Get(), &SessionProgressionTracker::ResultRegistered);
    // Replacing the tracker is what empties the tally, as each one starts with its own list.
    Instance() = tracker;
}

void SessionProgressionTracker::StopTracking() { Instance() = nullptr; }

std::vector<LearningElementResult> SessionProgressionTracker::GetSessionResults() {
    std::vector<LearningElementResult> results;
    if (const auto& tracker = Instance())
        for (const auto& [element, count] : tracker->_session)
            results.emplace_back(element, count);
    return results;
}

void SessionProgressionTracker::ResultRegistered(const Services::RegisteredResult& result) {
    if (!result.LearningElement)
        return;
    for (auto& [element, count] : _session) {
        // Equality, not object identity, decides, so two objects for the same element share one
        // count. The answers wrong, right, right leave it at 0, 1 and then 2.
        if (element->Equals(result.LearningElement.Get())) {
            count += result.Success ? 1 : 0;
            return;
        }
    }
    _session.emplace_back(result.LearningElement, result.Success ? 1 : 0);
}

} // namespace GameWorld::Learning::Core
