#pragma once

#include <string>

namespace Client::Activities::DigitalActivities::Common {

/// The word with the first occurrence of its grapheme (ignoring case unless `matchCase`)
/// wrapped in a colour tag of `colour` ("#49A5FD", "blue"); `found` says whether the grapheme
/// was there (else the text is given back as it is, as it is for an empty grapheme).
std::string EmphasiseGrapheme(const std::string& text, const std::string& grapheme, const std::string& colour,
                              bool* found = nullptr, bool matchCase = false);

} // namespace Client::Activities::DigitalActivities::Common
