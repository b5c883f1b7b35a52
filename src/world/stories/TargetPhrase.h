#pragma once

#include "app/widgets/FormattedText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Dialogue {

/// One target word or phrase of a line, and the mark-up of lines that teach them.
class TargetPhrase {
public:
    using WordData = UIs::FormattedText::FormattedWordData;

    static constexpr const char* ImageMarker = "[X]";

    explicit TargetPhrase(std::string phrase) { SetPhrase(std::move(phrase)); }

    std::string Phrase;
    /// `Phrase` split on single blanks; two blanks in a row leave an empty word.
    std::vector<std::string> Words;

    void SetPhrase(std::string phrase);
    bool IsFirstWord(std::string_view word) const { return IsFirstWord(Words, word); }
    static bool IsFirstWord(const std::vector<std::string>& words, std::string_view word);
    bool operator==(const TargetPhrase& other) const { return Phrase == other.Phrase; }

    /// The line as the dialogue box shows it: each target word or completed phrase between
    /// "<b>" and "</b>", followed by room for its picture when it has one.
    static std::string FormatSentence(std::string_view sentence, const std::vector<WordData>& data);
    /// The same with chosen tags; `formatImage` reserves room after single words too.
    static std::string FormatSentence(std::string_view sentence, const std::vector<WordData>& data,
                                      std::string_view startTag, std::string_view endTag, bool formatImage);
    /// The run of "-,.?!" that ends the word; empty for the empty word, none when it ends
    /// otherwise.
    static std::optional<std::string> EndPunctuation(std::string_view word);

    static std::vector<std::string> Split(std::string_view text);
};

} // namespace Client::Dialogue
