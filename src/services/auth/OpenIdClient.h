#pragma once

#include "services/Configuration.h"
#include "services/auth/Browser.h"
#include "services/auth/OidcClient.h"

#include <memory>
#include <optional>

namespace Tech::Fernwick {

/// The authorisation-code flow with PKCE against the endpoint's identity server, through a
/// sign-in browser. The discovery document is read from the authority; its issuer need not
/// equal the authority, but every identity token must carry that discovered issuer and be
/// signed by one of its keys.
class OpenIdClient : public IOidcClient {
public:
    OpenIdClient(const HttpConfiguration& configuration, std::unique_ptr<Browser::IBrowser> browser);

    Task<LoginResult> Login() override;
    Task<RefreshResult> Refresh(std::string refreshToken) override;
    Task<LogoutResult> Logout(std::string identityTokenHint) override;

    Browser::IBrowser* GetBrowser() override { return _browser.get(); }

    /// A random text of 32 bytes in base64url, for the state, nonce and code verifier.
    static std::string RandomText();
    /// The S256 challenge of a code verifier.
    static std::string Challenge(const std::string& verifier);
    /// A query parameter of a reply address; none when absent.
    static std::optional<std::string> QueryValue(const std::string& address, const std::string& name);

private:
    struct Discovery {
        std::string Issuer, AuthorizationEndpoint, TokenEndpoint, JwksUri, EndSessionEndpoint;
        std::string Keys;
    };
    Task<std::shared_ptr<Discovery>> Discover();
    Task<std::string> FetchKeys(std::string uri);
    /// Posts a form to the token endpoint; the parsed reply and its status.
    Task<std::pair<long, std::string>> TokenRequest(std::string endpoint, std::string form);
    Task<std::optional<std::string>> CheckIdentityToken(std::shared_ptr<Discovery> discovery,
                                                        std::string token, std::optional<std::string> nonce);

    std::string _authority;
    std::string _clientId;
    std::string _clientSecret;
    std::string _scope;
    std::string _redirectUrl;
    std::unique_ptr<Browser::IBrowser> _browser;
    std::shared_ptr<Discovery> _discovery;
};

} // namespace Tech::Fernwick
