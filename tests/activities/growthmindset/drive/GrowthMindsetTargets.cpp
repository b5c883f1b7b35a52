/*
 * Gives drive scripts one wait condition for watching the running growth mindset activity: its
 * phase, its part, the director's time and state, and its actors. The activity is looked up again
 * at each check and the answer is false while there is none, so a script may begin waiting before
 * it runs.
 */
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "activities/growthmindset/GrowthMindsetActivity.h"

#include "engine/core/Enum.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/timeline/PlayableDirector.h"

namespace Drive {

namespace {

using namespace Client::Activities::GrowthMindset;

void RegisterGrowthMindsetTargets() {
    // `growthmindset phase NAME`, `part NAME` (the part being played), `time-over SECONDS` (the
    // director's time), `held` (the director stands still), `actors N` (characters readied, none
    // of them walking by itself).
    Commands::RegisterCondition("growthmindset", [](Context&, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: wait-for growthmindset phase|part|time-over|held|actors ...");
        auto* game = RunningMainLoop<GrowthMindsetActivity>();
        if (!game)
            return false;
        auto* director = game->Director();
        if (a[0] == "phase" && a.size() == 2)
            return Engine::EnumName(game->CurrentPhase()) == a[1];
        if (a[0] == "part" && a.size() == 2)
            return Engine::EnumName(game->AnimationType()) == a[1];
        // The comparison is strict: `time-over 2` is still false at exactly 2.
        if (a[0] == "time-over" && a.size() == 2)
            return director && director->Time() > std::stod(a[1]);
        if (a[0] == "held")
            return director && director->State() == Engine::PlayState::Paused;
        if (a[0] == "actors" && a.size() == 2) {
            auto* beat = game->Beat();
            // The count must match exactly before the actors themselves are looked at. With
            // `actors 0` and an empty list the loop below has nothing to refuse, so the condition
            // holds.
            if (!beat || beat->AllActors.size() != std::stoul(a[1]))
                return false;
            for (const auto& actor : beat->AllActors)
                if (!actor.Get() || actor.Get()->Enabled())
                    return false;
            return true;
        }
        // A known name with the wrong number of arguments ends here too.
        throw Failure("unknown growthmindset condition \"" + a[0] + "\"");
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("growthmindset", &RegisterGrowthMindsetTargets);

} // namespace

} // namespace Drive
