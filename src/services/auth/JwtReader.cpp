/*
 * Splits a JWT at its dots, decodes header and payload, and flattens the payload into pairs of
 * name and text. The signature part is neither decoded nor verified, so the claims are only what
 * the token says of itself.
 */
#include "services/auth/JwtReader.h"

#include "engine/core/Base64.h"

#include <nlohmann/json.hpp>

namespace Tech::Fernwick {
namespace {

// Uses ordered_json because the plain type sorts its keys, which would lose the token's order.
std::optional<nlohmann::ordered_json> Part(std::string_view token, int index) {
    size_t first = token.find('.');
    if (first == std::string_view::npos)
        return std::nullopt;
    size_t second = token.find('.', first + 1);
    // Exactly two dots are required: a.b and a.b.c.d are both refused.
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view part = index == 0 ? token.substr(0, first) : token.substr(first + 1, second - first - 1);
    auto decoded = Engine::DecodeBase64(part, Engine::Base64Form::Url);
    if (!decoded)
        return std::nullopt;
    auto json = nlohmann::ordered_json::parse(*decoded, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}

} // namespace

std::optional<JwtReader::Claims> JwtReader::ReadClaims(std::string_view token) {
    // The header's content is dropped; it is parsed only to refuse text that is not a JWT.
    if (!Part(token, 0))
        return std::nullopt;
    auto payload = Part(token, 1);
    if (!payload)
        return std::nullopt;
    Claims claims;
    for (auto it = payload->begin(); it != payload->end(); ++it) {
        // A list becomes one claim per item: role with a and b gives two role claims, and an empty
        // list gives none.
        if (it->is_array()) {
            for (const auto& item : *it)
                claims.emplace_back(it.key(), item.is_string() ? item.get<std::string>() : item.dump());
        } else {
            claims.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
        }
    }
    return claims;
}

std::optional<std::string> JwtReader::FirstClaim(std::string_view token,
                                                 std::initializer_list<std::string_view> types) {
    auto claims = ReadClaims(token);
    if (!claims)
        return std::nullopt;
    // The token's order decides, not the order of the wanted types.
    for (const auto& [type, value] : *claims)
        for (auto wanted : types)
            if (type == wanted)
                return value;
    return std::nullopt;
}

} // namespace Tech::Fernwick
