#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Tech::Fernwick {

/// The named services of the account and learning service's one host.
enum class Endpoint : int32_t {
    None = 0,
    OrvaneClassroom = 1,
    OrvaneWorld = 2,
    OrvaneAuth = 3,
    OrvaneAccounts = 4,
    OrvaneAdmin = 5,
    OrvaneReports = 6,
};
BOOST_DESCRIBE_ENUM(Endpoint, None, OrvaneClassroom, OrvaneWorld, OrvaneAuth, OrvaneAccounts, OrvaneAdmin,
                    OrvaneReports)

/// The connection settings of one endpoint: where its identity server and API live and the
/// client facts the sign-in needs. An empty base address means no service is configured:
/// every call then fails at once as it would offline.
class HttpConfiguration {
public:
    HttpConfiguration(Endpoint endpoint, std::string region, std::string baseAddress, std::string service,
                      std::string clientId, std::string clientSecret, std::string scope,
                      std::string redirectUrl, std::string productName);

    /// Fixed at construction with the region given then.
    const std::string& IdentityServer() const { return _identityServer; }
    /// Recomputed on every read, so a region learnt later moves the API calls.
    std::string ServiceUrl() const;

    const std::string& TopLevelDomain() const { return _topLevelDomain; }
    const std::string& Region() const { return _region; }
    void SetRegion(std::string region) { _region = std::move(region); }
    const std::string& Service() const { return _service; }
    const std::string& ClientId() const { return _clientId; }
    const std::string& ClientSecret() const { return _clientSecret; }
    const std::string& Scope() const { return _scope; }
    const std::string& RedirectUrl() const { return _redirectUrl; }
    void SetRedirectUrl(std::string url) { _redirectUrl = std::move(url); }
    const std::string& ProductName() const { return _productName; }
    Endpoint GetEndpoint() const { return _endpoint; }

    /// False when no service address is configured.
    bool HasAddress() const { return !_topLevelDomain.empty(); }

    /// One DNS label: 1 to 63 letters, digits or inner hyphens. Only such a region may be put
    /// in front of the host, so a token cannot send the calls to another domain.
    static bool IsRegionLabel(const std::string& region);

private:
    std::string Compose(const std::string& path) const;

    Endpoint _endpoint;
    std::string _region;
    std::string _topLevelDomain;
    std::string _service;
    std::string _clientId;
    std::string _clientSecret;
    std::string _scope;
    std::string _redirectUrl;
    std::string _productName;
    std::string _identityServer;
};

/// The fixed facts of every endpoint, and the factory of connection settings.
class Configuration {
public:
    /// A development service on this machine.
    static constexpr const char* DevelopmentUrl = "localhost:8081";

    static HttpConfiguration GetConfiguration(Endpoint endpoint, std::string baseAddress, std::string region,
                                              bool fromLauncher, bool fromChina);

    static std::string GetServiceName(Endpoint endpoint);
    static std::string GetClientId(Endpoint endpoint);
    /// The edition's secret from the machine's settings; empty for other endpoints or when unset.
    static std::string GetClientSecret(Endpoint endpoint);
    static std::string GetClientScope(Endpoint endpoint);
    static std::string GetCallbackURL(Endpoint endpoint, bool fromLauncher);
    static std::string GetProductName(Endpoint endpoint);
};

} // namespace Tech::Fernwick
