/*
 * Turns a picture's key into a word and the place of a letter in it, colours that word in three
 * pieces, draws up a word list and counts the steps. The functions keep nothing between calls, and
 * chance comes in only through pick; NavigationState alone holds state. The index that
 * FindVocabAndFocusedIndex answers, -1 included, can go straight into MakeFocusTexts.
 */
#include "activities/alphabetphonics/AlphabetPhonicsRules.h"

#include <algorithm>
#include <cctype>

namespace Client::Activities::AlphabetPhonics {

namespace {

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::string Coloured(const std::string& colour, const std::string& text) {
    return "<color=" + colour + ">" + text + "</color>";
}

} // namespace

bool AlphabetPhonicsHelper::IsAlphabet(char16_t c) { return c != 0 && GetAlphabetParamValue(c) >= 0; }

int32_t AlphabetPhonicsHelper::GetAlphabetParamValue(char16_t c) {
    const char16_t upper = Upper(c);
    return upper >= u'A' && upper <= u'Z' ? static_cast<int32_t>(upper - u'A') : -1;
}

int32_t AlphabetPhonicsHelper::GetVocabParamValue(std::string_view keyText) {
    const auto first =
        std::find_if(keyText.begin(), keyText.end(), [](char c) { return c >= '0' && c <= '9'; });
    int32_t value = 0;
    for (auto it = first; it != keyText.end() && *it >= '0' && *it <= '9'; ++it)
        value = value * 10 + (*it - '0');
    return value;
}

// For "AlphabetPhonicsFox1" and X this answers "fox" and 2. The prefix goes first, while its
// capitals still match, and before the search, or an A would be found in the prefix instead of the
// word.
FocusedWord FindVocabAndFocusedIndex(std::string_view keyText, char16_t letter) {
    constexpr std::string_view Prefix = "AlphabetPhonics";
    std::string text(keyText);
    if (const auto at = text.find(Prefix); at != std::string::npos)
        text.erase(at, Prefix.size());
    std::erase_if(text, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter & 0x7F)));
    const auto at = text.find(lower);
    return {text, at == std::string::npos ? -1 : static_cast<int32_t>(at)};
}

FocusTexts MakeFocusTexts(const std::string& word, int32_t focusIndex, const std::string& normal,
                          const std::string& focused) {
    const auto length = static_cast<int32_t>(word.size());
    FocusTexts texts;
    if (length == 0)
        return texts;
    // The outer letters keep to Left and Right when the focus is at an end: "apple" at 0 gives
    // "a", "ppl", "e", and at 4 the same pieces with the last one focused. A two-letter word
    // leaves Middle empty, a one-letter word fills only Left.
    if (focusIndex == 0) {
        texts.Left = Coloured(focused, word.substr(0, 1));
        if (length > 2)
            texts.Middle = Coloured(normal, word.substr(1, static_cast<size_t>(length - 2)));
        if (length > 1)
            texts.Right = Coloured(normal, word.substr(static_cast<size_t>(length - 1)));
    } else if (focusIndex == length - 1) {
        texts.Left = Coloured(normal, word.substr(0, 1));
        if (length > 2)
            texts.Middle = Coloured(normal, word.substr(1, static_cast<size_t>(focusIndex - 1)));
        texts.Right = Coloured(focused, word.substr(static_cast<size_t>(focusIndex), 1));
    } else if (focusIndex > 0 && focusIndex < length) {
        // An inner focus cuts around the letter: "apple" at 2 gives "ap", "p", "le".
        texts.Left = Coloured(normal, word.substr(0, static_cast<size_t>(focusIndex)));
        texts.Middle = Coloured(focused, word.substr(static_cast<size_t>(focusIndex), 1));
        texts.Right = Coloured(normal, word.substr(static_cast<size_t>(focusIndex + 1)));
    } else {
        // An index outside the word, such as -1 for a letter not found, leaves the whole word in
        // the normal colour.
        texts.Middle = Coloured(normal, word);
    }
    return texts;
}

std::vector<std::string> MakeVocabList(std::vector<std::string> words, int32_t count,
                                       const std::function<int32_t(int32_t)>& pick) {
    while (static_cast<int32_t>(words.size()) > count)
        words.erase(words.begin() + pick(static_cast<int32_t>(words.size())));
    std::vector<std::string> shuffled;
    // Drawing without putting back: each entry left after the trimming lands in the new order
    // exactly once.
    while (!words.empty()) {
        const auto at = words.begin() + pick(static_cast<int32_t>(words.size()));
        shuffled.push_back(*at);
        words.erase(at);
    }
    // Taken before the filling and not updated by it, so an empty list stays empty instead of
    // looping for ever.
    const auto n = shuffled.size();
    while (n > 0 && static_cast<int32_t>(shuffled.size()) < count) {
        // A single word has no others to pick from, so it is repeated until count is reached.
        if (n == 1) {
            shuffled.push_back(shuffled.front());
            continue;
        }
        std::vector<std::string> others;
        bool skipped = false;
        for (const auto& word : shuffled)
            if (!skipped && word == shuffled.back())
                skipped = true;
            else
                others.push_back(word);
        shuffled.push_back(others[static_cast<size_t>(pick(static_cast<int32_t>(others.size())))]);
    }
    return shuffled;
}

// The index may equal the length, which IndexNotOver reads as finished: a length of 3 with index 5
// gives 3.
void NavigationState::SetLength(int32_t length, int32_t currentIndex) {
    _length = std::max(0, length);
    Index = std::clamp(currentIndex, 0, _length);
}

// Only the sign of change counts, so -5 goes back one step. The range is not checked here;
// PreviousInteractable and NextInteractable tell whether a move stays inside.
int32_t NavigationState::IndexIntervene(int32_t change) {
    const int32_t previous = Index;
    Index = previous + (change > 0) - (change < 0);
    _didIntervene = true;
    return previous;
}

// The flag is used up by one call. After a press moves 1 to 2, the next call leaves 2 standing,
// and the one after it goes on to 3.
void NavigationState::IndexNext() {
    if (_didIntervene)
        _didIntervene = false;
    else
        ++Index;
}

} // namespace Client::Activities::AlphabetPhonics
