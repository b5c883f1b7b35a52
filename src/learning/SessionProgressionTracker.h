#pragma once

#include "learning/LearningElementResult.h"
#include "learning/LearningElementResultRegistrar.h"

#include <vector>

namespace GameWorld::Learning::Core {

/// Counts, for every element answered since the world was last loaded, its right answers; an
/// element counts from its first answer, even a wrong one. The parents' session report reads it.
class SessionProgressionTracker : public Engine::Object {
public:
    /// Begins a new session with an empty tally, tracking the results of the progression
    /// root's learning model. The home edition calls it each time the world loads.
    static void StartTracking();
    /// Begins a new session over the results of one registrar.
    static void StartTracking(Services::LearningElementResultRegistrar& registrar);
    /// The session's elements in the order first answered; empty before the first session.
    static std::vector<LearningElementResult> GetSessionResults();
    /// Ends the session (a full restart).
    static void StopTracking();

    void ResultRegistered(const Services::RegisteredResult& result);

private:
    static Engine::Ref<SessionProgressionTracker>& Instance();
    /// Few elements are answered in one stay, so a list searched by element equality serves.
    std::vector<std::pair<Elements::LearningElementRef, int32_t>> _session;
};

} // namespace GameWorld::Learning::Core
