/*
 * Checks how a flash card marks a word's first sound: the first match is wrapped in bold black
 * markup, wherever it stands, and a word that does not contain the letters stays as it is.
 */
#include "activities/phonicscheck/PhonicFlashCard.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::DigitalActivities::PhonicsCheck::PhonicFlashCard;

TEST(PhonicFlashCard, TheWordShowsItsFirstSoundInBoldOnlyWhereItHoldsIt) {
    struct Case {
        const char* word;
        const char* letters;
        const char* shown;
    };
    // "knee" is marked after its silent k, and "phone" has no "f" to mark. Empty letters need
    // their own case, since a plain string search finds them at position 0.
    for (const Case& c :
         {Case{"ship", "sh", "<b><#000000>sh</color></b>ip"},
          Case{"fish", "sh", "fi<b><#000000>sh</color></b>"}, Case{"cat", "c", "<b><#000000>c</color></b>at"},
          Case{"knee", "n", "k<b><#000000>n</color></b>ee"}, Case{"phone", "f", "phone"},
          Case{"eight", "", "eight"}})
        EXPECT_EQ(PhonicFlashCard::MarkFirstSound(c.word, c.letters), c.shown) << c.word;
}

} // namespace
