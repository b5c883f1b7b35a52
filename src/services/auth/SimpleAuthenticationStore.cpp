/*
 * Keeps three tokens in memory and mirrors them to an encrypted file for one endpoint. Update
 * joins the tokens as lines, seals them with Protect and writes the file; construction and
 * RefreshFromStorage go the other way through Unprotect. Both directions get their key from
 * UserKey, which reads it from SecretStorage or creates it there. A file that cannot be opened
 * with the current key leaves the tokens in memory unchanged.
 */
#include "services/auth/SimpleAuthenticationStore.h"

#include "engine/core/FileBytes.h"
#include "services/auth/SecretStorage.h"

#include "engine/core/Base64.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/platform/Storage.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <sstream>

namespace Orvane::Tech::Fernwick {
namespace {

// Marks the file's layout: these 4 bytes, a 12-byte nonce, the encrypted text, then a 16-byte tag.
// Changing the marker or a size makes existing files unreadable.
constexpr std::string_view Magic = "WFT1";
constexpr size_t KeySize = 32, NonceSize = 12, TagSize = 16;

// A stored key that does not decode to exactly 32 bytes counts as absent and is replaced. Files
// sealed with the earlier key can then no longer be opened.
std::string UserKey() {
    if (auto stored = ::Tech::Fernwick::SecretStorage::Lookup(SimpleAuthenticationStore::FileKeyName))
        if (auto key = Engine::DecodeBase64(*stored, Engine::Base64Form::Url); key && key->size() == KeySize)
            return *key;
    std::string key(KeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), int(KeySize)) != 1)
        throw Engine::Error("No randomness for the token file's key");
    ::Tech::Fernwick::SecretStorage::Store(SimpleAuthenticationStore::FileKeyName,
                                           Engine::EncodeBase64(key, Engine::Base64Form::Url));
    return key;
}

} // namespace

std::string SimpleAuthenticationStore::Protect(const std::string& plain) {
    std::string key = UserKey();
    std::string nonce(NonceSize, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), int(NonceSize));
    // GCM output is as long as its input, so no room for padding is needed: 50 bytes of text give
    // a file of 4 + 12 + 50 + 16 = 82 bytes.
    std::string sealed(plain.size(), '\0');
    unsigned char tag[TagSize];
    int length = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(nonce.data()));
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(sealed.data()), &length,
                      reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    EVP_EncryptFinal_ex(context, nullptr, &length);
    // The tag exists only after the final step, so it must be read here, before the context is
    // freed.
    EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, int(TagSize), tag);
    EVP_CIPHER_CTX_free(context);
    return std::string(Magic) + nonce + sealed + std::string(reinterpret_cast<char*>(tag), TagSize);
}

std::optional<std::string> SimpleAuthenticationStore::Unprotect(const std::string& sealed) {
    // The shortest possible content is 32 bytes, with an empty text. Testing this first keeps the
    // length subtraction below from wrapping around.
    if (sealed.size() < Magic.size() + NonceSize + TagSize || sealed.compare(0, Magic.size(), Magic) != 0)
        return std::nullopt;
    std::string key = UserKey();
    std::string nonce = sealed.substr(Magic.size(), NonceSize);
    std::string body =
        sealed.substr(Magic.size() + NonceSize, sealed.size() - Magic.size() - NonceSize - TagSize);
    std::string tag = sealed.substr(sealed.size() - TagSize);
    std::string plain(body.size(), '\0');
    int length = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(nonce.data()));
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                      reinterpret_cast<const unsigned char*>(body.data()), int(body.size()));
    // The expected tag must be set before the final step, which compares it with the one computed
    // from the content.
    EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, int(TagSize), tag.data());
    // The text decrypted so far is unverified until this succeeds; a wrong key or a changed byte
    // makes it fail, and the text is dropped.
    bool authentic = EVP_DecryptFinal_ex(context, nullptr, &length) == 1;
    EVP_CIPHER_CTX_free(context);
    return authentic ? std::optional(plain) : std::nullopt;
}

SimpleAuthenticationStore::SimpleAuthenticationStore(::Tech::Fernwick::Endpoint endpoint)
    : _filename(Engine::Storage::DataFolder() / ("auth_" + Engine::EnumName(endpoint))) {
    // During construction a virtual call reaches this class's own version, so an override in a
    // derived class would not run here.
    RefreshFromStorage();
}

void SimpleAuthenticationStore::RefreshFromStorage() {
    auto content = Engine::ReadFileBytes(_filename);
    if (!content)
        return;
    auto plain = Unprotect(*content);
    if (!plain)
        return;
    std::istringstream lines(*plain);
    std::string access, refresh, identity;
    // The lines go into locals first, so a text with too few lines cannot replace only some of the
    // tokens. Three empty tokens are stored as three line ends and read back as three empty
    // strings.
    if (std::getline(lines, access) && std::getline(lines, refresh) && std::getline(lines, identity)) {
        _accessToken = access;
        _refreshToken = refresh;
        _identityToken = identity;
    }
}

void SimpleAuthenticationStore::Update(std::string accessToken, std::string refreshToken,
                                       std::string identityToken) {
    // The members change before anything is written, so they hold the new tokens even when a later
    // step throws.
    _accessToken = std::move(accessToken);
    _refreshToken = std::move(refreshToken);
    _identityToken = std::move(identityToken);
    std::filesystem::create_directories(_filename.parent_path());
    // The order of access, refresh and identity must match the reading order in
    // RefreshFromStorage. A line end inside a token would shift the ones after it.
    std::string sealed = Protect(_accessToken + "\n" + _refreshToken + "\n" + _identityToken + "\n");
    std::ofstream file(_filename, std::ios::binary | std::ios::trunc);
    file << sealed;
    if (!file)
        throw Engine::Error("The token file could not be written: " + _filename.string());
    // Replaces the whole mode, leaving read and write for the owner alone.
    std::filesystem::permissions(_filename,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

void SimpleAuthenticationStore::Clear() {
    // With an error code passed in, a file that is absent or cannot be deleted does not throw.
    std::error_code ignored;
    std::filesystem::remove(_filename, ignored);
}

std::string SimpleAuthenticationStore::GetAuthToolLocation() const {
    throw Engine::Error("The authenticator tool is not available with the token file store");
}

} // namespace Orvane::Tech::Fernwick
