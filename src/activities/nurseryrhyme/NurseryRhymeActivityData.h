#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"

#include "curriculum/objects/CurriculumObjects.h"

#include <string>

namespace Client::Classroom::Curriculum {
class CurriculumNurseryRhyme;
}

namespace Client::Activities::NurseryRhyme {

/// Which rhyme to sing: its name in the rhyme table. Data with no name lets the child choose
/// one from the list.
class NurseryRhymeActivityData : public ActivityData {
public:
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    NurseryRhymeActivityData() = default;
    /// The chosen elements play no part: the child picks a rhyme from the list.
    explicit NurseryRhymeActivityData(const ElementList&) {}
    /// A rhyme's curriculum document (a launcher's, a lesson's); anything else is refused with
    /// NotImplementedError.
    explicit NurseryRhymeActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    explicit NurseryRhymeActivityData(const Classroom::Curriculum::CurriculumNurseryRhyme& rhyme);

    std::string NurseryRhymeID;
    Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon> IconOverride;
};

} // namespace Client::Activities::NurseryRhyme
