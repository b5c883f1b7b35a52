/*
 * Signs a user in and out through a browser and exchanges codes and refresh tokens for new tokens
 * at the identity server. Login, Refresh and Logout first await Discover, whose cached result
 * supplies the endpoints, the issuer and the signing keys. Login then goes from the browser's
 * reply to the token endpoint, and both it and Refresh pass identity tokens through
 * CheckIdentityToken before copying tokens into the result. Protocol refusals come back in the
 * result's Error, while a failed discovery throws TransportError to the awaiting caller.
 */
#include "services/auth/OpenIdClient.h"

#include "services/auth/IdTokenValidator.h"
#include "services/auth/JsonMembers.h"
#include "services/net/Digest.h"
#include "services/net/HttpTransport.h"

#include "engine/core/Base64.h"
#include "engine/core/Clock.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

namespace Tech::Fernwick {
namespace {

std::string Encode(const std::string& text) { return HttpTransport::Escape(text); }

// Undoes form encoding for a single name or value, so "a%2Bb+c" gives "a+b c". A percent sign with
// fewer than two characters after it is copied as it stands.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Text(const nlohmann::json& json, const char* name) { return TextMember(json, name); }

} // namespace

// Takes ownership of the browser. Login and Logout need one, while Refresh works without it.
OpenIdClient::OpenIdClient(const HttpConfiguration& configuration, std::unique_ptr<Browser::IBrowser> browser)
    : _authority(configuration.IdentityServer()), _clientId(configuration.ClientId()),
      _clientSecret(configuration.ClientSecret()), _scope(configuration.Scope()),
      _redirectUrl(configuration.RedirectUrl()), _browser(std::move(browser)) {}

// 32 bytes encode to 43 characters before any padding, which is the shortest code verifier PKCE
// allows, so the byte count must not shrink. The URL form keeps '+' and '/' out of the text.
std::string OpenIdClient::RandomText() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw TransportError("no randomness for the sign-in");
    return Engine::EncodeBase64(std::string_view(reinterpret_cast<char*>(bytes), sizeof bytes),
                                Engine::Base64Form::Url);
}

// The server repeats this calculation on the verifier sent with the code, so the digest must be
// encoded from its raw bytes and with the URL alphabet.
std::string OpenIdClient::Challenge(const std::string& verifier) {
    return Engine::EncodeBase64(Digest::Sha256(verifier), Engine::Base64Form::Url);
}

std::optional<std::string> OpenIdClient::QueryValue(const std::string& address, const std::string& name) {
    size_t query = address.find('?');
    if (query == std::string::npos)
        return std::nullopt;
    std::string_view rest(address);
    rest.remove_prefix(query + 1);
    if (size_t hash = rest.find('#'); hash != std::string_view::npos)
        rest = rest.substr(0, hash);
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        size_t eq = pair.find('=');
        // A name without '=' is present but empty, which callers can tell apart from an absent
        // one.
        if (Decode(pair.substr(0, eq)) == name)
            return eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// Loads the endpoints and keys once and shares them through the cached pointer, so later calls
// make no request here.
Task<std::shared_ptr<OpenIdClient::Discovery>> OpenIdClient::Discover() {
    if (_discovery)
        co_return _discovery;
    HttpRequest request;
    request.Url = _authority + "/.well-known/openid-configuration";
    request.TimeoutSeconds = 30;
    HttpResponse response = co_await HttpTransport::Send(std::move(request));
    if (!response.IsSuccess())
        throw TransportError("The identity server's discovery document is not available");
    // With exceptions turned off, malformed JSON yields a discarded value, which fails the object
    // test below.
    auto json = nlohmann::json::parse(response.Body, nullptr, false);
    if (!json.is_object())
        throw TransportError("The identity server's discovery document is not a JSON object");
    auto discovery = std::make_shared<Discovery>();
    discovery->Issuer = Text(json, "issuer");
    discovery->AuthorizationEndpoint = Text(json, "authorization_endpoint");
    discovery->TokenEndpoint = Text(json, "token_endpoint");
    discovery->JwksUri = Text(json, "jwks_uri");
    discovery->EndSessionEndpoint = Text(json, "end_session_endpoint");
    // A prefix test that a missing, empty endpoint fails too. The sign-out endpoint is left out
    // because a server may lack one; Logout tests it for itself.
    for (const std::string* endpoint :
         {&discovery->AuthorizationEndpoint, &discovery->TokenEndpoint, &discovery->JwksUri})
        if (endpoint->rfind("https://", 0) != 0)
            throw TransportError(
                "The identity server's discovery document names an endpoint that is not HTTPS");
    if (discovery->Issuer.empty())
        throw TransportError("The identity server's discovery document names no issuer");
    discovery->Keys = co_await FetchKeys(discovery->JwksUri);
    // Cached only after the keys have arrived, so a throw in any earlier step leaves the cache
    // empty and the next call starts afresh.
    _discovery = discovery;
    co_return discovery;
}

// The address is taken by value so that the coroutine owns it across the suspension, even when the
// caller's string changes.
Task<std::string> OpenIdClient::FetchKeys(std::string uri) {
    HttpRequest request;
    request.Url = uri;
    request.TimeoutSeconds = 30;
    HttpResponse response = co_await HttpTransport::Send(std::move(request));
    if (!response.IsSuccess())
        throw TransportError("The identity server's keys are not available");
    co_return response.Body;
}

// Gives back the status and the body for error replies as well, because the callers read the
// "error" member from a refused request.
Task<std::pair<long, std::string>> OpenIdClient::TokenRequest(std::string endpoint, std::string form) {
    HttpRequest request;
    request.Method = "POST";
    request.Url = endpoint;
    request.Body = std::move(form);
    request.TimeoutSeconds = 30;
    // Both parts are escaped before they are joined, since a colon inside the client id would
    // otherwise be read as the separator.
    std::string credentials = Encode(_clientId) + ":" + Encode(_clientSecret);
    // Basic authentication takes standard Base64 with padding.
    std::string basic = Engine::EncodeBase64(credentials);
    request.Headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Authorization", "Basic " + basic}};
    HttpResponse response = co_await HttpTransport::Send(std::move(request));
    co_return std::make_pair(response.Status, response.Body);
}

// Gives nothing when the token is accepted, otherwise the reason for refusing it. Login passes the
// nonce it sent, Refresh passes none.
Task<std::optional<std::string>> OpenIdClient::CheckIdentityToken(std::shared_ptr<Discovery> discovery,
                                                                  std::string token,
                                                                  std::optional<std::string> nonce) {
    auto refusal = IdTokenValidator::Validate(token, discovery->Keys, discovery->Issuer, _clientId, nonce);
    // This match depends on the wording of the validator's message: if "no key" disappears from
    // it, rotated keys are no longer fetched. Other refusals would not change with new keys and
    // are returned at once.
    if (refusal && refusal->find("no key") != std::string::npos) {
        // The server may have rotated its keys since they were read.
        discovery->Keys = co_await FetchKeys(discovery->JwksUri);
        // Tried only once more, so a token signed by an unknown key costs one extra request. The
        // new keys stay in the shared discovery for later calls.
        refusal = IdTokenValidator::Validate(token, discovery->Keys, discovery->Issuer, _clientId, nonce);
    }
    co_return refusal;
}

Task<LoginResult> OpenIdClient::Login() {
    // Starts as a failure, so each early return below reports an error without setting the flag;
    // only the last steps clear it.
    LoginResult result{true};
    auto discovery = co_await Discover();
    // Must come before the address is built, because the browser may choose the redirect itself,
    // such as a loopback port picked at this moment.
    std::string redirect = _browser->PrepareRedirect(_redirectUrl);
    // Three separate values with different jobs: the state ties the reply to this request, the
    // nonce ties the identity token to it, and the verifier proves to the token endpoint that the
    // same client began the flow. Only the verifier's challenge goes through the browser.
    std::string state = RandomText(), nonce = RandomText(), verifier = RandomText();
    std::string url =
        discovery->AuthorizationEndpoint + "?response_type=code&client_id=" + Encode(_clientId) +
        "&redirect_uri=" + Encode(redirect) + "&scope=" + Encode(_scope) + "&state=" + Encode(state) +
        "&nonce=" + Encode(nonce) + "&code_challenge=" + Challenge(verifier) + "&code_challenge_method=S256";
    Browser::BrowserResult reply = co_await _browser->Invoke(url, state);
    _browser->Dismiss();
    if (reply.ResultType != Browser::BrowserResultType::Success) {
        result.Error = reply.Error.empty() ? "The sign-in did not complete" : reply.Error;
        co_return result;
    }
    // An absent state compares unequal as well, so a reply without one is refused. This comes
    // before any other parameter is read, so nothing from a foreign reply is used.
    if (QueryValue(reply.Response, "state") != state) {
        result.Error = "invalid_state";
        co_return result;
    }
    if (auto error = QueryValue(reply.Response, "error")) {
        result.Error = *error;
        co_return result;
    }
    // The issuer parameter is optional in a reply; it is compared only when the server sends it.
    if (auto iss = QueryValue(reply.Response, "iss"); iss && *iss != discovery->Issuer) {
        result.Error = "The reply names another issuer";
        co_return result;
    }
    auto code = QueryValue(reply.Response, "code");
    if (!code || code->empty()) {
        result.Error = "The reply carries no code";
        co_return result;
    }
    // The redirect must be the same text as in the authorisation request, or the server refuses
    // the code.
    auto [status, body] =
        co_await TokenRequest(discovery->TokenEndpoint,
                              "grant_type=authorization_code&code=" + Encode(*code) +
                                  "&redirect_uri=" + Encode(redirect) + "&code_verifier=" + Encode(verifier));
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (status < 200 || status > 299 || !json.is_object()) {
        result.Error = json.is_object() ? Text(json, "error") : "The token request failed";
        co_return result;
    }
    std::string idToken = Text(json, "id_token");
    // The tokens are copied into the result only after this check, so a refused identity token
    // leaves them empty.
    if (auto refusal = co_await CheckIdentityToken(discovery, idToken, nonce)) {
        result.Error = *refusal;
        co_return result;
    }
    result.IsError = false;
    result.AccessToken = Text(json, "access_token");
    result.IdentityToken = idToken;
    result.RefreshToken = Text(json, "refresh_token");
    int64_t lifetime = IntegerMember(json, "expires_in");
    // Turns a relative lifetime into a point in time: 3600 seconds received at 12:00 gives 13:00.
    result.AccessTokenExpiration = Engine::Clock::UtcNow() + std::chrono::seconds(lifetime);
    co_return result;
}

// Needs no browser. A refusal by the server is returned in the result, whereas failing to load the
// discovery throws.
Task<RefreshResult> OpenIdClient::Refresh(std::string refreshToken) {
    RefreshResult result{true};
    auto discovery = co_await Discover();
    auto [status, body] = co_await TokenRequest(
        discovery->TokenEndpoint, "grant_type=refresh_token&refresh_token=" + Encode(refreshToken));
    auto json = nlohmann::json::parse(body, nullptr, false);
    // Status 400 with "invalid_grant" sets Rejected; status 503, or 400 with "invalid_client",
    // leaves it false, so the refresh token may still be good.
    if (status < 200 || status > 299 || !json.is_object()) {
        result.Error = json.is_object() ? Text(json, "error") : "The refresh failed";
        // Only the server's verdict on the token itself calls for a new sign-in.
        result.Rejected = (status == 400 || status == 401) && (result.Error == "invalid_grant");
        co_return result;
    }
    std::string idToken = Text(json, "id_token");
    // A refresh reply may leave out the identity token, so only one that is present is checked. No
    // nonce is expected, because no authorisation request preceded it.
    if (!idToken.empty()) {
        if (auto refusal = co_await CheckIdentityToken(discovery, idToken, std::nullopt)) {
            result.Error = *refusal;
            co_return result;
        }
    }
    result.IsError = false;
    result.AccessToken = Text(json, "access_token");
    result.RefreshToken = Text(json, "refresh_token");
    result.IdentityToken = idToken;
    result.ExpiresIn = IntegerMember(json, "expires_in");
    co_return result;
}

Task<LogoutResult> OpenIdClient::Logout(std::string identityTokenHint) {
    LogoutResult result{true};
    auto discovery = co_await Discover();
    // An absent endpoint is empty and fails this test, so the browser is not opened.
    if (discovery->EndSessionEndpoint.rfind("https://", 0) != 0) {
        result.Error = "The identity server offers no sign-out";
        co_return result;
    }
    std::string redirect = _browser->PrepareRedirect(_redirectUrl);
    std::string state = RandomText();
    std::string url = discovery->EndSessionEndpoint + "?id_token_hint=" + Encode(identityTokenHint) +
                      "&post_logout_redirect_uri=" + Encode(redirect) + "&state=" + Encode(state) +
                      "&client_id=" + Encode(_clientId);
    Browser::BrowserResult reply = co_await _browser->Invoke(url, state);
    _browser->Dismiss();
    if (reply.ResultType != Browser::BrowserResultType::Success) {
        result.Error = reply.Error;
        co_return result;
    }
    result.IsError = false;
    co_return result;
}

} // namespace Tech::Fernwick
