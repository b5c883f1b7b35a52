/*
 * Checks the text that EmphasiseGrapheme returns and what it reports through its optional found
 * pointer.
 */
#include "activities/digital/GraphemeEmphasis.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::DigitalActivities::Common::EmphasiseGrapheme;

TEST(GraphemeEmphasis, TheFirstOccurrenceOfTheGraphemeIsColouredWhateverItsCase) {
    constexpr const char* Blue = "#49A5FD";
    bool found = false;
    EXPECT_EQ(EmphasiseGrapheme("cat", "a", Blue, &found), "c<color=#49A5FD>a</color>t");
    EXPECT_TRUE(found);
    EXPECT_EQ(EmphasiseGrapheme("cat", "A", Blue), "c<color=#49A5FD>a</color>t");
    // The match ignores case but keeps the word's own letters, so searching for "sh" wraps "Sh".
    EXPECT_EQ(EmphasiseGrapheme("Sheep", "sh", Blue), "<color=#49A5FD>Sh</color>eep");
    EXPECT_EQ(EmphasiseGrapheme("banana", "a", Blue), "b<color=#49A5FD>a</color>nana");
    EXPECT_EQ(EmphasiseGrapheme("dog", "a", Blue, &found), "dog");
    EXPECT_FALSE(found);
    EXPECT_EQ(EmphasiseGrapheme("dog", "", Blue, &found), "dog");
    EXPECT_FALSE(found);
}

TEST(GraphemeEmphasis, MatchingTheCaseFindsOnlyTheGraphemeAsWritten) {
    // Starts true, so the check below passes only if the call itself writes false.
    bool found = true;
    EXPECT_EQ(EmphasiseGrapheme("Sheep", "sh", "blue", &found, true), "Sheep");
    EXPECT_FALSE(found);
    // The capital S at index 0 is passed over and the s at index 4 is wrapped; the one in "sun"
    // stays plain.
    EXPECT_EQ(EmphasiseGrapheme("Sam's sun", "s", "blue", &found, true), "Sam'<color=blue>s</color> sun");
    EXPECT_TRUE(found);
}

} // namespace
