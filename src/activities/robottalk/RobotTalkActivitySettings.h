#pragma once

#include <cstdint>

namespace Client::Activities::RobotTalk {

/// The robot game's tuning.
struct RobotTalkActivitySettings {
    /// Accuracy at or above which the robot is delighted.
    static constexpr float GreatAccuracyThreshold = 0.5f;
    /// Accuracy at or above which the robot is pleased; also the microphone prompt's threshold
    /// during the child's turn.
    static constexpr float GoodAccuracyThreshold = 0.25f;
    static constexpr float MaxPitch = 2.0f;
    static constexpr float MinPitch = 0.5f;
    /// Scored rounds of a run, and the total of its result.
    static constexpr int32_t MaxQuestion = 5;
    /// Seconds the microphone listens to a sentence of several words.
    static constexpr float SpeechRecordingDuration = 3.2f;
    /// Seconds the microphone listens to a single word.
    static constexpr float SpeechRecordingDurationShort = 2.7f;
};

} // namespace Client::Activities::RobotTalk
