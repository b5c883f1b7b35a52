#pragma once

#include <functional>
#include <string>

namespace Engine {

/// The plural category of a number in the interface's language: "zero", "one", "two", "few",
/// "many" or "other". `Format` reads it for a choice placeholder such as
/// "{0:one=minute|other=minutes}", which writes the form listed for the number's category, or
/// the "other" form when its category is not listed. Until a rule is set, the English one:
/// "one" for 1, else "other".
using PluralRule = std::function<std::string(double)>;
void SetPluralRule(PluralRule rule);
std::string PluralCategory(double number);

} // namespace Engine
