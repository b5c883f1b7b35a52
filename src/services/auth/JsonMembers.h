#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Tech::Fernwick {

/// A member of what an identity server sent, read only when it has the type it must have: a
/// server that sends a number where a text belongs gets an empty text, which the caller
/// refuses as it refuses a missing member, rather than an exception.
std::string TextMember(const nlohmann::json& json, const char* name);
/// A whole number member; `fallback` when it is missing or not a whole number.
int64_t IntegerMember(const nlohmann::json& json, const char* name, int64_t fallback = 0);

} // namespace Tech::Fernwick
