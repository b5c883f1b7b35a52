#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Client::Activities {

/// What an activity is played with. Built once, by a configuration or a lesson entry, and
/// never changed by the activity: shuffling and choosing happen in the activity.
class ActivityData : public Engine::Object {
public:
    ActivityData() = default;
    explicit ActivityData(std::string sourceCurriculumDocumentId)
        : SourceCurriculumDocumentId(std::move(sourceCurriculumDocumentId)) {}

    std::string DisplayName;
    std::string Icon;
    std::string Description;
    std::string SourceCurriculumDocumentId;

    /// "{DisplayName} : {SourceCurriculumDocumentId}".
    std::string ToString() const override { return DisplayName + " : " + SourceCurriculumDocumentId; }
};

} // namespace Client::Activities
