/*
 * Chooses the board for a run from a fixed table and keeps the difficulty between runs. The
 * difficulty lives in MemoryMatchMemory, not in the level object, so Data and GetResult follow
 * every change to it. GetResult therefore has to be read before RunEnded: after a clean run on the
 * first board it gives (1, 2) before and, with enough cards, (3, 4) after.
 */
#include "activities/memorymatch/MemoryMatchLevel.h"

#include "activities/ActivityRun.h"

#include <algorithm>

namespace Client::Activities::Activities2D::MemoryMatch {

MemoryMatchMemory& MemoryMatchMemory::Get() { return ActivityMemory::Of<MemoryMatchMemory>(); }

int32_t MemoryMatchLevel::Difficulty() noexcept { return MemoryMatchMemory::Get().Difficulty; }

void MemoryMatchLevel::SetDifficulty(int32_t difficulty) noexcept {
    MemoryMatchMemory::Get().Difficulty =
        std::clamp<int32_t>(difficulty, 0, static_cast<int32_t>(MakeLevelDataList().size()));
}

void MemoryMatchLevel::MaximizeDificulty() noexcept {
    SetDifficulty(static_cast<int32_t>(MakeLevelDataList().size()));
}

std::vector<MemoryMatchLevel::LevelData> MemoryMatchLevel::MakeLevelDataList() {
    return {{2, 2, 4, 1}, {2, 3, 6, 3}, {2, 4, 8, 5}, {3, 4, 12, 10}};
}

std::optional<MemoryMatchLevel::LevelData> MemoryMatchLevel::GetLevelData(int32_t difficulty,
                                                                          int32_t availableNumberOfCards) {
    auto levels = MakeLevelDataList();
    const int32_t index = difficulty - 1;
    if (index < 0 || index >= static_cast<int32_t>(levels.size()))
        return LevelData{};
    if (availableNumberOfCards >= levels[index].TotalCards)
        return levels[index];
    // Reached when the wanted board needs too many cards. Difficulty 3 with 7 cards wants 8, so
    // the walk from the largest passes 12 and 8 and takes 6.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->TotalCards <= availableNumberOfCards)
            return *it;
    return std::nullopt;
}

std::pair<int32_t, int32_t> MemoryMatchLevel::GetResult(int32_t incorrectCount) const {
    auto level = Data().value_or(LevelData{});
    return {level.CoinsReward - incorrectCount, level.CoinsReward + 1};
}

void MemoryMatchLevel::RunEnded(int32_t incorrectCount) noexcept {
    if (incorrectCount == 0)
        SetDifficulty(Difficulty() + 1);
}

} // namespace Client::Activities::Activities2D::MemoryMatch
