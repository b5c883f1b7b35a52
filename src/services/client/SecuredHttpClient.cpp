#include "services/client/SecuredHttpClient.h"

#include "services/Settings.h"
#include "services/auth/JwtReader.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"

namespace Tech::Fernwick {
namespace {

void ReportError(const std::string& message) {
    Engine::Diagnostics::Report(Engine::Severity::Error, "Fernwick", message);
}

} // namespace

SecuredHttpClient::SecuredHttpClient(HttpConfiguration configuration,
                                     std::shared_ptr<IAuthenticationStore> store,
                                     std::unique_ptr<IOidcClient> oidc)
    : _configuration(std::move(configuration)), _authStore(std::move(store)), _oidcClient(std::move(oidc)) {}

std::string SecuredHttpClient::GetQueryString(const QueryArguments& args) {
    std::string query = "?";
    bool first = true;
    for (const auto& [name, value] : args) {
        if (!first)
            query += "&";
        first = false;
        query += HttpTransport::Escape(name) + "=" + HttpTransport::Escape(value);
    }
    return query;
}

void SecuredHttpClient::LogHttpError(const HttpResponse& response) {
    ReportError(
        Engine::Format("Http Error [{0}]: {1}", HttpTransport::StatusName(response.Status), response.Body));
}

Task<SecuredHttpClient::Outcome> SecuredHttpClient::Exchange(std::string method, std::string url,
                                                             std::optional<QueryArguments> args,
                                                             std::string body, bool isFile,
                                                             bool retryTimeouts, bool interactive) {
    if (!_configuration.HasAddress())
        throw TransportError("No service address is configured");
    if (args)
        url += GetQueryString(*args);
    Outcome outcome;
    for (int attempt = 0;;) {
        std::string token = co_await GetAccessToken(interactive);
        if (token.empty()) {
            outcome.NoToken = true;
            co_return outcome;
        }
        HttpRequest request;
        request.Method = method;
        request.Url = _configuration.ServiceUrl() + url;
        request.Headers = {{"Authorization", "Bearer " + token}};
        if (method == "POST" || method == "PUT") {
            request.Body = body;
            request.BodyIsFile = isFile;
            if (!isFile)
                request.Headers.emplace_back("Content-Type", "application/json; charset=utf-8");
        }
        outcome.Response = co_await HttpTransport::Send(std::move(request));
        long status = outcome.Response.Status;
        bool retry = false;
        if (status == 401) {
            if (_authStore->CanRefresh())
                co_await RefreshToken();
            retry = attempt == 0;
        } else if (retryTimeouts && (status == 408 || status == 504)) {
            co_await Delay(attempt * 2.0);
            retry = true;
        }
        ++attempt;
        if (!retry || attempt >= MaxRetries)
            break;
    }
    co_return outcome;
}

Task<std::optional<AuthenticationError>> SecuredHttpClient::TestConnection() {
    auto keepAlive = weak_from_this().lock();
    bool reached = false;
    if (_configuration.HasAddress()) {
        try {
            HttpRequest request;
            request.Url = _configuration.IdentityServer() + "/.well-known/openid-configuration";
            request.TimeoutSeconds = 10;
            HttpResponse response = co_await HttpTransport::Send(std::move(request));
            reached = response.IsSuccess();
        } catch (const TransportError&) {
        }
    }
    if (reached)
        co_return std::nullopt;
    for (const std::string& site : Settings::GetList(Settings::ProbeSites))
        if (co_await TestExternalConnection(site))
            co_return AuthenticationError::GetDiscoveryDocError();
    co_return AuthenticationError::GetInternetError();
}

Task<bool> SecuredHttpClient::TestExternalConnection(std::string site) {
    try {
        HttpRequest request;
        request.Url = site;
        request.TimeoutSeconds = 10;
        HttpResponse response = co_await HttpTransport::Send(std::move(request));
        co_return response.IsSuccess();
    } catch (const std::exception&) {
        co_return false;
    }
}

bool SecuredHttpClient::TokenValid() const {
    return _authStore->AccessTokenExpiry() > Engine::Clock::UtcNow() + std::chrono::minutes(5);
}

bool SecuredHttpClient::Authenticated() const { return !_authStore->AccessToken().empty() && TokenValid(); }

bool SecuredHttpClient::RequiresAuth() const {
    return !Authenticated() && _authStore->RefreshToken().empty();
}

Task<std::string> SecuredHttpClient::GetAccessToken(bool interactive) {
    if (Authenticated())
        co_return _authStore->AccessToken();
    if (!interactive) {
        if (_refreshing && !_refreshing->IsDone())
            co_await *_refreshing;
        else if (_authStore->CanRefresh())
            co_await DoRefresh(false);
        co_return Authenticated() ? _authStore->AccessToken() : std::string();
    }
    if (_authStore->CanRefresh())
        co_await RefreshToken();
    else
        co_await Login();
    co_return Authenticated() ? _authStore->AccessToken() : std::string();
}

Task<bool> SecuredHttpClient::RefreshToken() {
    if (Authenticated())
        return Task<bool>::FromResult(true);
    if (!_authStore->CanRefresh())
        return Task<bool>::FromResult(false);
    // Callers that find the token expired together share one refresh.
    if (!_refreshing || _refreshing->IsDone())
        _refreshing = DoRefresh(true);
    return *_refreshing;
}

Task<bool> SecuredHttpClient::DoRefresh(bool allowSignIn) {
    auto keepAlive = weak_from_this().lock();
    RefreshResult result;
    try {
        result = co_await _oidcClient->Refresh(_authStore->RefreshToken());
    } catch (const std::exception& error) {
        result.IsError = true;
        result.Error = error.what();
    }
    if (result.IsError || result.AccessToken.empty()) {
        // Only a refresh token that the identity server turned down calls for a new sign-in;
        // a network failure keeps the tokens for the next try.
        if (result.Rejected) {
            _authStore->Clear();
            if (allowSignIn)
                co_await Login();
        }
        co_return false;
    }
    UpdateTokenStore(result.AccessToken,
                     result.RefreshToken.empty() ? _authStore->RefreshToken() : result.RefreshToken,
                     result.IdentityToken.empty() ? _authStore->IdentityToken() : result.IdentityToken);
    co_return true;
}

Task<void> SecuredHttpClient::Login() {
    if (!_signingIn || _signingIn->IsDone())
        _signingIn = DoLogin();
    return *_signingIn;
}

Task<void> SecuredHttpClient::DoLogin() {
    auto keepAlive = weak_from_this().lock();
    LoginResult result;
    try {
        result = co_await _oidcClient->Login();
    } catch (const std::exception& error) {
        result = LoginResult{true, error.what()};
    }
    if (result.IsError) {
        ReportError("Token Error: " + result.Error);
        result = LoginResult{true, result.Error};
    }
    UpdateTokenStore(result.AccessToken, result.RefreshToken, result.IdentityToken);
}

Task<void> SecuredHttpClient::BeginSession() {
    auto keepAlive = weak_from_this().lock();
    if (Authenticated())
        UpdateRegion();
    auto error = co_await TestConnection();
    if (!error)
        co_await GetAccessToken();
}

Task<bool> SecuredHttpClient::EndSession() {
    auto keepAlive = weak_from_this().lock();
    bool completed = false;
    std::string hint = _authStore->IdentityToken();
    // The tokens leave this device whatever the identity server says.
    _authStore->Clear();
    if (_configuration.HasAddress()) {
        try {
            LogoutResult result = co_await _oidcClient->Logout(hint);
            completed = !result.IsError;
        } catch (const std::exception&) {
        }
    }
    co_return completed;
}

void SecuredHttpClient::UpdateTokenStore(std::string accessToken, std::string refreshToken,
                                         std::string identityToken) {
    _authStore->Update(std::move(accessToken), std::move(refreshToken), std::move(identityToken));
    UpdateRegion();
}

void SecuredHttpClient::UpdateRegion() {
    auto region = JwtReader::FirstClaim(_authStore->AccessToken(), {"Region"});
    if (!region || region->empty() || _configuration.TopLevelDomain().find(".cn") != std::string::npos)
        return;
    if (!HttpConfiguration::IsRegionLabel(*region)) {
        ReportError("Ignored a token region that is not a single host label");
        return;
    }
    _configuration.SetRegion(*region);
}

std::optional<std::string> SecuredHttpClient::GetUserId() const {
    return JwtReader::FirstClaim(_authStore->IdentityToken(), {"sub"});
}

std::optional<std::string> SecuredHttpClient::GetUserName() const {
    return JwtReader::FirstClaim(_authStore->IdentityToken(), {"preferred_username", "name"});
}

} // namespace Tech::Fernwick
