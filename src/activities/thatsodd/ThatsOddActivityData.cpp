/*
 * Turns a that's-odd data source into the activity's rounds, and judges whether a set of rounds
 * can be played. Construction from a curriculum object passes through SourceOf, which throws on an
 * object of the wrong kind, and then delegates to the constructor that takes plain rounds. Problem
 * is separate: no constructor here runs it, so unplayable rounds can still be held.
 */
#include "activities/thatsodd/ThatsOddActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/ActivityConfiguration.h"

#include "engine/core/Format.h"

namespace Client::Activities::DigitalActivities::ThatsOdd {

namespace Objects = Orvane::Curriculum::Data::Objects;

namespace {

// The reference points into the caller's object, not into the local Ref, so it is good only while
// the caller keeps that object alive.
const Objects::CurriculumThatsOdd& SourceOf(const Engine::Ref<Objects::CurriculumObject>& object) {
    auto source = Engine::Cast<Objects::CurriculumThatsOdd>(object);
    if (!source)
        throw Entities::ActivityLauncher::NotImplementedError(
            "That's Odd is played from a that's-odd data source");
    return *source;
}

} // namespace

ThatsOddActivityData::ThatsOddActivityData(std::vector<Round> rounds) : RoundData(std::move(rounds)) {
    DisplayName = "That's Odd";
}

ThatsOddActivityData::ThatsOddActivityData(const Engine::Ref<Objects::CurriculumObject>& object)
    : ThatsOddActivityData(SourceOf(object).RoundData) {
    // The delegated constructor has already run, so SourceOf has accepted the object and it cannot
    // be null here.
    SourceCurriculumDocumentId = object->ID.ToString();
}

ThatsOddActivityData::ThatsOddActivityData(const std::vector<WordElement>&) {
    throw Entities::ActivityLauncher::NotImplementedError(
        "That's Odd is played from a that's-odd data source");
}

// Reports the first problem met, in round order. With 4 holders, a round of 3 words passes for odd
// indices 0 to 2, while index 3 gives "round 0 names word 3 odd of 3".
std::string ThatsOddActivityData::Problem(const std::vector<Round>& rounds, size_t holders) {
    if (rounds.empty())
        return "there are no rounds";
    for (size_t i = 0; i < rounds.size(); ++i) {
        const auto& round = rounds[i];
        if (round.Words.size() < 2)
            return Engine::Format("round {0} has {1} words, fewer than two", i, round.Words.size());
        if (round.Words.size() > holders)
            return Engine::Format("round {0} has {1} words for {2} places", i, round.Words.size(), holders);
        for (const auto& word : round.Words)
            if (!word)
                return Engine::Format("round {0} lacks a word", i);
        if (round.OddIndex < 0 || static_cast<size_t>(round.OddIndex) >= round.Words.size())
            return Engine::Format("round {0} names word {1} odd of {2}", i, round.OddIndex,
                                  round.Words.size());
    }
    return {};
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IThatsOddRounds<ThatsOddActivityData>);

} // namespace Client::Activities::DigitalActivities::ThatsOdd
