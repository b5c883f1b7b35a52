#pragma once

#include "activities/ActivityData.h"
#include "activities/WordListActivityData.h"

#include "curriculum/objects/DataSourceObjects.h"

#include <string>
#include <vector>

namespace Client::Activities::DigitalActivities::ThatsOdd {

/// The rounds of a that's-odd data source: each its words, which of them is odd and whether the
/// odd word is said once it is found. The rounds are the data source's own and are only read.
class ThatsOddActivityData : public ActivityData {
public:
    using Round = Orvane::Curriculum::Data::Objects::CurriculumThatsOdd::Round;

    explicit ThatsOddActivityData(std::vector<Round> rounds);
    /// The rounds of a curriculum that's-odd data source; anything else is refused with
    /// NotImplementedError.
    explicit ThatsOddActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    /// Words alone make no rounds: refused with NotImplementedError, so a launcher looks for a
    /// data source instead.
    explicit ThatsOddActivityData(const std::vector<WordElement>& words);

    std::vector<Round> RoundData;

    /// Why these rounds cannot be played with that many answer holders; empty when they can. A
    /// round needs two words or more, no more than the holders, none missing, and its odd index
    /// among them.
    static std::string Problem(const std::vector<Round>& rounds, size_t holders);
};

} // namespace Client::Activities::DigitalActivities::ThatsOdd
