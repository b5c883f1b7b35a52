/*
 * Pure layout arithmetic for a sorting run, with no state kept between calls. PlanFor gives the
 * rows and rounds that PhonicQueue fills with sounds, SlotPosition lays the slots out as a centred
 * grid, and SpreadPositions takes row ends from such a grid to place the loose tiles. OnSlot is
 * the square hit test for a drop.
 */
#include "activities/soundsort/SoundSortRules.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Client::Activities::DigitalActivities::SoundSort {

namespace {
constexpr int32_t SlotsInRow = 4;
} // namespace

SortPlan PlanFor(int32_t phonics) {
    if (phonics <= 0)
        return {};
    return {phonics == 1 ? 1 : 2, phonics >= 3 ? 3 : 1};
}

std::vector<int32_t> PhonicQueue(int32_t phonics, SortPlan plan) {
    std::vector<int32_t> queue;
    for (int32_t i = 0; i < phonics; ++i)
        queue.push_back(i);
    // A queue already longer than rows x rounds is never cut. The empty check also keeps the
    // modulo from dividing by zero.
    for (int32_t i = 0; !queue.empty() && static_cast<int32_t>(queue.size()) < plan.Rows * plan.Rounds; ++i)
        queue.push_back(i % phonics);
    return queue;
}

std::vector<glm::vec3> SpreadPositions(const std::vector<std::pair<glm::vec3, glm::vec3>>& rowEnds,
                                       int32_t tiles) {
    std::vector<glm::vec3> points;
    if (rowEnds.empty())
        return points;
    for (const auto& [letter, last] : rowEnds) {
        points.push_back(letter + glm::vec3(-1, 0, 0));
        points.push_back(last + glm::vec3(1, 0, 0));
    }
    const glm::vec3 left = rowEnds.back().first + glm::vec3(-1, 0, 0);
    const glm::vec3 right = rowEnds.back().second + glm::vec3(1, 0, 0);
    const float gap = glm::length(right - left);
    const float y = left.y - 1;
    // Two points per row are already out, so fewer tiles than that still get them all. With 2 rows
    // and 7 tiles, 3 remain, at 0, 1/2 and 1 of the gap.
    const int32_t rest = tiles - 2 * static_cast<int32_t>(rowEnds.size());
    // A single tile goes in the middle, as the division by rest - 1 below needs at least two.
    if (rest == 1)
        points.emplace_back(left.x + gap / 2, y, 0);
    for (int32_t i = 0; rest >= 2 && i < rest; ++i)
        points.emplace_back(left.x + gap * static_cast<float>(i) / static_cast<float>(rest - 1), y, 0);
    return points;
}

glm::vec3 SlotPosition(int32_t index, int32_t rows, glm::vec3 centre, float pitch) {
    const int32_t row = index / SlotsInRow;
    const int32_t column = index % SlotsInRow;
    // For index 5 of 2 rows, row 1 and column 1 give an offset of -0.5 pitch across and -0.5 pitch
    // up.
    return centre + glm::vec3((static_cast<float>(column) - (SlotsInRow - 1) / 2.0f) * pitch,
                              ((static_cast<float>(rows) - 1) / 2.0f - static_cast<float>(row)) * pitch, 0);
}

bool OnSlot(glm::vec3 tile, glm::vec3 slot, float reach) {
    return std::abs(tile.x - slot.x) <= reach && std::abs(tile.y - slot.y) <= reach;
}

} // namespace Client::Activities::DigitalActivities::SoundSort
