/*
 * Ties the launcher entry to WordListActivityData, reporting that type and building it from the
 * chosen words.
 */
#include "activities/WordListActivityConfiguration.h"

#include "activities/WordListActivityData.h"

namespace Client::Entities::ActivityLauncher {

std::type_index WordListActivityConfiguration::ActivityDataType() const {
    return typeid(Activities::WordListActivityData);
}

Engine::Ref<Activities::ActivityData>
WordListActivityConfiguration::CreateTypedActivityData(const ElementList& words) const {
    // Throws when the list is empty or its first word is null.
    return Engine::New<Activities::WordListActivityData>(words, std::string());
}

} // namespace Client::Entities::ActivityLauncher
