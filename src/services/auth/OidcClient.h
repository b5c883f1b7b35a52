#pragma once

#include "services/auth/Browser.h"
#include "services/net/Task.h"

#include <chrono>
#include <string>

namespace Tech::Fernwick {

struct LoginResult {
    bool IsError = false;
    std::string Error;
    std::string AccessToken, IdentityToken, RefreshToken;
    std::chrono::system_clock::time_point AccessTokenExpiration{};
};

struct RefreshResult {
    bool IsError = false;
    /// The identity server turned the refresh token down (as opposed to not being reached).
    bool Rejected = false;
    std::string Error;
    std::string AccessToken, IdentityToken, RefreshToken;
    int64_t ExpiresIn = 0;
};

struct LogoutResult {
    bool IsError = false;
    std::string Error;
};

/// The protocol side of the sign-in: the code flow through a browser, refresh and logout
/// against the endpoint's identity server.
class IOidcClient {
public:
    virtual ~IOidcClient() = default;
    virtual Task<LoginResult> Login() = 0;
    virtual Task<RefreshResult> Refresh(std::string refreshToken) = 0;
    virtual Task<LogoutResult> Logout(std::string identityTokenHint) = 0;
    /// The browser the sign-in opens; none for clients that open none.
    virtual Browser::IBrowser* GetBrowser() { return nullptr; }
};

} // namespace Tech::Fernwick
