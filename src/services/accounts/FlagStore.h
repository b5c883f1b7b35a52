#pragma once

#include "services/accounts/InGameFlags.h"

#include "framework/flow/Flow.h"
#include "framework/general/Seam.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Tech::Fernwick {

class SecuredHttpClient;

/// The current interface language and teaching culture as numbers, which the online flag
/// store keeps in step with the account; start-up installs the localisation's. The null form
/// knows neither, and the store leaves the account's as they are.
class LanguageSource : public General::Seam<LanguageSource> {
public:
    virtual std::optional<int32_t> InterfaceLanguage() { return std::nullopt; }
    virtual std::optional<int32_t> TeachingCulture() { return std::nullopt; }
};

/// The account's integer flags. Reads are served from memory.
class IInGameFlagStore : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    virtual Flow::Routine Initialise() = 0;
    bool GetFlag(InGameFlags key, bool defaultValue) const { return GetValue(key, defaultValue ? 1 : 0) > 0; }
    int32_t GetValue(InGameFlags key, int32_t defaultValue) const;
    void Set(InGameFlags key, bool value) { Set(key, value ? 1 : 0); }
    virtual void Set(InGameFlags key, int32_t value) { _flags[key] = value; }
    /// Sends what is waiting to be written; a finished transient when nothing is.
    virtual Engine::Ref<Flow::Transient> Flush() { return Flow::Transient::DeletedTransient(); }

protected:
    std::map<InGameFlags, int32_t> _flags;
};

/// The guest store: memory only.
class InGameFlagMemoryStore : public IInGameFlagStore {
public:
    InGameFlagMemoryStore() : IInGameFlagStore("InGameFlagMemoryStore") {}
    Flow::Routine Initialise() override;
};

/// Loads every flag from "InGameFlags" and writes each change back 3000 ms of frame time
/// after its last change, so a burst costs one request. A store whose load failed writes
/// nothing back, so it never replaces the account's values with guesses. Pending writes end
/// with the store: they never reach a replaced account.
class InGameFlagStore : public IInGameFlagStore {
public:
    static constexpr const char* Resource = "InGameFlags";
    static constexpr int WriteBackMs = 3000;
    /// The longest a flush waits for its posts.
    static constexpr int FlushLimitMs = 3000;

    explicit InGameFlagStore(std::shared_ptr<SecuredHttpClient> client)
        : IInGameFlagStore("InGameFlagStore"), _client(std::move(client)) {}

    Flow::Routine Initialise() override;
    void Set(InGameFlags key, int32_t value) override;
    Engine::Ref<Flow::Transient> Flush() override;
    bool Loaded() const { return _loaded; }

private:
    void Post(InGameFlags key, int32_t value, bool interactive);
    std::shared_ptr<SecuredHttpClient> _client;
    std::map<InGameFlags, Engine::Ref<Flow::Timer>> _valueTimers;
    bool _loaded = false;
};

} // namespace Tech::Fernwick
