/*
 * Keeps named secrets in the desktop's Secret Service and falls back to a map in memory after the
 * first failed call. Lookup, Store and Remove take one lock, try the service unless it is marked
 * unavailable, and pass its error to Failed, which sets that mark. From then on the map alone
 * answers until the registered reset clears both. Values stored in the service earlier are not
 * copied into the map.
 */
#include "services/auth/SecretStorage.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"

#include <libsecret/secret.h>

#include <map>
#include <mutex>

namespace Tech::Fernwick {
namespace {

// The "key" attribute tells one entry from another; the entry with the null name ends the
// attribute list. The schema is static, so the returned pointer stays valid.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.wrenfold.Credentials",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Lock guards both other fields and also spans the calls to the service.
struct RunOnly {
    std::mutex Lock;
    bool Unavailable = false;
    std::map<std::string, std::string> Values;
};

RunOnly& Fallback() {
    static RunOnly fallback;
    // A static initialiser registers the reset only once. After a reset the next call tries the
    // service again.
    static bool registered = [] {
        Engine::StaticReset::Register("Fernwick.SecretStorage", [] {
            std::lock_guard lock(Fallback().Lock);
            Fallback().Values.clear();
            Fallback().Unavailable = false;
        });
        return true;
    }();
    (void)registered;
    return fallback;
}

/// Notes the failure and switches to run-only storage; the error text never holds a secret.
bool Failed(GError* error) {
    if (!error)
        return false;
    // The caller must already hold the lock; taking it here would deadlock, since the mutex is not
    // recursive.
    RunOnly& fallback = Fallback();
    if (!fallback.Unavailable)
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Fernwick",
                                    std::string("No Secret Service (") + error->message +
                                        "): sign-in tokens are kept for this run only");
    fallback.Unavailable = true;
    // The error belongs to this function from here on, so callers must not use or free it
    // afterwards.
    g_error_free(error);
    return true;
}

} // namespace

std::optional<std::string> SecretStorage::Lookup(const std::string& key) {
    RunOnly& fallback = Fallback();
    std::lock_guard lock(fallback.Lock);
    if (!fallback.Unavailable) {
        GError* error = nullptr;
        gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (!Failed(error)) {
            // Null without an error means that nothing is stored under the key, so the service
            // stays in use.
            if (!value)
                return std::nullopt;
            // Copied first, because the library's own buffer has to be released with its matching
            // function.
            std::string text = value;
            secret_password_free(value);
            return text;
        }
    }
    auto found = fallback.Values.find(key);
    return found == fallback.Values.end() ? std::nullopt : std::optional(found->second);
}

void SecretStorage::Store(const std::string& key, const std::string& value) {
    RunOnly& fallback = Fallback();
    std::lock_guard lock(fallback.Lock);
    if (!fallback.Unavailable) {
        GError* error = nullptr;
        std::string label = "Wrenfold " + key;
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                                   &error, "key", key.c_str(), nullptr);
        if (!Failed(error))
            return;
    }
    // Reached when the service was already unavailable or has just failed, so the value is kept at
    // least for this run.
    fallback.Values[key] = value;
}

void SecretStorage::Remove(const std::string& key) {
    RunOnly& fallback = Fallback();
    std::lock_guard lock(fallback.Lock);
    // Erased from the map whatever the service's state, so no copy outlives the removal there.
    fallback.Values.erase(key);
    if (!fallback.Unavailable) {
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
        Failed(error);
    }
}

bool SecretStorage::IsPersistent() {
    std::lock_guard lock(Fallback().Lock);
    return !Fallback().Unavailable;
}

} // namespace Tech::Fernwick
