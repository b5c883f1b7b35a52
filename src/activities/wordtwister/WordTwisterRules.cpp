/*
 * Cleans a word's text for display and steps a piece's rotation; both functions work from their
 * argument alone.
 */
#include "activities/wordtwister/WordTwisterRules.h"

#include <regex>

namespace Client::Activities::DigitalActivities::WordTwister {

std::string WordWithoutNotes(const std::string& text) {
    // A match stays inside one pair, so "a (b) c (d)" keeps its c.
    static const std::regex Notes(R"(\([^()]*\))");
    const std::string stripped = std::regex_replace(text, Notes, "");
    const char* space = " \t\r\n";
    const auto first = stripped.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return stripped.substr(first, stripped.find_last_not_of(space) - first + 1);
}

// 3 wraps to 0.
int NextRotation(int amount) { return amount >= 3 ? 0 : amount + 1; }

} // namespace Client::Activities::DigitalActivities::WordTwister
