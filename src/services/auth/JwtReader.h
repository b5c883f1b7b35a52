#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tech::Fernwick {

/// Reads a JWT's claims without checking anything: for values the client shows or routes by
/// (user id, name, region, expiry) of tokens it already holds. Identity tokens are checked
/// separately when they arrive.
class JwtReader {
public:
    using Claims = std::vector<std::pair<std::string, std::string>>;

    /// The claims in token order; numbers and other values as their JSON text.
    static std::optional<Claims> ReadClaims(std::string_view token);
    /// The first claim of one of these types, in token order.
    static std::optional<std::string> FirstClaim(std::string_view token,
                                                 std::initializer_list<std::string_view> types);
};

} // namespace Tech::Fernwick
