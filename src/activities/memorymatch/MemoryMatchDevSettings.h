#pragma once

namespace Client::Activities::MemoryMatch {

/// The tuning of memory match, in seconds, degrees and factors of a card's rest size.
struct MemoryMatchDevSettings {
    static constexpr float AgeGroup1PreviewTime = 5.0f;
    static constexpr float AgeGroup2PreviewTime = 3.0f;
    static constexpr float AgeGroup3PreviewTime = 1.0f;
    static constexpr float GrowScaleMultiplier = 1.2f;
    static constexpr float ScaleTime = 0.25f;
    static constexpr float ShrinkScaleMultiplier = 0.9f;
    static constexpr float ShrinkTime = 0.1f;
    static constexpr float IncorrectRotation = 30.0f;
    static constexpr float IncorrectRotationTime = 0.2f;
    static constexpr float CardFlipDuration = 0.25f;
};

} // namespace Client::Activities::MemoryMatch
