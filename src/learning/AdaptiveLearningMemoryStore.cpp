/*
 * Keeps points in a vector with one record for each pair of element ID and category. SaveResult
 * finds or adds the record, and Get returns a copy of it, or nothing when the pair has no record.
 */
#include "learning/AdaptiveLearningMemoryStore.h"

#include <algorithm>

namespace Client::ClientProgression {

Tech::Flow::Routine AdaptiveLearningMemoryStore::SaveResult(Tech::Fernwick::RegisteredResult result, bool) {
    auto found = std::ranges::find_if(_records, [&](const RawData& record) {
        return record.ID == result.ElementId && record.LearningCategory == result.Category;
    });
    if (found != _records.end()) {
        // A failure leaves an existing record unchanged, so success, failure, success gives 1, 1,
        // 2 points.
        found->Points += result.Success ? 1 : 0;
    } else {
        // A first failure is stored too, with 0 points.
        RawData record;
        record.ID = result.ElementId;
        record.LearningCategory = result.Category;
        record.Points = result.Success ? 1 : 0;
        _records.push_back(std::move(record));
    }
    co_yield Tech::Flow::Transient::DeletedTransient();
}

Tech::Flow::Routine AdaptiveLearningMemoryStore::Initialise() {
    co_yield Tech::Flow::Transient::DeletedTransient();
}

std::optional<AdaptiveLearningMemoryStore::RawData>
AdaptiveLearningMemoryStore::Get(const std::string& id,
                                 Orvane::Wrenfold::Shared::LearningCategory category) const {
    for (const auto& record : _records)
        if (record.ID == id && record.LearningCategory == category)
            return record;
    return std::nullopt;
}

} // namespace Client::ClientProgression
