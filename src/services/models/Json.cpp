#include "services/models/Json.h"

#include <cctype>

namespace Orvane::Wrenfold::API::Models::Shared::Json {

const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name) {
    if (auto exact = object.find(name); exact != object.end())
        return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b));
            }))
            return &*it;
    }
    return nullptr;
}

} // namespace Orvane::Wrenfold::API::Models::Shared::Json
