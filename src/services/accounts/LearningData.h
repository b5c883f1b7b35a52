#pragma once

#include "services/models/WorldModels.h"

#include "framework/flow/Flow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tech::Fernwick {

class SecuredHttpClient;
using Orvane::Wrenfold::Shared::LearningCategory;

/// One registered answer of the learning model.
struct RegisteredResult {
    std::string ElementId;
    LearningCategory Category = LearningCategory::ReadUnderstandWord;
    bool Success = false;
};

struct LearningElementRawData {
    std::string ID;
    LearningCategory LearningCategory = LearningCategory::ReadUnderstandWord;
    int32_t Points = 0;
};

/// Where the learning model keeps its results: the account for a signed-in child, memory for
/// a guest (that store belongs to the learning model and is registered by it).
class IAdaptiveLearningDataStore : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    virtual Flow::Routine SaveResult(RegisteredResult result, bool learningJourney) = 0;
    virtual Flow::Routine Initialise() = 0;
    virtual std::vector<LearningElementRawData> GetAll() const = 0;
    virtual std::optional<LearningElementRawData> Get(const std::string& id,
                                                      LearningCategory category) const = 0;
};

/// The account-backed learning results from "TrackedElement/": loaded page by page at start,
/// then one post per answer whose reply, the service's merged record, replaces the local one.
class LearningData : public IAdaptiveLearningDataStore {
public:
    static constexpr const char* Resource = "TrackedElement/";
    static constexpr int PageSize = 100;

    explicit LearningData(std::shared_ptr<SecuredHttpClient> client)
        : IAdaptiveLearningDataStore("LearningData"), _client(std::move(client)) {}

    Flow::Routine SaveResult(RegisteredResult result, bool learningJourney) override;
    Flow::Routine Initialise() override;
    std::vector<LearningElementRawData> GetAll() const override;
    std::optional<LearningElementRawData> Get(const std::string& id,
                                              LearningCategory category) const override;

    const std::vector<Orvane::Wrenfold::World::API::Models::Shared::TrackedElement>& Entries() const {
        return _entries;
    }

private:
    std::shared_ptr<SecuredHttpClient> _client;
    std::vector<Orvane::Wrenfold::World::API::Models::Shared::TrackedElement> _entries;
};

} // namespace Tech::Fernwick
