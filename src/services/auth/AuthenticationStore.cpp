/*
 * Turns the access token's exp claim, in seconds since 1970, into a time point; an absent or
 * unreadable one gives a moment already past.
 */
#include "services/auth/AuthenticationStore.h"

#include "services/auth/JwtReader.h"

#include "engine/core/Clock.h"

namespace Assets::Code::Tech::Fernwick {

std::chrono::system_clock::time_point IAuthenticationStore::AccessTokenExpiry() const {
    auto past = Engine::Clock::UtcNow() - std::chrono::hours(24);
    if (AccessToken().empty())
        return past;
    auto exp = ::Tech::Fernwick::JwtReader::FirstClaim(AccessToken(), {"exp"});
    if (!exp)
        return past;
    try {
        // stoll throws on text that does not start with a number or that overflows.
        return std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(*exp)));
    } catch (const std::exception&) {
        return past;
    }
}

} // namespace Assets::Code::Tech::Fernwick
