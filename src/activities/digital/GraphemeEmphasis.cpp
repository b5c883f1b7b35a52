/*
 * Finds a grapheme in a text and wraps its first occurrence in a colour tag, keeping the text's
 * own letter case.
 */
#include "activities/digital/GraphemeEmphasis.h"

#include <algorithm>
#include <cctype>

namespace Client::Activities::DigitalActivities::Common {

std::string EmphasiseGrapheme(const std::string& text, const std::string& grapheme, const std::string& colour,
                              bool* found, bool matchCase) {
    auto lower = [](std::string value) {
        // Lowering goes byte by byte and keeps the length, so an index found in the lowered copy
        // also fits the original.
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return value;
    };
    // An empty grapheme would match at 0, so it is ruled out first.
    const auto at = grapheme.empty() ? std::string::npos
                    : matchCase      ? text.find(grapheme)
                                     : lower(text).find(lower(grapheme));
    if (found)
        *found = at != std::string::npos;
    if (at == std::string::npos)
        return text;
    return text.substr(0, at) + "<color=" + colour + ">" + text.substr(at, grapheme.size()) + "</color>" +
           text.substr(at + grapheme.size());
}

} // namespace Client::Activities::DigitalActivities::Common
