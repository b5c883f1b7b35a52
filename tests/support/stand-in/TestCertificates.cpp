/*
 * Builds X.509 certificates with OpenSSL and writes them as PEM files into a fresh temporary
 * folder. One authority is made per object, and IssueServer signs with its key; IssueUntrusted
 * makes a second authority for a single certificate and then drops it. NewCertificate builds both
 * kinds, and the folder with all its files goes when the object is destroyed, so the files must be
 * loaded before that.
 */
#include "support/stand-in/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace Wrenfold::Testing {
namespace {

// The caller owns the key and frees it with EVP_PKEY_free.
EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key)
        throw std::runtime_error("could not make an RSA key");
    return key;
}

// A null issuer makes the certificate self-signed, and an empty host makes it an authority instead
// of a server certificate. The caller frees the result.
X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                     const std::string& host, long serial) {
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago, which tolerates a clock running slightly behind, until seven days
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    auto add = [&](int nid, const std::string& value) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    };
    if (host.empty()) {
        add(NID_basic_constraints, "critical,CA:TRUE");
        add(NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        unsigned char ip[16];
        bool isIp = inet_pton(AF_INET, host.c_str(), ip) == 1;
        add(NID_basic_constraints, "critical,CA:FALSE");
        add(NID_subject_alt_name, (isIp ? "IP:" : "DNS:") + host);
        add(NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

void WritePem(const std::string& path, X509* cert) {
    FILE* file = std::fopen(path.c_str(), "w");
    PEM_write_X509(file, cert);
    std::fclose(file);
}

void WritePem(const std::string& path, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    // No cipher and no passphrase: the key is written unencrypted, so it can be loaded without a
    // prompt.
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
}

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wrenfold-ca-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string returned below is the real folder
    // name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("could not make a temporary folder");
    return pattern;
}

} // namespace

// Defined here so that the header needs no OpenSSL types.
struct TestCertificates::Keys {
    EVP_PKEY* AuthorityKey = nullptr;
    X509* Authority = nullptr;
};

TestCertificates::TestCertificates() : _keys(new Keys), _folder(MakeFolder()) {
    _keys->AuthorityKey = NewKey();
    _keys->Authority =
        NewCertificate(_keys->AuthorityKey, "Wrenfold Test Authority", nullptr, nullptr, "", 1);
    _authorityFile = _folder + "/authority.pem";
    WritePem(_authorityFile, _keys->Authority);
}

TestCertificates::~TestCertificates() {
    X509_free(_keys->Authority);
    EVP_PKEY_free(_keys->AuthorityKey);
    delete _keys;
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_folder, ignored);
}

TestCertificates::ServerIdentity TestCertificates::IssueServer(const std::string& host) {
    EVP_PKEY* key = NewKey();
    // The counter goes up here and is reused for the file name: the first certificate has serial
    // 101 and is server1.pem, so identities do not overwrite each other.
    X509* cert = NewCertificate(key, host, _keys->Authority, _keys->AuthorityKey, host, 100 + ++_issued);
    std::string stem = _folder + "/server" + std::to_string(_issued);
    ServerIdentity identity{stem + ".pem", stem + ".key"};
    WritePem(identity.CertificateFile, cert);
    WritePem(identity.KeyFile, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return identity;
}

TestCertificates::ServerIdentity TestCertificates::IssueUntrusted(const std::string& folder,
                                                                  const std::string& host) {
    EVP_PKEY* rogueKey = NewKey();
    X509* rogue = NewCertificate(rogueKey, "Untrusted Authority", nullptr, nullptr, "", 7);
    EVP_PKEY* key = NewKey();
    X509* cert = NewCertificate(key, host, rogue, rogueKey, host, 8);
    // The names are fixed, so a second call with the same folder replaces the first pair. The
    // authority's own certificate is never written out.
    ServerIdentity identity{folder + "/untrusted.pem", folder + "/untrusted.key"};
    WritePem(identity.CertificateFile, cert);
    WritePem(identity.KeyFile, key);
    X509_free(cert);
    X509_free(rogue);
    EVP_PKEY_free(key);
    EVP_PKEY_free(rogueKey);
    return identity;
}

} // namespace Wrenfold::Testing
