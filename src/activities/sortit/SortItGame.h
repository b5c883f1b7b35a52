#pragma once

#include "activities/GameConfiguration.h"
#include "activities/sortit/SortItActivity.h"

namespace Client::Activities::Activities2D::SortIt {

/// The words a sorting run was started with; the game itself plays its own colour table.
class SortItActivityData : public WordListActivityData {
public:
    explicit SortItActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Sort It") {}
};

/// Sort it as the registry knows it: any one word read and understood starts it.
struct SortItGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::SortIt;
    static constexpr int32_t MinimumLearningElements = 1;
    using MainLoop = SortItActivity;
    using Data = SortItActivityData;
    /// Nothing reaches the learning model; a finished run is completed and reports one coin
    /// out of two, however the sorting went.
    static ActivityEnd End(const SortItActivity&) { return {true, ActivityResult{1, false, 2}}; }
};

} // namespace Client::Activities::Activities2D::SortIt
