#include "activities/ActivityRun.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Time.h"

namespace Client::Activities {

ActivityAnswerCounts ActivityAnswerCounts::Of(const std::vector<ActivityAnswer>& answers) {
    ActivityAnswerCounts counts;
    for (const auto& answer : answers) {
        counts.Questions += answer.FirstTry ? 1 : 0;
        counts.RightFirstTime += answer.FirstTry && answer.Correct ? 1 : 0;
        (answer.Correct ? counts.Right : counts.Wrong) += 1;
        if (answer.Registered)
            (answer.Correct ? counts.RegisteredRight : counts.RegisteredWrong) += 1;
    }
    return counts;
}

ActivityEnd EndOf(RunEnding ending, const ActivityAnswerCounts& counts, bool didSomeCheat) {
    switch (ending) {
    case RunEnding::Scored:
        return {true, ActivityResult{counts.RightFirstTime, didSomeCheat, counts.Questions}};
    case RunEnding::CompletedWithoutResult: return {true, std::nullopt};
    case RunEnding::Unmarked: return {};
    }
    return {};
}

// Seeded from the run seed and the frame the run is made in: a fixed seed plays a run again,
// two runs of one process differ, and no other generator's stream moves.
ActivityRun::ActivityRun(Engine::Ref<Registrar> registrar)
    : _registrar(std::move(registrar)),
      _random(Engine::RandomSeed::Get() ^
              (static_cast<uint64_t>(Engine::Time::FrameCount()) * 0x9E3779B97F4A7C15ull + 0x5DEECE66Dull)) {}

std::unordered_map<std::type_index, std::shared_ptr<void>>& ActivityMemory::Slots() {
    // The one store of what outlives a run, on purpose; cleared with the other static state.
    static std::unordered_map<std::type_index, std::shared_ptr<void>> slots;
    static const bool registered = [] {
        Engine::StaticReset::Register("ActivityMemory", [] { ActivityMemory::ForgetAll(); });
        return true;
    }();
    (void)registered;
    return slots;
}

void ActivityMemory::ForgetAll() { Slots().clear(); }

} // namespace Client::Activities
