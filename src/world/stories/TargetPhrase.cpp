/*
 * Marks target words and phrases in a line of dialogue. FormatSentence splits the line on blanks,
 * strips end punctuation from each word for matching, and writes the result in one pass,
 * remembering where a possible multi-word phrase began so that its opening tag can be inserted
 * later.
 */
#include "world/stories/TargetPhrase.h"

#include <algorithm>

namespace Client::Dialogue {

namespace {
constexpr std::string_view Punctuation = "-,.?!";

const TargetPhrase::WordData* FirstWithWord(const std::vector<TargetPhrase::WordData>& data,
                                            std::string_view word) {
    for (const auto& item : data)
        if (item.Word == word)
            return &item;
    return nullptr;
}

/// Whether some phrase goes on past `words`, word for word.
bool ContinuesSomePhrase(const std::vector<TargetPhrase>& phrases, const std::vector<std::string>& words) {
    // The phrase must be strictly longer: "ice" continues "ice cream", but "ice cream" does not
    // continue itself. The length test also keeps std::equal within the phrase's words.
    return std::any_of(phrases.begin(), phrases.end(), [&](const TargetPhrase& phrase) {
        return phrase.Words.size() > words.size() &&
               std::equal(words.begin(), words.end(), phrase.Words.begin());
    });
}
} // namespace

// Nothing is merged or trimmed, so joining the items with single blanks gives back the text. "a
// b" yields "a", "" and "b", and an empty text yields one empty item.
std::vector<std::string> TargetPhrase::Split(std::string_view text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', start)) {
        items.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    items.emplace_back(text.substr(start));
    return items;
}

void TargetPhrase::SetPhrase(std::string phrase) {
    Phrase = std::move(phrase);
    Words = Split(Phrase);
}

bool TargetPhrase::IsFirstWord(const std::vector<std::string>& words, std::string_view word) {
    return !words.empty() && words.front() == word;
}

// Scans back from the end: "wait..." gives "...", while "well-known" gives none because its hyphen
// is not at the end. A word made only of these marks is returned whole.
std::optional<std::string> TargetPhrase::EndPunctuation(std::string_view word) {
    if (word.empty())
        return std::string();
    size_t start = word.size();
    while (start > 0 && Punctuation.find(word[start - 1]) != std::string_view::npos)
        --start;
    if (start == word.size())
        return std::nullopt;
    return std::string(word.substr(start));
}

std::string TargetPhrase::FormatSentence(std::string_view sentence, const std::vector<WordData>& data) {
    return FormatSentence(sentence, data, "<b>", "</b>", true);
}

std::string TargetPhrase::FormatSentence(std::string_view sentence, const std::vector<WordData>& data,
                                         std::string_view startTag, std::string_view endTag,
                                         bool formatImage) {
    if (sentence.empty())
        return {};
    std::vector<TargetPhrase> phrases;
    for (const auto& item : data)
        phrases.emplace_back(item.Word);
    auto isPhrase = [&](std::string_view text) {
        return std::any_of(phrases.begin(), phrases.end(),
                           [&](const TargetPhrase& p) { return p.Phrase == text; });
    };

    std::string result;
    // A phrase under way is written plainly; its opening tag goes in at `pendingAt` only once
    // the phrase is complete, so a phrase that stops short stays plain text.
    std::vector<std::string> pending;
    size_t pendingAt = 0;
    auto items = Split(sentence);
    for (size_t i = 0; i < items.size(); ++i) {
        std::string word = items[i];
        auto punct = EndPunctuation(word);
        if (punct)
            word.resize(word.size() - punct->size());
        const std::string tail = punct.value_or("");
        // The blank is written before pendingAt is taken, so an inserted tag lands after it,
        // directly against the word.
        if (i > 0)
            result += ' ';

        if (!pending.empty()) {
            auto candidate = pending;
            candidate.push_back(word);
            std::string joined = candidate.front();
            for (size_t w = 1; w < candidate.size(); ++w)
                joined += " " + candidate[w];
            if (isPhrase(joined)) {
                result.insert(pendingAt, startTag);
                result += word + tail + std::string(endTag);
                // A completed phrase gets its picture marker whatever formatImage says; that flag
                // governs single words only.
                if (auto* item = FirstWithWord(data, joined); item && item->Picture)
                    result += std::string(" ") + ImageMarker;
                pending.clear();
                continue;
            }
            // When the words so far lead nowhere, the current word drops through to the checks
            // below, where it can still be a target itself or open another phrase.
            pending.clear();
            if (ContinuesSomePhrase(phrases, candidate)) {
                pending = std::move(candidate);
                result += word + tail;
                continue;
            }
        }

        // A single-word target is tagged at once and does not become the start of a longer phrase.
        if (isPhrase(word)) {
            result += std::string(startTag) + word + tail + std::string(endTag);
            if (auto* item = FirstWithWord(data, word); formatImage && item && item->Picture)
                result += std::string(" <#00000000>  ") + ImageMarker + "</color>  ";
        } else if (ContinuesSomePhrase(phrases, {word})) {
            pending = {word};
            pendingAt = result.size();
            result += word + tail;
        } else {
            result += word + tail;
        }
    }
    return result;
}

} // namespace Client::Dialogue
