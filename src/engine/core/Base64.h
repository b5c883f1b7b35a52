#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The two alphabets of RFC 4648: the standard one, padded to whole groups of four, and the
/// URL-safe one without padding, as tokens and links carry it.
enum class Base64Form { Standard, Url };

std::string EncodeBase64(std::string_view bytes, Base64Form form = Base64Form::Standard);

/// None for a character outside the alphabet. Standard text comes in whole groups of four with at
/// most two "=" at its end; URL-safe text may end with any padding or none.
std::optional<std::string> DecodeBase64(std::string_view text, Base64Form form = Base64Form::Standard);

} // namespace Engine
