#pragma once

namespace Client::Activities::Common {

/// Tuning shared by every activity.
struct GlobalActivitySettings {
    /// The lowest speaking accuracy that counts as said well enough.
    static constexpr float SpeechRecognitionThreshold = 0.15f;
};

} // namespace Client::Activities::Common
