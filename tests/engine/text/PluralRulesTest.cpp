/*
 * Checks which plural form a language picks for a number, first by asking for the category
 * directly, then through Format with that choice installed as the plural rule.
 */
#include "engine/text/PluralRules.h"

#include "engine/core/Format.h"
#include "engine/core/PluralRule.h"

#include <gtest/gtest.h>

using Engine::Text::PluralCategory;

// In Russian the last two digits decide: 21 ends in 1 and is "one", but 11 and 111 are "many". An
// empty language gives "other" even for 1.
TEST(PluralRules, EachLanguageChoosesItsOwnForms) {
    struct Case {
        const char* Language;
        double Number;
        const char* Category;
    } cases[] = {
        {"ru", 1, "one"},   {"ru", 2, "few"},        {"ru", 4, "few"},      {"ru", 5, "many"},
        {"ru", 11, "many"}, {"ru", 12, "many"},      {"ru", 14, "many"},    {"ru", 21, "one"},
        {"ru", 22, "few"},  {"ru", 25, "many"},      {"ru", 111, "many"},   {"ru", 0, "many"},
        {"uk", 1, "one"},   {"uk", 3, "few"},        {"uk", 11, "many"},    {"uk", 21, "one"},
        {"uk", 24, "few"},  {"en-GB", 1, "one"},     {"en-GB", 2, "other"}, {"en", 0, "other"},
        {"es", 1, "one"},   {"es", 15, "other"},     {"ja", 1, "other"},    {"ko", 1, "other"},
        {"vi", 1, "other"}, {"zh-Hans", 1, "other"}, {"", 1, "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluralCategory(c.Language, c.Number), c.Category) << c.Language << " " << c.Number;
}

TEST(PluralRules, FormattedTextsFollowTheLanguageSet) {
    const char* russian = "За {0} {0:one=минуту|few=минуты|many=минут|other=минуты}";
    Engine::SetPluralRule([](double n) { return PluralCategory("ru", n); });
    EXPECT_EQ(Engine::Format(russian, 1), "За 1 минуту");
    EXPECT_EQ(Engine::Format(russian, 3), "За 3 минуты");
    EXPECT_EQ(Engine::Format(russian, 5), "За 5 минут");
    EXPECT_EQ(Engine::Format(russian, 11), "За 11 минут");
    EXPECT_EQ(Engine::Format(russian, 21), "За 21 минуту");
    // The rule outlives the test that sets it, so it is removed again before other texts are
    // formatted.
    Engine::SetPluralRule(nullptr);
}
