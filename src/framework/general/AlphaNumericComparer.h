#pragma once

#include <string>
#include <string_view>

namespace Tech::General {

/// The order people expect of names with numbers in them: "level 2" before "level 10".
/// Digits sort before other characters, other characters before letters, letters ignore
/// case, and a text that begins with neither letter nor digit sorts before all others.
class AlphaNumericComparer {
public:
    /// Negative when s1 sorts first, 0 when equal in this order, positive otherwise.
    int Compare(std::string_view s1, std::string_view s2) const;
    /// A missing text sorts before an empty one.
    int Compare(const std::string* s1, const std::string* s2) const;
    bool operator()(std::string_view s1, std::string_view s2) const { return Compare(s1, s2) < 0; }
};

} // namespace Tech::General
