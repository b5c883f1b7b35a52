#pragma once

namespace Client::Activities::Songs {

/// The tuning of the song picker and the picture board.
struct SongsActivitySettings {
    /// A chosen picture is copied into its chosen slot and stays in its item slot.
    static constexpr bool MultipleItemSelection = true;
    static constexpr int MaximumSongVariationsToDisplay = 6;
    /// With more variations than this the cards take a second row.
    static constexpr int MaximumSongVariationsForOneRow = 4;
    /// A variation card leaving on a song change waits this share of its animation.
    static constexpr float SecondRowAnimationDelayDivider = 2.0f;
};

} // namespace Client::Activities::Songs
