#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Assets::Code::Tech::Fernwick {

/// The keys of the three tokens in the protected credential storage.
struct AuthenticationConstants {
    static constexpr const char* AccessTokenKey = "Orvane.AccessToken";
    static constexpr const char* RefreshTokenKey = "Orvane.RefreshToken";
    static constexpr const char* IdentityTokenKey = "Orvane.IdentityToken";
};

/// The three tokens of a signed-in user, in memory and in storage that outlives the run.
/// Null and empty read alike. The access token's expiry is read from the token itself.
class IAuthenticationStore {
public:
    virtual ~IAuthenticationStore() = default;

    virtual const std::string& AccessToken() const = 0;
    virtual const std::string& RefreshToken() const = 0;
    virtual const std::string& IdentityToken() const = 0;
    /// A day in the past when the access token is absent or cannot be read as a JWT.
    std::chrono::system_clock::time_point AccessTokenExpiry() const;
    bool CanRefresh() const { return !RefreshToken().empty(); }

    virtual void Update(std::string accessToken, std::string refreshToken, std::string identityToken) = 0;
    virtual void RefreshFromStorage() = 0;
    virtual std::string GetAuthToolLocation() const = 0;
    virtual void Clear() = 0;
};

} // namespace Assets::Code::Tech::Fernwick
