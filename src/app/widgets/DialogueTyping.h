#pragma once

#include <string>
#include <string_view>

namespace Client::UIs {

/// How the dialogue box types a line: the text it uncovers, and the sound and pause after each
/// character, or the pace that keeps the text in step with the voice.
class DialogueTyping {
public:
    static constexpr int CoolUiBtnSoundTimeMs = 50;
    static constexpr int CoolUiBtn2SoundTimeMs = 100;

    enum class Sound { None, Typing, TypingEnd };
    struct Step {
        Sound Sound;
        int DelayMs;
    };

    /// The formatted line with each image marker turned into three spaces and colour tags
    /// removed; the target marks stay and are typed like the rest.
    static std::string TypingString(std::string_view formatted);
    /// The sound and pause for the character at `index`; a space keeps the previous pause.
    static Step StepAt(std::string_view typing, size_t index, int previousDelayMs);
    /// Whether a line is typed in step with its voice: only a voice that lasts some time can
    /// set the pace; a silent or empty one is typed as if there were none.
    static bool TypesWithVoice(bool hasVoiceOver, float totalSpeechSeconds, size_t typingLength);
    /// The characters uncovered after `elapsedSeconds` of the voice.
    static int VoicedCharacters(float elapsedSeconds, float totalSpeechSeconds, size_t typingLength);
};

} // namespace Client::UIs
