/*
 * Builds the activity's data from a curriculum document, refusing whatever is not a nursery rhyme
 * before it copies the identifiers, icon and display name.
 */
#include "activities/nurseryrhyme/NurseryRhymeActivityData.h"

#include "learning/ClassroomCurriculumObjects.h"

namespace Client::Activities::NurseryRhyme {

namespace {
const Classroom::Curriculum::CurriculumNurseryRhyme&
AsRhyme(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    // dynamic_cast gives null for a null pointer as well as for another type, so both end in the
    // throw below.
    auto* rhyme = dynamic_cast<const Classroom::Curriculum::CurriculumNurseryRhyme*>(object.Get());
    if (!rhyme)
        throw Entities::ActivityLauncher::NotImplementedError(
            "A nursery rhyme is sung from a nursery rhyme, not " +
            (object ? object->ToString() : std::string("nothing")));
    return *rhyme;
}
} // namespace

NurseryRhymeActivityData::NurseryRhymeActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : NurseryRhymeActivityData(AsRhyme(object)) {}

NurseryRhymeActivityData::NurseryRhymeActivityData(const Classroom::Curriculum::CurriculumNurseryRhyme& rhyme)
    : ActivityData(rhyme.ID.Value() ? *rhyme.ID.Value() : std::string()),
      NurseryRhymeID(rhyme.NurseryRhymeId), IconOverride(rhyme.IconOverride) {
    // An inherited member cannot be set in the initialiser list, so it is assigned here; a missing
    // name becomes empty.
    DisplayName = rhyme.DisplayName.value_or(std::string());
}

} // namespace Client::Activities::NurseryRhyme
