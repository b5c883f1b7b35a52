#pragma once

#include "support/stand-in/TestCertificates.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
} // namespace httplib

namespace Wrenfold::Testing {

/// One request as the stand-in saw it.
struct SeenRequest {
    std::string Method;
    std::string Path;
    std::map<std::string, std::string> Query;
    std::string Body;
    std::string Authorization;
    std::string ContentType;
};

/// The account and learning service on loopback HTTPS: the resources the client calls under
/// "/world/api/", "/classroom/api/" and the discovery document under "/auth", kept in memory,
/// with switches for faults.
class StandInService {
public:
    struct Options {
        /// The host the certificate is made out to: "127.0.0.1" is right, anything else is a
        /// wrong-host certificate.
        std::string CertificateHost = "127.0.0.1";
        /// A certificate from an authority nobody trusts.
        bool Untrusted = false;
    };

    StandInService(TestCertificates& certificates, Options options);
    explicit StandInService(TestCertificates& certificates) : StandInService(certificates, Options{}) {}
    ~StandInService();

    int Port() const { return _port; }
    /// "127.0.0.1:port", the base address the client is configured with.
    std::string BaseAddress() const { return "127.0.0.1:" + std::to_string(_port); }

    /// The next answers for "METHOD /path" (path without the service prefix, as "worlduser/"),
    /// given before the resource itself is asked.
    void ScriptStatuses(const std::string& methodAndPath, std::vector<int> statuses);
    /// Requests whose bearer token is not this one get 401; empty accepts any token.
    void RequireBearer(std::string token);
    /// Holds every request until Release(), to show that nothing waits on the network.
    void Hold();
    void Release();
    int HeldCount();

    std::vector<SeenRequest> Requests();
    std::vector<SeenRequest> Requests(const std::string& method, const std::string& path);
    void ClearRequests();

    /// The identity server's key set; once given, discovery names it as "jwks_uri".
    void SetKeySet(std::string keySet) {
        std::lock_guard lock(_lock);
        _keySet = std::move(keySet);
    }
    std::string Issuer() const { return "https://" + BaseAddress() + "/auth"; }
    /// Members laid over the discovery document as it is served: an odd identity server.
    void SetDiscoveryOverrides(nlohmann::json members) {
        std::lock_guard lock(_lock);
        _discoveryOverrides = std::move(members);
    }

    /// A file of the content-delivery network, served under "/cdn/" + path with an entity tag
    /// made from its bytes (HEAD answers the headers alone); an empty one is taken away again.
    void ServeFile(const std::string& path, std::string bytes);
    /// "https://127.0.0.1:port/cdn/", the base address of the content network.
    std::string CdnAddress() const { return "https://" + BaseAddress() + "/cdn/"; }

    /// The stored records, per resource, as the service keeps them; tests seed and inspect them.
    nlohmann::json& Records() { return _records; }
    std::mutex& RecordsLock() { return _lock; }

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    bool Serve(const std::string& service, const SeenRequest& seen, nlohmann::json& envelope, int& status);

    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _lock;
    std::condition_variable _released;
    bool _holding = false;
    int _held = 0;
    std::string _bearer;
    std::map<std::string, std::deque<int>> _scripts;
    std::vector<SeenRequest> _requests;
    nlohmann::json _records;
    std::map<std::string, std::string> _files;
    std::string _keySet;
    nlohmann::json _discoveryOverrides;
};

} // namespace Wrenfold::Testing
