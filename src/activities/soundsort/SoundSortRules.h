#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Client::Activities::DigitalActivities::SoundSort {

/// How a run is laid out for `phonics` sounds: one row with one sound, two rows with more; three
/// rounds from three sounds on, one round below that.
struct SortPlan {
    int32_t Rows = 0;
    int32_t Rounds = 0;
};
SortPlan PlanFor(int32_t phonics);

/// The positions of the sounds in the order the rounds play them: all of them, then again from
/// the first, cyclically, until there are `rows` x `rounds` (3 sounds give 0 1 2 0 1 2; 4 give
/// 0 1 2 3 0 1; 7 stay 7). None for no sound.
std::vector<int32_t> PhonicQueue(int32_t phonics, SortPlan plan);

/// Where the spare tiles of a round lie: beside each row (left of its letter slot and right of
/// its last answer slot), then the rest evenly along a line one below the last row, from its
/// left point to its right one. `rowEnds` holds each row's letter slot and last answer slot.
std::vector<glm::vec3> SpreadPositions(const std::vector<std::pair<glm::vec3, glm::vec3>>& rowEnds,
                                       int32_t tiles);

/// The place of slot `index` (four a row: the letter, then three answers) of `rows` rows
/// around the centre, `pitch` apart.
glm::vec3 SlotPosition(int32_t index, int32_t rows, glm::vec3 centre, float pitch);

/// Whether a tile dropped at `tile` lies on the slot at `slot`: within `reach` of its centre
/// across and up.
bool OnSlot(glm::vec3 tile, glm::vec3 slot, float reach);

} // namespace Client::Activities::DigitalActivities::SoundSort
