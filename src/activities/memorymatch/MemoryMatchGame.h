#pragma once

#include "activities/GameConfiguration.h"
#include "activities/memorymatch/MemoryMatchActivity.h"

namespace Client::Activities::Activities2D::MemoryMatch {

/// The words of one memory match run; the first word's category decides whether the cards are
/// read or heard.
class MemoryMatchActivityData : public WordListActivityData {
public:
    /// Throws an argument error for an empty list: a run needs a first word.
    explicit MemoryMatchActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Memory Match") {}
};

/// Memory match as the registry knows it: four words or more that the world does not leave
/// out, read or heard.
struct MemoryMatchGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::MemoryMatch;
    static constexpr int32_t MinimumLearningElements = 4;
    using MainLoop = MemoryMatchActivity;
    using Data = MemoryMatchActivityData;
    /// Nothing reaches the learning model. At home a run played to its end is completed and
    /// reports coins: the board's coins less the pairs that did not match, out of one more than
    /// the board's coins; the classroom's run sets neither.
    static ActivityEnd End(const MemoryMatchActivity& loop);
};

using MemoryMatchActivityConfiguration = GameConfiguration<MemoryMatchGame>;

} // namespace Client::Activities::Activities2D::MemoryMatch
