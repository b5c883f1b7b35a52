#pragma once

#include "support/stand-in/TestCertificates.h"

#include <string>
#include <sys/types.h>

namespace Wrenfold::Testing {

/// The test identity server: oidc-provider on Node, on loopback HTTPS under /auth, started
/// for one test and stopped with it.
class IdentityServer {
public:
    struct Options {
        std::string WorldSecret = "abcdefghijklmnopqrs";
        int AccessTokenSeconds = 3600;
        std::string Region;
    };

    IdentityServer(TestCertificates& certificates, Options options);
    explicit IdentityServer(TestCertificates& certificates) : IdentityServer(certificates, Options{}) {}
    ~IdentityServer();

    int Port() const { return _port; }
    std::string BaseAddress() const { return "127.0.0.1:" + std::to_string(_port); }
    std::string Issuer() const { return "https://" + BaseAddress() + "/auth"; }

    /// Whether node and the installed package are where the tests expect them.
    static std::string MissingPrerequisite();

private:
    pid_t _pid = 0;
    int _port = 0;
};

} // namespace Wrenfold::Testing
