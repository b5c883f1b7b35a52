/*
 * Looks a member up with find and tests its type before get, so neither a wrong type nor a
 * non-object throws.
 */
#include "services/auth/JsonMembers.h"

#include <nlohmann/json.hpp>

namespace Tech::Fernwick {

std::string TextMember(const nlohmann::json& json, const char* name) {
    if (!json.is_object())
        return {};
    auto found = json.find(name);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

int64_t IntegerMember(const nlohmann::json& json, const char* name, int64_t fallback) {
    if (!json.is_object())
        return fallback;
    auto found = json.find(name);
    // Both 3600.0 and a quoted 3600 fail is_number_integer and give the fallback.
    return found != json.end() && found->is_number_integer() ? found->get<int64_t>() : fallback;
}

} // namespace Tech::Fernwick
