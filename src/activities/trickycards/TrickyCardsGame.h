#pragma once

#include "activities/GameConfiguration.h"
#include "activities/trickycards/TrickyCardsActivity.h"

namespace Client::Activities::DigitalActivities::TrickyCards {

/// The words a tricky cards run is dealt from.
class TrickyCardsActivityData : public WordListActivityData {
public:
    explicit TrickyCardsActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Tricky Cards") {}
};

/// Tricky cards as the registry knows it: three words or more that the world does not leave out,
/// heard and understood.
struct TrickyCardsGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::TrickyCards;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = TrickyCardsActivity;
    using Data = TrickyCardsActivityData;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using TrickyCardsActivityConfiguration = GameConfiguration<TrickyCardsGame>;

} // namespace Client::Activities::DigitalActivities::TrickyCards
