#pragma once

#include "activities/ActivityConfiguration.h"

namespace Client::Entities::ActivityLauncher {

/// The entry of a game played over a list of words: its data is the list as chosen.
class WordListActivityConfiguration
    : public TypedActivityConfiguration<Orvane::Curriculum::Data::Objects::CurriculumWord> {
public:
    std::type_index ActivityDataType() const override;

protected:
    Engine::Ref<Activities::ActivityData> CreateTypedActivityData(const ElementList& words) const override;
};

} // namespace Client::Entities::ActivityLauncher
