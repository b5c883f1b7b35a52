#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

/// The plural category ("zero", "one", "two", "few", "many" or "other") of a number in a language
/// named by its code ("ru", "uk", "en-GB"...), by the language's own rules; a code with no rules of
/// its own gives "other" for every number.
std::string PluralCategory(std::string_view language, double number);

} // namespace Engine::Text
