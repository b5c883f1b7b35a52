#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Activities::AlphabetPhonics {

/// The letters, their positions and the numbers a word's key carries.
struct AlphabetPhonicsHelper {
    static constexpr std::string_view Alphabets = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    /// Not the zero character, and a letter of the alphabet in either case.
    static bool IsAlphabet(char16_t c);
    /// 0 to 25 for a letter of either case, -1 for anything else.
    static int32_t GetAlphabetParamValue(char16_t c);
    /// The first run of digits in the text as a number; 0 without one.
    static int32_t GetVocabParamValue(std::string_view keyText);
};

/// The word of a picture's key ("AlphabetPhonicsFox1" is "fox", without the prefix, digits and
/// dashes) and where the letter stands in it (lower case), or -1.
struct FocusedWord {
    std::string Word;
    int32_t FocusIndex = -1;
};
FocusedWord FindVocabAndFocusedIndex(std::string_view keyText, char16_t letter);

/// The word in three parts coloured with `normal` and `focused` (colour texts such as "#FFFFFF"):
/// before, at and after the focused letter; the first or the last letter focused leaves the
/// rest in the middle and the other end.
struct FocusTexts {
    std::string Left, Middle, Right;
    std::string Full() const { return Left + Middle + Right; }
};
FocusTexts MakeFocusTexts(const std::string& word, int32_t focusIndex, const std::string& normal,
                          const std::string& focused);

/// `count` of the letter's words in a shuffled order: a longer list loses random words, a
/// shorter one is filled up so that no word follows itself (one word repeats). `pick(n)` is a
/// random number below n.
std::vector<std::string> MakeVocabList(std::vector<std::string> words, int32_t count,
                                       const std::function<int32_t(int32_t)>& pick);

/// Where the viewer stands among the letter's steps, and what Previous and Next may do.
class NavigationState {
public:
    int32_t Index = 0;
    void SetLength(int32_t length, int32_t currentIndex);
    /// A step back or on as the buttons ask; it answers the step it left.
    int32_t IndexIntervene(int32_t change);
    /// The step that ended by itself: on to the next, unless the viewer moved meanwhile.
    void IndexNext();
    bool IndexNotOver() const { return Index < _length; }
    bool DidIntervene() const { return _didIntervene; }
    bool PreviousInteractable() const { return Index > 0; }
    bool NextInteractable() const { return Index < _length - 1; }
    int32_t Length() const { return _length; }

private:
    int32_t _length = 0;
    bool _didIntervene = false;
};

} // namespace Client::Activities::AlphabetPhonics
