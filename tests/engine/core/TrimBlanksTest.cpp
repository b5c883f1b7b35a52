#include "engine/core/TrimBlanks.h"

#include <gtest/gtest.h>

#include <string>

using Engine::TrimBlanks;

TEST(TrimBlanks, TakesOnlyTheNamedBlanksFromBothEnds) {
    struct Case {
        std::string_view Text, Blanks, Expected;
    } cases[] = {
        {"  a b \t\r\n", Engine::AsciiBlanks, "a b"},
        {"\v\fword\f", Engine::AsciiBlanks, "word"},
        {" \t\r\n\v\f", Engine::AsciiBlanks, ""},
        {"", Engine::AsciiBlanks, ""},
        {" \ta\t ", " ", "\ta\t"},
        {"\r x \r", " \t\r", "x"},
        {"\n x", " \t\r", "\n x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.Text, c.Blanks), c.Expected) << '"' << std::string(c.Text) << '"';
}

TEST(TrimBlanks, GivesAViewIntoTheText) {
    std::string text = "  inner  ";
    auto trimmed = TrimBlanks(text);
    EXPECT_EQ(trimmed.data(), text.data() + 2);
    EXPECT_EQ(trimmed.size(), 5u);
}
