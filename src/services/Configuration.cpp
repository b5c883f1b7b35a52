#include "services/Configuration.h"

#include "services/Settings.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

#include <cctype>

namespace Tech::Fernwick {
namespace {

[[noreturn]] void Missing(const char* message, Endpoint endpoint) {
    throw Engine::InvalidArgumentError(std::string(message) + " (Parameter '" + Engine::EnumName(endpoint) +
                                       "')");
}

} // namespace

HttpConfiguration::HttpConfiguration(Endpoint endpoint, std::string region, std::string baseAddress,
                                     std::string service, std::string clientId, std::string clientSecret,
                                     std::string scope, std::string redirectUrl, std::string productName)
    : _endpoint(endpoint), _region(std::move(region)), _topLevelDomain(std::move(baseAddress)),
      _service(std::move(service)), _clientId(std::move(clientId)), _clientSecret(std::move(clientSecret)),
      _scope(std::move(scope)), _redirectUrl(std::move(redirectUrl)), _productName(std::move(productName)) {
    _identityServer = Compose("auth");
}

std::string HttpConfiguration::Compose(const std::string& path) const {
    if (_topLevelDomain.empty())
        return {};
    for (char c : _topLevelDomain)
        if (c == '/' || c == '?' || c == '#' || c == '@' || std::isspace(static_cast<unsigned char>(c)))
            throw Engine::InvalidArgumentError("The service address must be a host and port only: " +
                                               _topLevelDomain);
    std::string prefix = _region.empty() ? "" : _region + ".";
    return "https://" + prefix + _topLevelDomain + "/" + path;
}

std::string HttpConfiguration::ServiceUrl() const { return Compose(_service); }

bool HttpConfiguration::IsRegionLabel(const std::string& region) {
    if (region.empty() || region.size() > 63 || region.front() == '-' || region.back() == '-')
        return false;
    for (char c : region)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return false;
    return true;
}

HttpConfiguration Configuration::GetConfiguration(Endpoint endpoint, std::string baseAddress,
                                                  std::string region, bool fromLauncher, bool fromChina) {
    if (fromChina) {
        for (size_t at = 0; (at = baseAddress.find(".com", at)) != std::string::npos; at += 3)
            baseAddress.replace(at, 4, ".cn");
    }
    std::string service = endpoint == Endpoint::OrvaneReports ? GetServiceName(Endpoint::OrvaneReports) + "/"
                                                              : GetServiceName(endpoint) + "/api/";
    std::string clientId = GetClientId(endpoint);
    std::string secret = GetClientSecret(endpoint);
    std::string scope = GetClientScope(endpoint);
    std::string redirect = GetCallbackURL(endpoint, fromLauncher);
    std::string product = GetProductName(endpoint);
    return HttpConfiguration(endpoint, std::move(region), std::move(baseAddress), std::move(service),
                             std::move(clientId), std::move(secret), std::move(scope), std::move(redirect),
                             std::move(product));
}

std::string Configuration::GetServiceName(Endpoint endpoint) {
    switch (endpoint) {
    case Endpoint::OrvaneClassroom: return "classroom";
    case Endpoint::OrvaneWorld: return "world";
    case Endpoint::OrvaneAuth: return "auth";
    case Endpoint::OrvaneAccounts: return "accounts";
    case Endpoint::OrvaneAdmin: return "admin";
    case Endpoint::OrvaneReports: return "reports";
    default: Missing("Endpoint doesn't have a corresponding service :", endpoint);
    }
}

std::string Configuration::GetClientId(Endpoint endpoint) {
    switch (endpoint) {
    case Endpoint::OrvaneClassroom: return "WRFD_CLASSROOM";
    case Endpoint::OrvaneWorld: return "WRFD_WORLD";
    case Endpoint::OrvaneAccounts: return "WRFD_ACCOUNTS_API";
    case Endpoint::OrvaneAdmin: return "WRFD_ADMIN";
    case Endpoint::OrvaneReports: return "WRFD_REPORTS";
    default: Missing("Endpoint doesn't have a corresponding identity provider : ", endpoint);
    }
}

std::string Configuration::GetClientSecret(Endpoint endpoint) {
    std::string_view name;
    if (endpoint == Endpoint::OrvaneClassroom)
        name = Settings::ClassroomClientSecret;
    else if (endpoint == Endpoint::OrvaneWorld)
        name = Settings::WorldClientSecret;
    else
        return {};
    return Settings::Get(name).value_or("");
}

std::string Configuration::GetClientScope(Endpoint endpoint) {
    switch (endpoint) {
    case Endpoint::OrvaneClassroom: return "openid profile email role WrenfoldClassroomAPI offline_access";
    case Endpoint::OrvaneWorld: return "openid profile email role WrenfoldWorldAPI offline_access";
    case Endpoint::OrvaneAccounts: return "openid profile email role WrenfoldAccountsAPI";
    case Endpoint::OrvaneAdmin: return "openid profile email role WrenfoldAdminAPI";
    case Endpoint::OrvaneReports: return "openid profile email role WrenfoldReports";
    default: Missing("Endpoint doesn't have a corresponding identity provider : ", endpoint);
    }
}

std::string Configuration::GetCallbackURL(Endpoint endpoint, bool fromLauncher) {
    if (fromLauncher)
        return "http://127.0.0.1";
    if (endpoint == Endpoint::OrvaneClassroom)
        return "com.orvanelearning.wrenfold.classroom://callback";
    if (endpoint == Endpoint::OrvaneWorld)
        return "com.orvanelearning.wrenfold.world://callback";
    return "http://localhost";
}

std::string Configuration::GetProductName(Endpoint endpoint) {
    switch (endpoint) {
    case Endpoint::OrvaneClassroom: return "Wrenfold Classroom";
    case Endpoint::OrvaneWorld: return "Wrenfold World";
    case Endpoint::OrvaneAccounts: return "Orvane Accounts";
    case Endpoint::OrvaneAdmin: return "Wrenfold Admin Portal";
    case Endpoint::OrvaneReports: return "Wrenfold Reports";
    default: Missing("Endpoint doesn't have a corresponding name : ", endpoint);
    }
}

} // namespace Tech::Fernwick
