/*
 * Turns a formatted line into the characters to type and paces them in one of two ways. `StepAt`
 * gives a sound and a delay per character; when `TypesWithVoice` holds, `VoicedCharacters` derives
 * the count from the voice's elapsed time instead. No state is kept here, so the caller carries
 * the last delay from step to step.
 */
#include "app/widgets/DialogueTyping.h"

#include "app/widgets/FormattedText.h"

#include <cmath>
#include <limits>

namespace Client::UIs {

using FormattedText::FormattedTextMarkup;

std::string DialogueTyping::TypingString(std::string_view formatted) {
    std::string spaced;
    for (size_t i = 0; i < formatted.size(); ++i) {
        if (formatted.substr(i, FormattedTextMarkup::ImageMarker.size()) ==
            FormattedTextMarkup::ImageMarker) {
            spaced += "   ";
            // One short of the marker's length, because the loop's own increment takes the last
            // step.
            i += FormattedTextMarkup::ImageMarker.size() - 1;
            continue;
        }
        spaced += formatted[i];
    }
    return FormattedTextMarkup::TrimColourTags(spaced);
}

DialogueTyping::Step DialogueTyping::StepAt(std::string_view typing, size_t index, int previousDelayMs) {
    char c = typing[index];
    if (c == ' ')
        return {Sound::None, previousDelayMs};
    // Only the last dot of a run ends the sentence: "..." pauses 50, 50 and then 100 ms.
    if (c == '.' && index + 1 < typing.size() && typing[index + 1] == '.')
        return {Sound::Typing, CoolUiBtnSoundTimeMs};
    if (c == '.' || c == '!' || c == '?')
        return {Sound::TypingEnd, CoolUiBtn2SoundTimeMs};
    return {Sound::Typing, CoolUiBtnSoundTimeMs};
}

bool DialogueTyping::TypesWithVoice(bool hasVoiceOver, float totalSpeechSeconds, size_t typingLength) {
    return hasVoiceOver && totalSpeechSeconds > 0 && std::isfinite(totalSpeechSeconds) && typingLength > 0;
}

int DialogueTyping::VoicedCharacters(float elapsedSeconds, float totalSpeechSeconds, size_t typingLength) {
    // Needs the positive length that `TypesWithVoice` checks. A 4 s voice over 32 characters gives
    // 0.125 s each, so 8 show after 1 s.
    float perCharacter = totalSpeechSeconds / static_cast<float>(typingLength);
    float shown = std::floor(elapsedSeconds / perCharacter);
    // Compared as floats, so a huge count is capped before it is converted to int.
    if (shown >= static_cast<float>(typingLength))
        return static_cast<int>(typingLength);
    return shown < 0 ? 0 : static_cast<int>(shown);
}

} // namespace Client::UIs
