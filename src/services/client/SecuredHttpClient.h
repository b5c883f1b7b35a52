#pragma once

#include "services/Configuration.h"
#include "services/auth/AuthenticationStore.h"
#include "services/auth/OidcClient.h"
#include "services/client/AuthenticationError.h"
#include "services/client/ParameterBuilder.h"
#include "services/models/ApiResult.h"
#include "services/net/HttpTransport.h"

#include <memory>
#include <optional>

namespace Tech::Fernwick {

using Assets::Code::Tech::Fernwick::IAuthenticationStore;
using Orvane::Tech::Fernwick::QueryArguments;
using Orvane::Wrenfold::API::Models::Shared::APIResultModel;

/// The one client of the account and learning service. Every call first obtains a usable
/// access token (from the store, by a refresh shared between callers, or by the interactive
/// sign-in), sends it as a bearer token, retries the failures that are worth it, and returns
/// the reply envelope. With no service address configured, calls fail at once as offline.
class SecuredHttpClient : public std::enable_shared_from_this<SecuredHttpClient> {
public:
    static constexpr int MaxRetries = 3;

    SecuredHttpClient(HttpConfiguration configuration, std::shared_ptr<IAuthenticationStore> store,
                      std::unique_ptr<IOidcClient> oidc);

    template <class T>
    Task<APIResultModel<T>> Get(std::string url, std::optional<QueryArguments> args = std::nullopt);
    template <class T, class C>
    Task<APIResultModel<T>> Post(std::string url, const C& content,
                                 std::optional<QueryArguments> args = std::nullopt);
    /// A post that never opens the interactive sign-in (writes made while quitting).
    template <class T, class C>
    Task<APIResultModel<T>> PostWithoutSignIn(std::string url, const C& content) {
        return Call<T>("POST", std::move(url), std::nullopt, ToBody(content), false, false, false);
    }
    template <class T>
    Task<APIResultModel<T>> PostFile(std::string url, std::string bytes,
                                     std::optional<QueryArguments> args = std::nullopt);
    template <class T, class C>
    Task<APIResultModel<T>> Put(std::string url, const C& content,
                                std::optional<QueryArguments> args = std::nullopt);
    template <class T>
    Task<APIResultModel<T>> Delete(std::string url, std::optional<QueryArguments> args = std::nullopt);

    /// Null when the identity server answers, else why not.
    Task<std::optional<AuthenticationError>> TestConnection();
    static Task<bool> TestExternalConnection(std::string site);

    // Sign-in.
    bool TokenValid() const;
    bool Authenticated() const;
    bool RequiresAuth() const;
    /// A usable access token, or empty. Without `interactive` it never opens the sign-in.
    Task<std::string> GetAccessToken(bool interactive = true);
    Task<bool> RefreshToken();
    Task<void> Login();
    Task<void> BeginSession();
    Task<bool> EndSession();
    void UpdateTokenStore(std::string accessToken, std::string refreshToken, std::string identityToken);
    void UpdateRegion();
    std::optional<std::string> GetUserId() const;
    std::optional<std::string> GetUserName() const;

    HttpConfiguration& Configuration() { return _configuration; }
    /// The browser the interactive sign-in opens, or none.
    Browser::IBrowser* Browser() const { return _oidcClient ? _oidcClient->GetBrowser() : nullptr; }
    IAuthenticationStore& Store() { return *_authStore; }

    static std::string GetQueryString(const QueryArguments& args);
    template <class T>
    static APIResultModel<T> HandleResponse(const HttpResponse& response);

private:
    struct Outcome {
        bool NoToken = false;
        HttpResponse Response;
    };
    Task<Outcome> Exchange(std::string method, std::string url, std::optional<QueryArguments> args,
                           std::string body, bool isFile, bool retryTimeouts, bool interactive);
    static std::string ToBody(const std::string& content) { return content; }
    static std::string ToBody(const char* content) { return content; }
    template <class C>
    static std::string ToBody(const C& content) {
        return Orvane::Wrenfold::API::Models::Shared::Json::Dump(content);
    }
    Task<bool> DoRefresh(bool allowSignIn);
    Task<void> DoLogin();
    static void LogHttpError(const HttpResponse& response);

    template <class T>
    Task<APIResultModel<T>> Call(std::string method, std::string url, std::optional<QueryArguments> args,
                                 std::string body, bool isFile, bool retryTimeouts, bool interactive = true) {
        // A client shared by the account's stores stays alive until its last call has ended.
        auto keepAlive = weak_from_this().lock();
        Outcome outcome = co_await Exchange(std::move(method), std::move(url), std::move(args),
                                            std::move(body), isFile, retryTimeouts, interactive);
        if (outcome.NoToken)
            co_return APIResultModel<T>::Failed("Invalid Access Token");
        co_return HandleResponse<T>(outcome.Response);
    }

    HttpConfiguration _configuration;
    std::shared_ptr<IAuthenticationStore> _authStore;
    std::unique_ptr<IOidcClient> _oidcClient;
    std::optional<Task<bool>> _refreshing;
    std::optional<Task<void>> _signingIn;
};

template <class T>
Task<APIResultModel<T>> SecuredHttpClient::Get(std::string url, std::optional<QueryArguments> args) {
    return Call<T>("GET", std::move(url), std::move(args), {}, false, true);
}
template <class T, class C>
Task<APIResultModel<T>> SecuredHttpClient::Post(std::string url, const C& content,
                                                std::optional<QueryArguments> args) {
    return Call<T>("POST", std::move(url), std::move(args), ToBody(content), false, false);
}
template <class T>
Task<APIResultModel<T>> SecuredHttpClient::PostFile(std::string url, std::string bytes,
                                                    std::optional<QueryArguments> args) {
    return Call<T>("POST", std::move(url), std::move(args), std::move(bytes), true, false);
}
template <class T, class C>
Task<APIResultModel<T>> SecuredHttpClient::Put(std::string url, const C& content,
                                               std::optional<QueryArguments> args) {
    return Call<T>("PUT", std::move(url), std::move(args), ToBody(content), false, false);
}
template <class T>
Task<APIResultModel<T>> SecuredHttpClient::Delete(std::string url, std::optional<QueryArguments> args) {
    return Call<T>("DELETE", std::move(url), std::move(args), {}, false, false);
}

template <class T>
APIResultModel<T> SecuredHttpClient::HandleResponse(const HttpResponse& response) {
    if (!response.IsSuccess()) {
        LogHttpError(response);
        return APIResultModel<T>::Failed("Transmission");
    }
    APIResultModel<T> model;
    // A success with no body reads as a success without payload.
    if (response.Body.find_first_not_of(" \t\r\n") == std::string::npos)
        return model;
    Orvane::Wrenfold::API::Models::Shared::Json::ReadEnvelope(nlohmann::json::parse(response.Body), model);
    return model;
}

} // namespace Tech::Fernwick
