#pragma once

#include <glm/vec3.hpp>

namespace Client::Activities::Storybook2 {

/// The spread storybook's tuning.
struct Storybook2ActivitySettings {
    static constexpr bool EnablePageOverview = true;
    static constexpr bool EnableFullscreen = true;
    static constexpr float DefaultScale = 0.8f;
    static constexpr float FullscreenScale = 1.0f;
    static constexpr glm::vec3 FullscreenLocalScale{1, 1, 1};
    static constexpr float FullscreenTransitionTime = 0.33f;
    static constexpr float FakeCurlTime = 0.2f;
    /// The pause of autoplay around lines.
    static constexpr float DelayAutoplayLines = 1.0f;
    /// The pause after each clip of a speech bubble.
    static constexpr float DelaySpeechBubbleClips = 0.5f;
    /// How long after the book opens its title is read.
    static constexpr float TitleAudioDelay = 0.5f;
};

} // namespace Client::Activities::Storybook2
