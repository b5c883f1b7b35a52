#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Tech::Flow {
class Transient;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Activities2D::MemoryMatch {

/// What memory match keeps from one run to the next in the process, and nothing else does: the
/// difficulty, and the runtime whose end puts it back to the first board.
struct MemoryMatchMemory {
    int32_t Difficulty = 1;
    Engine::Weak<Tech::Vexel::Scope> ResetWith;
    static MemoryMatchMemory& Get();
};

/// The boards of memory match and the difficulty that carries from one run to the next in the
/// process: a run without a wrong pair makes the next board bigger, as far as the words allow.
class MemoryMatchLevel {
public:
    struct LevelData {
        int32_t Columns = 0;
        int32_t Rows = 0;
        int32_t TotalCards = 0;
        int32_t CoinsReward = 0;
        bool operator==(const LevelData&) const = default;
    };

    explicit MemoryMatchLevel(int32_t availableCards) : _availableCards(availableCards) {}

    /// The board of the current difficulty for this run's cards; none when the words cannot
    /// fill even the smallest board.
    std::optional<LevelData> Data() const { return GetLevelData(Difficulty(), _availableCards); }

    static int32_t Difficulty() noexcept;
    /// Kept within 0 and the number of boards.
    static void SetDifficulty(int32_t difficulty) noexcept;
    static std::vector<LevelData> MakeLevelDataList();
    /// The board for the difficulty, or the largest the cards can fill; all zeros for a
    /// difficulty off the table, none when fewer than four cards are there.
    static std::optional<LevelData> GetLevelData(int32_t difficulty, int32_t availableNumberOfCards);
    /// The run's (correct answers, total): the board's coins less the wrong pairs, and one more
    /// than its coins.
    std::pair<int32_t, int32_t> GetResult(int32_t incorrectCount) const;
    /// A run played to its end without a wrong pair raises the difficulty.
    static void RunEnded(int32_t incorrectCount) noexcept;
    static void ResetDifficulty(Tech::Flow::Transient&) noexcept { SetDifficulty(1); }
    static void MaximizeDificulty() noexcept;

private:
    int32_t _availableCards;
};

} // namespace Client::Activities::Activities2D::MemoryMatch
