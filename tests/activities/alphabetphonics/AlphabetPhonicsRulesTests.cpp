/*
 * Checks the rules of the letter game without a scene: reading letters and numbers from content
 * keys, splitting a word around its focused letter, choosing a letter's words, and stepping
 * through a round. Random draws are passed in as functions, so each outcome is fixed.
 */
#include "activities/alphabetphonics/AlphabetPhonicsRules.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace Client::Activities::AlphabetPhonics;

TEST(AlphabetPhonicsHelper, LettersTheirPlacesAndTheNumberOfAKey) {
    EXPECT_TRUE(AlphabetPhonicsHelper::IsAlphabet(u'a'));
    EXPECT_TRUE(AlphabetPhonicsHelper::IsAlphabet(u'Z'));
    EXPECT_FALSE(AlphabetPhonicsHelper::IsAlphabet(0));
    EXPECT_FALSE(AlphabetPhonicsHelper::IsAlphabet(u'3'));
    // Places count from zero at a, so x is 23; a character that is no letter gives -1.
    EXPECT_EQ(AlphabetPhonicsHelper::GetAlphabetParamValue(u'x'), 23);
    EXPECT_EQ(AlphabetPhonicsHelper::GetAlphabetParamValue(u'-'), -1);
    EXPECT_EQ(AlphabetPhonicsHelper::GetVocabParamValue("AlphabetPhonicsFox1"), 1);
    // A key without a number at its end counts as 0.
    EXPECT_EQ(AlphabetPhonicsHelper::GetVocabParamValue("AlphabetPhonicsSun"), 0);
}

TEST(AlphabetPhonicsWords, TheKeyGivesTheWordAndWhereItsLetterStands) {
    struct Case {
        const char* key;
        char16_t letter;
        const char* word;
        int32_t focus;
    };
    // The word is the key without its prefix, number and hyphen, in lower case, and the capital
    // letter is still found in it. In yoyo the letter stands at 0 and 2, and the first place wins.
    for (const auto& [key, letter, word, focus] :
         std::vector<Case>{{"AlphabetPhonicsFox1", u'X', "fox", 2},
                           {"AlphabetPhonicsBox0", u'X', "box", 2},
                           {"AlphabetPhonicsOx2", u'X', "ox", 1},
                           {"AlphabetPhonicsApple3", u'A', "apple", 0},
                           {"AlphabetPhonicsYo-yo3", u'Y', "yoyo", 0}}) {
        const auto found = FindVocabAndFocusedIndex(key, letter);
        EXPECT_EQ(found.Word, word) << key;
        EXPECT_EQ(found.FocusIndex, focus) << key;
    }
}

TEST(AlphabetPhonicsWords, TheLetterIsColouredAtTheStartTheEndOrInside) {
    const std::string n = "#FFFFFF", f = "#B4FF00";
    // With the focus at the start, the last letter is split off on its own: a, ppl, e. With it at
    // the end, the first letter is split off instead: f, o, x.
    auto first = MakeFocusTexts("apple", 0, n, f);
    EXPECT_EQ(first.Left, "<color=#B4FF00>a</color>");
    EXPECT_EQ(first.Middle, "<color=#FFFFFF>ppl</color>");
    EXPECT_EQ(first.Right, "<color=#FFFFFF>e</color>");
    auto last = MakeFocusTexts("fox", 2, n, f);
    EXPECT_EQ(last.Left, "<color=#FFFFFF>f</color>");
    EXPECT_EQ(last.Middle, "<color=#FFFFFF>o</color>");
    EXPECT_EQ(last.Right, "<color=#B4FF00>x</color>");
    // Two letters leave nothing for the middle, and no empty colour tag is written for it.
    EXPECT_EQ(MakeFocusTexts("ox", 1, n, f).Full(), "<color=#FFFFFF>o</color><color=#B4FF00>x</color>");
    auto inside = MakeFocusTexts("taxi", 2, n, f);
    EXPECT_EQ(inside.Full(), "<color=#FFFFFF>ta</color><color=#B4FF00>x</color><color=#FFFFFF>i</color>");
}

TEST(AlphabetPhonicsWords, ALetterGetsThreeWordsAndNoWordFollowsItself) {
    // The first draw, 1, picks b as the word to drop; the others feed the shuffle, and once they
    // run out each draw is 0.
    std::deque<int32_t> draws{1, 0, 0, 0, 1};
    auto pick = [&](int32_t n) {
        const int32_t draw = draws.empty() ? 0 : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return draw % n;
    };
    // Four words lose one (b), then are shuffled.
    EXPECT_EQ(MakeVocabList({"a", "b", "c", "d"}, 3, pick), (std::vector<std::string>{"a", "c", "d"}));
    // Two words get a third that is not the last one.
    const auto two = MakeVocabList({"a", "b"}, 3, [](int32_t) { return 0; });
    // Stops the test before two[2] is read from a shorter list.
    ASSERT_EQ(two.size(), 3u);
    EXPECT_NE(two[2], two[1]);
    // A lone word has no other to alternate with, so it repeats; no words at all give an empty
    // list, not blanks.
    EXPECT_EQ(MakeVocabList({"a"}, 3, [](int32_t) { return 0; }), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_TRUE(MakeVocabList({}, 3, [](int32_t) { return 0; }).empty());
}

TEST(AlphabetPhonicsSteps, BackAndOnMoveOneStepAndTheEndedStepAdvancesOnlyWhenLeftAlone) {
    NavigationState steps;
    steps.SetLength(5, 0);
    EXPECT_FALSE(steps.PreviousInteractable());
    EXPECT_TRUE(steps.NextInteractable());
    steps.IndexNext();
    EXPECT_EQ(steps.Index, 1);
    // Asking for 5 still moves a single step, from 1 to 2. The next IndexNext is then swallowed
    // once, so the chosen step is not skipped.
    EXPECT_EQ(steps.IndexIntervene(5), 1);
    EXPECT_EQ(steps.Index, 2);
    // The step cut short ends, and the loop does not advance past the chosen one.
    steps.IndexNext();
    EXPECT_EQ(steps.Index, 2);
    steps.IndexIntervene(-1);
    steps.IndexNext();
    EXPECT_EQ(steps.Index, 1);
    steps.SetLength(5, 4);
    EXPECT_FALSE(steps.NextInteractable());
    // Index 4 is the last of five steps. IndexNext still goes past it, which is how the round is
    // seen to be over.
    steps.IndexNext();
    EXPECT_FALSE(steps.IndexNotOver());
    // A negative length becomes 0, and the starting index 3 falls back to 0 with it.
    steps.SetLength(-2, 3);
    EXPECT_EQ(steps.Length(), 0);
    EXPECT_EQ(steps.Index, 0);
}

} // namespace
