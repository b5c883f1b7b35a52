#pragma once

#include "activities/ActivityData.h"
#include "activities/WordListActivityData.h"

#include "curriculum/CurriculumEnums.h"
#include "curriculum/objects/CurriculumObjects.h"
#include "learning/ClassroomCurriculumObjects.h"

#include <vector>

namespace Client::Activities {

/// One letter of the phonics levels, A to Z. The shared default (level A) stands for "no letter
/// given": a game that gets it lets the child choose.
class PhonicsLevelActivityData : public ActivityData {
public:
    explicit PhonicsLevelActivityData(Orvane::Curriculum::Data::WrenfoldPhonicsLevel level =
                                          Orvane::Curriculum::Data::WrenfoldPhonicsLevel::A);
    /// The chosen elements say nothing of a letter: the data is the default's.
    explicit PhonicsLevelActivityData(const std::vector<WordElement>& elements);
    /// A lesson's phonics level: only a lesson entry gives a letter.
    explicit PhonicsLevelActivityData(const Classroom::Curriculum::CurriculumPhonicsLevel& level);

    Orvane::Curriculum::Data::WrenfoldPhonicsLevel PhonicsLevel =
        Orvane::Curriculum::Data::WrenfoldPhonicsLevel::A;

    /// The shared default, level A.
    static const Engine::Ref<PhonicsLevelActivityData>& DefaultPhonicsLevel();
    /// Whether this is the default: made from chosen elements, or the shared instance itself.
    bool IsDefault() const noexcept { return _isDefault; }

private:
    bool _isDefault = false;
};

} // namespace Client::Activities
