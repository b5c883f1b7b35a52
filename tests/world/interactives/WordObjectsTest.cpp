/*
 * Checks static helpers that need no world: ChooseWord, which picks a word for a spot while
 * avoiding those on show, and the lookup from a word to its template address.
 */
#include "world/interactives/DynamicInteractable.h"
#include "world/interactives/InteractiveWorldController.h"

#include <gtest/gtest.h>

#include <set>

using Client::InteractiveWorld::DynamicInteractable;
using Client::InteractiveWorld::InteractiveWorldController;

TEST(WordObjects, ASpotShowsAWordNotYetShownAndAnyOnceAllAre) {
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(InteractiveWorldController::ChooseWord({"Cow", "Pig"}, {"Cow"}), "Pig");
    std::set<std::string> seen;
    // With equal chances, fifty draws would miss one of the two words about once in 2^49 runs, so
    // the test is steady although the pick varies.
    for (int i = 0; i < 50; ++i)
        seen.insert(InteractiveWorldController::ChooseWord({"Cow", "Pig"}, {"Cow", "Pig"}));
    EXPECT_EQ(seen, (std::set<std::string>{"Cow", "Pig"}));
}

TEST(WordObjects, AWordNamesItsTemplateWhateverItsFirstLetter) {
    struct Case {
        const char* word;
        bool hasTemplate;
        const char* address;
    };
    for (auto c : {Case{"cat", true, "assets/internalassets/world/physicals/environment/cat.mould"},
                   Case{"Seagull", true, "assets/internalassets/world/physicals/environment/seagull.mould"},
                   Case{"Shine", false, nullptr}, Case{"Unicorn", false, nullptr}}) {
        EXPECT_EQ(DynamicInteractable::HasTemplate(c.word), c.hasTemplate) << c.word;
        // A null address marks a word without a template, for which no address is asked.
        if (c.address)
            EXPECT_EQ(DynamicInteractable::TemplateAddress(c.word), c.address);
    }
}
