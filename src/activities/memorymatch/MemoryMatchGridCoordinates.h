#pragma once

#include <cstdint>

namespace Client::Activities::Activities2D::MemoryMatch {

/// A slot of the board: its column from the left and its row from the top.
struct GridCoordinates {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const GridCoordinates&) const = default;
};

} // namespace Client::Activities::Activities2D::MemoryMatch
