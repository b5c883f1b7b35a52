#pragma once

#include <string>

namespace Wrenfold::Testing {

/// A throw-away certificate authority and server certificates signed by it, made in memory
/// for one test run and written to a temporary folder as PEM files.
class TestCertificates {
public:
    struct ServerIdentity {
        std::string CertificateFile;
        std::string KeyFile;
    };

    /// Creates the authority's key and self-signed certificate.
    TestCertificates();
    ~TestCertificates();

    /// The PEM file of the authority, for the client to trust.
    const std::string& AuthorityFile() const { return _authorityFile; }
    /// A certificate for `host` (an IP address or a DNS name) signed by this authority.
    ServerIdentity IssueServer(const std::string& host);
    /// A certificate for `host` signed by an authority that nobody trusts.
    static ServerIdentity IssueUntrusted(const std::string& folder, const std::string& host);

    const std::string& Folder() const { return _folder; }

private:
    struct Keys;
    Keys* _keys;
    std::string _folder;
    std::string _authorityFile;
    int _issued = 0;
};

} // namespace Wrenfold::Testing
