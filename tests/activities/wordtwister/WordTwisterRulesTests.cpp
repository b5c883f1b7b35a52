#include "activities/wordtwister/WordTwisterRules.h"

#include <gtest/gtest.h>

namespace Client::Activities::DigitalActivities::WordTwister {
namespace {

TEST(WordTwisterRules, WordLosesItsNotesAndTheSpaceBeforeThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"bat (animal)", "bat"},
        {"  bat  ", "bat"},
        {"bat (animal) (noun)", "bat"},
        {"(the) sun", "sun"},
        {"ice cream", "ice cream"},
        // A bracket that never closes is no note.
        {"bat (animal", "bat (animal"},
        // Only the innermost pair is a note: the outer brackets stay.
        {"bat (a (b) c)", "bat (a  c)"},
        {"(note)", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(WordWithoutNotes(text), shown) << text;
}

} // namespace
} // namespace Client::Activities::DigitalActivities::WordTwister
