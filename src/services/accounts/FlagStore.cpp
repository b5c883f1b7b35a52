/*
 * Serves integer flags from an in-memory map and, in the online store, sends changes out through
 * one timer per key. Initialise fills the map and then sets _loaded, which lets Set schedule
 * writes; before that, Set changes memory alone. A scheduled write leaves through its timer's Post
 * or, earlier, through Flush, which takes over whatever timers remain.
 */
#include "services/accounts/FlagStore.h"

#include "services/accounts/TaskExtensions.h"
#include "services/client/SecuredHttpClient.h"
#include "services/models/WorldModels.h"

namespace Tech::Fernwick {

namespace World = Orvane::Wrenfold::World::API::Models::Shared;
using Engine::New;
using Engine::Ref;

int32_t IInGameFlagStore::GetValue(InGameFlags key, int32_t defaultValue) const {
    auto found = _flags.find(key);
    return found == _flags.end() ? defaultValue : found->second;
}

Flow::Routine InGameFlagMemoryStore::Initialise() { co_return; }

Flow::Routine InGameFlagStore::Initialise() {
    auto reply = TaskExtensions::AsFuture(_client->Get<std::vector<World::InGameFlag>>(Resource));
    co_yield reply;
    const auto& result = reply->Value();
    if (result.Success()) {
        for (const auto& flag : result.Result.value_or(std::vector<World::InGameFlag>{}))
            _flags[static_cast<InGameFlags>(flag.Key)] = flag.Value;
        // Must precede the language checks below, so that a corrected language is also scheduled
        // for the account; after a failed load those same calls change memory only.
        _loaded = true;
    }
    // The fallback is one off the wanted value, so a missing flag counts as different: with
    // language 3 and nothing stored, 2 != 3 and 3 is set. A stored 3 causes no write.
    if (auto language = LanguageSource::Get().InterfaceLanguage())
        if (GetValue(InGameFlags::UiLanguage, *language - 1) != *language)
            Set(InGameFlags::UiLanguage, *language);
    if (auto culture = LanguageSource::Get().TeachingCulture())
        if (GetValue(InGameFlags::CurriculumLanguage, *culture - 1) != *culture)
            Set(InGameFlags::CurriculumLanguage, *culture);
}

void InGameFlagStore::Set(InGameFlags key, int32_t value) {
    _flags[key] = value;
    if (!_loaded)
        return;
    if (auto pending = _valueTimers.find(key); pending != _valueTimers.end())
        pending->second->Delete();
    Ref<Flow::Timer> timer = NewTimer(WriteBackMs, false, "timer");
    // Weak because the store holds the timer in _valueTimers; a strong reference in the timer's
    // own handler would close an ownership cycle.
    Engine::Weak<InGameFlagStore> self(this);
    timer->Elapsed.Add([self, key, value] {
        if (auto* store = self.Get(); store && !store->IsDeleted()) {
            store->_valueTimers.erase(key);
            store->Post(key, value, true);
        }
    });
    _valueTimers[key] = timer;
}

void InGameFlagStore::Post(InGameFlags key, int32_t value, bool interactive) {
    World::InGameFlag record{static_cast<int32_t>(key), value};
    if (interactive)
        _client->Post<std::string>(Resource, record);
    else
        _client->PostWithoutSignIn<std::string>(Resource, record);
}

Ref<Flow::Transient> InGameFlagStore::Flush() {
    auto done = New<Flow::Transient>("flag flush");
    if (_valueTimers.empty()) {
        done->Delete();
        return done;
    }
    auto pending = std::make_shared<int>(0);
    for (auto& [key, timer] : _valueTimers) {
        timer->Delete();
        ++*pending;
        // Set stores the value before it makes the timer, so the key is present and the fallback 0
        // is not used.
        World::InGameFlag record{static_cast<int32_t>(key), GetValue(key, 0)};
        _client->PostWithoutSignIn<std::string>(Resource, record).OnDone([done, pending] {
            if (--*pending == 0 && !done->IsDeleted())
                done->Delete();
        });
    }
    _valueTimers.clear();
    // Quitting waits a few seconds at most.
    auto limit = done->NewTimer(FlushLimitMs);
    // Either this limit or the last reply may end `done` first, hence the IsDeleted check in both
    // handlers.
    limit->Elapsed.Add([done] {
        if (!done->IsDeleted())
            done->Delete();
    });
    return done;
}

} // namespace Tech::Fernwick
