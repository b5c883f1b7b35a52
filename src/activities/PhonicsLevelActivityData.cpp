/*
 * Builds phonics-level data in three ways; the word-list and lesson constructors delegate to the
 * level one, so DisplayName is set on every path.
 */
#include "activities/PhonicsLevelActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "engine/core/Enum.h"

namespace Client::Activities {

PhonicsLevelActivityData::PhonicsLevelActivityData(Orvane::Curriculum::Data::WrenfoldPhonicsLevel level)
    : PhonicsLevel(level) {
    DisplayName = Engine::EnumName(level);
}

PhonicsLevelActivityData::PhonicsLevelActivityData(const std::vector<WordElement>&)
    : PhonicsLevelActivityData() {
    // Level A alone does not mark a default: data built explicitly for level A still answers false
    // from IsDefault().
    _isDefault = true;
}

PhonicsLevelActivityData::PhonicsLevelActivityData(const Classroom::Curriculum::CurriculumPhonicsLevel& level)
    : PhonicsLevelActivityData(level.PhonicsLevel) {
    SourceCurriculumDocumentId = level.ID.ToString();
}

const Engine::Ref<PhonicsLevelActivityData>& PhonicsLevelActivityData::DefaultPhonicsLevel() {
    // Built on the first call, then shared: a change to its public fields reaches every holder.
    static const Engine::Ref<PhonicsLevelActivityData> shared = [] {
        auto made = Engine::New<PhonicsLevelActivityData>();
        made->_isDefault = true;
        return made;
    }();
    return shared;
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IPhonicsLevel<PhonicsLevelActivityData>);

} // namespace Client::Activities
