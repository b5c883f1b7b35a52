#pragma once

#include "activities/GameConfiguration.h"
#include "activities/minimemory/MiniMemoryMainLoop.h"

namespace Client::Activities::DigitalActivities::MiniMemory {

/// The words a mini memory run deals its rounds from.
class MiniMemoryActivityData : public WordListActivityData {
public:
    explicit MiniMemoryActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), MiniMemoryMainLoop::Title) {}
};

/// Mini memory as the registry knows it: six words that the world does not leave out, enough
/// for the six cards of a full round.
struct MiniMemoryGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::MiniMemory;
    static constexpr int32_t MinimumLearningElements = 6;
    using MainLoop = MiniMemoryMainLoop;
    using Data = MiniMemoryActivityData;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using MiniMemoryActivityConfiguration = GameConfiguration<MiniMemoryGame>;

} // namespace Client::Activities::DigitalActivities::MiniMemory
