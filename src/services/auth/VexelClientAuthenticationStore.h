#pragma once

#include "services/auth/AuthenticationStore.h"

namespace Assets::Code::Client::Authentication {

/// The store the application uses: the three tokens in the protected credential storage,
/// shared by every instance and kept across runs. Each instance reads storage once, when made.
class VexelClientAuthenticationStore : public Tech::Fernwick::IAuthenticationStore {
public:
    VexelClientAuthenticationStore() { RefreshFromStorage(); }

    const std::string& AccessToken() const override { return _accessToken; }
    const std::string& RefreshToken() const override { return _refreshToken; }
    const std::string& IdentityToken() const override { return _identityToken; }

    void Update(std::string accessToken, std::string refreshToken, std::string identityToken) override;
    void RefreshFromStorage() override;
    std::string GetAuthToolLocation() const override;
    void Clear() override;

private:
    std::string _accessToken;
    std::string _refreshToken;
    std::string _identityToken;
};

} // namespace Assets::Code::Client::Authentication
