/*
 * Holds three tokens in memory and keeps each under its own key in SecretStorage. Update and Clear
 * change both places, while RefreshFromStorage overwrites memory with what is stored.
 */
#include "services/auth/VexelClientAuthenticationStore.h"

#include "services/auth/SecretStorage.h"

#include <cstdlib>

namespace Assets::Code::Client::Authentication {

using Tech::Fernwick::AuthenticationConstants;
using ::Tech::Fernwick::SecretStorage;

// A missing entry becomes an empty string, so a token held only in memory is lost here.
void VexelClientAuthenticationStore::RefreshFromStorage() {
    _accessToken = SecretStorage::Lookup(AuthenticationConstants::AccessTokenKey).value_or("");
    _refreshToken = SecretStorage::Lookup(AuthenticationConstants::RefreshTokenKey).value_or("");
    _identityToken = SecretStorage::Lookup(AuthenticationConstants::IdentityTokenKey).value_or("");
}

void VexelClientAuthenticationStore::Update(std::string accessToken, std::string refreshToken,
                                            std::string identityToken) {
    _accessToken = std::move(accessToken);
    _refreshToken = std::move(refreshToken);
    _identityToken = std::move(identityToken);
    // Stored from the members, because the parameters have been moved from. These are three
    // separate writes, so another reader may see new and old tokens mixed.
    SecretStorage::Store(AuthenticationConstants::AccessTokenKey, _accessToken);
    SecretStorage::Store(AuthenticationConstants::RefreshTokenKey, _refreshToken);
    SecretStorage::Store(AuthenticationConstants::IdentityTokenKey, _identityToken);
}

void VexelClientAuthenticationStore::Clear() {
    _accessToken.clear();
    _refreshToken.clear();
    _identityToken.clear();
    SecretStorage::Remove(AuthenticationConstants::AccessTokenKey);
    SecretStorage::Remove(AuthenticationConstants::RefreshTokenKey);
    SecretStorage::Remove(AuthenticationConstants::IdentityTokenKey);
}

std::string VexelClientAuthenticationStore::GetAuthToolLocation() const {
    // An empty XDG_DATA_HOME counts as unset. With HOME as "/home/u" the folder is then
    // "/home/u/.local/share"; without HOME it is relative to the working directory.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string folder =
        data && *data ? data : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.local/share";
    return folder + "/wrenfold/../OrvaneAuthenticator.exe";
}

} // namespace Assets::Code::Client::Authentication
