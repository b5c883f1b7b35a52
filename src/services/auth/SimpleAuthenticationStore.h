#pragma once

#include "services/Configuration.h"
#include "services/auth/AuthenticationStore.h"

#include <filesystem>

namespace Orvane::Tech::Fernwick {

/// The three tokens in one file per endpoint, "auth_" and the endpoint's name in the user's
/// data folder: three lines, encrypted for this user with a key kept in the Secret Service.
/// Without a Secret Service the key, and so the file's content, lasts for the run only.
class SimpleAuthenticationStore : public Assets::Code::Tech::Fernwick::IAuthenticationStore {
public:
    static constexpr const char* FileKeyName = "Orvane.TokenFileKey";

    explicit SimpleAuthenticationStore(::Tech::Fernwick::Endpoint endpoint);

    const std::string& AccessToken() const override { return _accessToken; }
    const std::string& RefreshToken() const override { return _refreshToken; }
    const std::string& IdentityToken() const override { return _identityToken; }

    /// Reads the file when it holds at least three lines; otherwise nothing changes.
    void RefreshFromStorage() override;
    void Update(std::string accessToken, std::string refreshToken, std::string identityToken) override;
    /// Deletes the file; the tokens in memory stay until the store is refreshed or replaced.
    void Clear() override;
    std::string GetAuthToolLocation() const override;

    const std::filesystem::path& FileName() const { return _filename; }

    /// The protection of the file: authenticated encryption with the user's key.
    static std::string Protect(const std::string& plain);
    static std::optional<std::string> Unprotect(const std::string& sealed);

private:
    std::filesystem::path _filename;
    std::string _accessToken;
    std::string _refreshToken;
    std::string _identityToken;
};

} // namespace Orvane::Tech::Fernwick
