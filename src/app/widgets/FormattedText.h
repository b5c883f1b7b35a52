#pragma once

#include "engine/core/Enum.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::UIs::FormattedText {

/// One target word or phrase of a line, with the keys of its recording and its picture.
class FormattedWordData {
public:
    /// Both keys looked up by name among the pictures and the narrator's recordings.
    explicit FormattedWordData(std::string word);
    FormattedWordData(std::string word, std::optional<Engine::EnumKey> audio,
                      std::optional<Engine::EnumKey> picture)
        : Word(std::move(word)), Audio(std::move(audio)), Picture(std::move(picture)) {}

    void SetPicture(std::optional<Engine::EnumKey> picture) { Picture = std::move(picture); }
    void SetSpeech(std::optional<Engine::EnumKey> audio) { Audio = std::move(audio); }

    std::string Word;
    std::optional<Engine::EnumKey> Audio;
    std::optional<Engine::EnumKey> Picture;
};

/// One line to display: as written, as marked up for the text component, and its targets.
struct FormattedTextInput {
    FormattedTextInput(std::string rawText, std::string formattedText, std::vector<FormattedWordData> targets)
        : RawText(std::move(rawText)), GLMFormattedText(std::move(formattedText)),
          TargetWordData(std::move(targets)) {}
    std::string RawText;
    std::string GLMFormattedText;
    std::vector<FormattedWordData> TargetWordData;
};

/// The markup a formatted line carries, shared with the formatter of dialogue lines.
class FormattedTextMarkup {
public:
    static constexpr std::string_view Separator = " ";
    static constexpr std::string_view Punctuation = "-,.?!";
    static constexpr std::string_view ImageMarker = "[X]";
    static constexpr std::string_view TargetOpen = "<b>";
    static constexpr std::string_view TargetClose = "</b>";

    /// Removes every trailing repetition of a final end-punctuation character ("dogs!!" is
    /// "dogs", "yes?!" is "yes?").
    static std::string TrimEndPunctuation(std::string_view word);
    /// The words of a text split on the separator, trimmed, with empty entries dropped.
    static std::vector<std::string> SplitWords(std::string_view text);
    /// The text with every tag ("<...>") and every image marker taken out: the words a reader
    /// sees, with a name put into the line already in place.
    static std::string StripMarkup(std::string_view formatted);
    /// Colour tags of six or eight digits and "</color>" removed; other tags stay.
    static std::string TrimColourTags(std::string_view text);
    /// The index of the word at which the phrase first occurs whole, comparing in lower case
    /// after trimming; -1 when it does not. A run broken off part-way starts again.
    static int FindPhrase(const std::vector<std::string>& words, std::string_view phrase);
    static std::string Lower(std::string_view text);
};

/// A rectangle in world space given by its corners.
struct WorldRect {
    WorldRect() = default;
    WorldRect(glm::vec3 topLeft, glm::vec3 topRight, glm::vec3 bottomLeft, glm::vec3 bottomRight);

    glm::vec3 TopLeft{0}, TopRight{0}, BottomLeft{0}, BottomRight{0};
    glm::vec3 Centre{0};
    /// Width, height and a fixed depth of 0.05.
    glm::vec3 Size{0};
};

/// The rule by which a target word is matched by name to a picture or a recording.
class TargetWordNames {
public:
    static constexpr const char* PortraitsEnum = "Client.Assets.Screens.Common_.QuestLog.ActorNames";

    /// The content's pictures: the numbers' of the activities, then the words' that the stories
    /// show. Each holds a name once.
    static std::vector<const Engine::EnumType*> PictureEnums();
    /// The narrator's recordings, in the same order: the numbers', then the words'.
    static std::vector<const Engine::EnumType*> SpeechEnums();

    /// The first picture whose name matches, then the first portrait; none when nothing does.
    static std::optional<Engine::EnumKey> FindPictureForTargetWord(std::string_view word);
    /// The first recording of the narrator whose name matches; none when nothing does.
    static std::optional<Engine::EnumKey> FindSpeechForTargetWord(std::string_view word);
    /// A name matches when one of its parts (split where a letter meets another character),
    /// or that part's plural, equals the target without spaces, in lower case.
    static bool DoesImageMatchWord(std::string_view rawWord, std::string_view target);
    /// The first member of the enumeration whose name matches, in declaration order.
    static std::optional<Engine::EnumKey> FindIn(const Engine::EnumType* type, std::string_view word);
};

} // namespace Client::UIs::FormattedText
