#pragma once

namespace Engine {

/// Whether the game is playing, as against an authoring tool working on its scenes with no
/// game running. The programs play; the tools that edit world data say they do not.
class PlayMode {
public:
    static bool IsPlaying() noexcept;
    static void SetPlaying(bool playing) noexcept;
};

} // namespace Engine
