#pragma once

#include "activities/GameConfiguration.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/matchmaster/MatchMasterActivityBase.h"

namespace Client::Activities::DigitalActivities::MatchMaster {

/// Match master on words: each picture is dragged onto the empty slot beside its word.
class MatchMasterActivity
    : public MatchMasterActivityBase<WordListActivityData, WordListActivityAssetLoader> {
public:
    explicit MatchMasterActivity(const ActivityBlueprint& blueprint);
    ~MatchMasterActivity() override;

protected:
    Tech::Flow::Routine
    GetVocabPhysicalData(std::function<void(std::vector<VocabPhysicalData>)> delivered) override;
};

/// The words of one match master run.
class MatchMasterActivityData : public WordListActivityData {
public:
    explicit MatchMasterActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Match Master") {}
};

/// Match master as the registry knows it: five words or more, read or heard, that the world
/// does not leave out.
struct MatchMasterGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::MatchMaster;
    static constexpr int32_t MinimumLearningElements = 5;
    using MainLoop = MatchMasterActivity;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = MatchMasterActivityData;
};

} // namespace Client::Activities::DigitalActivities::MatchMaster
