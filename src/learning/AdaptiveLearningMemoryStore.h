#pragma once

#include "services/accounts/LearningData.h"

namespace Client::ClientProgression {

/// Mastery points in memory only: a guest's points, and tools that must not touch an account.
class AdaptiveLearningMemoryStore : public Tech::Fernwick::IAdaptiveLearningDataStore {
public:
    using RawData = Tech::Fernwick::LearningElementRawData;
    AdaptiveLearningMemoryStore() : IAdaptiveLearningDataStore("AdaptiveLearningMemoryStore") {}

    /// A success adds a point to the element's record, a failure adds a record with none.
    Tech::Flow::Routine SaveResult(Tech::Fernwick::RegisteredResult result, bool learningJourney) override;
    Tech::Flow::Routine Initialise() override;
    std::vector<RawData> GetAll() const override { return _records; }
    std::optional<RawData> Get(const std::string& id,
                               Orvane::Wrenfold::Shared::LearningCategory category) const override;

private:
    std::vector<RawData> _records;
};

} // namespace Client::ClientProgression
