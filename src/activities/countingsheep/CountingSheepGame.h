#pragma once

#include "activities/GameConfiguration.h"
#include "activities/countingsheep/CountingSheepActivity.h"

namespace Client::Activities::Activities2D::CountingSheep {

/// The words of a counting run; at home an animal they name is the one counted.
class CountingSheepActivityData : public WordListActivityData {
public:
    explicit CountingSheepActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Counting Sheep") {}
};

/// Counting sheep as the registry knows it: three words or more, read or heard.
struct CountingSheepGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::CountingSheep;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = CountingSheepActivity;
    using Data = CountingSheepActivityData;
    /// Nothing reaches the learning model. A run played to its end where the settings reward
    /// the child is completed with a coin more than its extra coins, out of two more; any other
    /// end sets neither.
    static ActivityEnd End(const CountingSheepActivity& loop) {
        if (!loop.Settings().RewardPlayer())
            return {};
        const int32_t coins = loop.ExtraCoins();
        return {true, ActivityResult{coins + 1, false, coins + 2}};
    }
};

using CountingSheepActivityConfiguration = GameConfiguration<CountingSheepGame>;

} // namespace Client::Activities::Activities2D::CountingSheep
