/*
 * Loads sound banks into the studio system and shares each loaded one by name. A request either
 * waits while its name is being loaded, joins the bank already registered, or reads the file,
 * loads it and registers itself. Uses are counted on the registered bank; a scope's Deleted event
 * gives one back, and when none is left the bank is unloaded as soon as its events are gone.
 * Loading and unloading are coroutines that wait for each other through _loadCoro and _unloadCoro.
 */
#include "audio/FMODBank.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/MainThread.h"
#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"

namespace Tech::FMOD {

namespace {

std::map<std::string, int>& LoadCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

/// A bank is the file "Banks/<name>.bank" of the asset store. Its bytes are read once: the
/// sound system copies and decodes them, so neither the scope nor the store keeps the file.
Ref<Flow::Future<Ref<BankAsset>>> LoadBankAsset(const EnumKey& key, Scope* scope) {
    auto future = Engine::New<Flow::Future<Ref<BankAsset>>>("Bank Asset");
    if (scope)
        future->DependsOn(scope);
    auto text = Vexel::Assets::Asset::ReadOnceAsync<Engine::TextAsset>(
        Vexel::Assets::AssetKey("Banks/" + key.ToString() + ".bank"));
    text->Deleted.Add(future.Get(), [future, text](Flow::Transient&) {
        // The scope may have ended the future before the file was read; its value must not be set
        // then.
        if (future->IsDeleted())
            return;
        if (!text->Available()) {
            future->Delete(); // ends without a value: the bank has no asset
            return;
        }
        future->SetValue(Engine::New<BankAsset>(text->Value()));
    });
    return future;
}

/// Takes a name off the loading list however the loader ends, so later loads never wait on it.
struct LoadingEntry {
    std::string Name;
    ~LoadingEntry();
};

} // namespace

BankAsset::BankAsset() = default;
BankAsset::BankAsset(Ref<Engine::TextAsset> file) : _file(std::move(file)) {}
BankAsset::~BankAsset() = default;

// The span only points into this object's bytes, so the BankAsset must stay alive while it is in
// use.
std::span<const uint8_t> BankAsset::Data() const {
    if (!_file)
        return Bytes;
    const std::string& bytes = _file->Bytes();
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

FMODBank::AssetSource FMODBank::Source = LoadBankAsset;
const FMODBank::AssetSource FMODBank::FromAssetStore = LoadBankAsset;

std::map<std::string, Ref<FMODBank>>& FMODBank::LoadedBanks() {
    static std::map<std::string, Ref<FMODBank>> banks;
    return banks;
}
std::map<std::string, Ref<FMODBank>>& FMODBank::BanksLoadingMemory() {
    static std::map<std::string, Ref<FMODBank>> banks;
    return banks;
}

// Runs when the coroutine's frame is destroyed, so each co_return after the entry was made frees
// the name, as does dropping the coroutine halfway.
LoadingEntry::~LoadingEntry() { FMODBank::ForgetLoadingName(Name); }

void FMODBank::ForgetLoadingName(const std::string& name) { BanksLoadingMemory().erase(name); }

FMODBank::FMODBank(EnumKey bankKey, Scope* scope)
    : _bankKey(bankKey), _scope(scope), _hasScope(scope != nullptr) {
    // The static initialiser registers the reset once, with the first bank made. A reset empties
    // all three name tables together, so no load count or loading name outlives the banks it
    // belongs to.
    static bool registered = [] {
        Engine::StaticReset::Register("Tech.FMOD.FMODBank", [] {
            LoadedBanks().clear();
            BanksLoadingMemory().clear();
            LoadCounts().clear();
        });
        return true;
    }();
    (void)registered;
    SubscribeScopeDeletedToUnloadBank();
}

Ref<FMODBank> FMODBank::GetLoadedBank(const std::string& bankName) {
    auto it = LoadedBanks().find(bankName);
    if (it == LoadedBanks().end())
        throw Engine::InvalidArgumentError("The given key '" + bankName +
                                           "' was not present in the dictionary.");
    return it->second;
}

bool FMODBank::IsBankLoaded(const std::string& bankName) {
    auto it = LoadedBanks().find(bankName);
    return it != LoadedBanks().end() && it->second->_isLoaded;
}

// The order follows the data: file reads finish, the main-thread work they queued is run, and then
// the studio system completes its sample loading.
void FMODBank::WaitForAllLoads() {
    Engine::AssetStore::WaitIdle();
    Engine::MainThread::Drain();
    if (auto* controller = FMODController::Instance())
        controller->StudioSystem().FlushSampleLoading();
}

int FMODBank::LoadCount(const std::string& bankName) {
    auto it = LoadCounts().find(bankName);
    return it == LoadCounts().end() ? 0 : it->second;
}

Ref<Flow::Coroutine> FMODBank::LoadBank(bool loadSamples) {
    Weak<FMODBank> self(this);
    auto coro = Engine::New<Flow::Coroutine>([self, loadSamples] { return self->LoadBankAsync(loadSamples); },
                                             "Bank Loader", false);
    _loadCoro = coro;
    // The handler is in place before the first step, so a load that ends within that step still
    // clears _loadCoro. Were it left set, UnloadBankAsync would wait for ever.
    coro->Deleted.Add(this, [self](Flow::Transient&) {
        if (auto* bank = self.Get())
            bank->_loadCoro = nullptr;
    });
    coro->Step();
    return _loadCoro;
}

Flow::Routine FMODBank::LoadBankAsync(bool loadSamples) {
    // An unload of this same object must end first, or it would take away the bank that this load
    // is about to find or register.
    while (_unloadCoro)
        co_yield nullptr;
    Name = General::AssetHelper::SanitizeMemberName(_bankKey.ToString());
    // Another request is loading this name. If it succeeds, the check below finds the registered
    // bank; if it fails, the name is free again and this request tries for itself.
    while (BanksLoadingMemory().count(Name))
        co_yield nullptr;
    if (LoadedBanks().count(Name)) {
        IncrementRefCountForLoadedBank(loadSamples);
        // The handle is copied so that this request's own Bank refers to the shared bank.
        Bank = LoadedBanks()[Name]->Bank;
        co_return;
    }
    if (ScopeGone())
        co_return; // nobody is left to use it
    // The table's strong reference also keeps this object alive while the load is under way.
    BanksLoadingMemory()[Name] = Ref<FMODBank>(this);
    LoadingEntry entry{Name};
    auto asset = Source(_bankKey, _scope.Get());
    co_yield asset;
    auto* controller = FMODController::Instance();
    // The scope that asked went while the bank's file was read (its area was left): nobody is
    // left to use the bank, which is no failure.
    if (!asset->Available() && (ScopeGone() || (_scope && _scope->IsDeleted()))) {
        _loadFailed = true;
        co_return;
    }
    if (!asset->Available() || !controller) {
        // The asset never came: the bank stays unloaded, and nothing waits for it for ever.
        LogError("#FMOD# [FMOD] Failed to Load Bank Memory for bank " + Name +
                 " with error ERR_FILE_NOTFOUND");
        _loadFailed = true;
        co_return;
    }
    auto result = controller->StudioSystem().LoadBankMemory(asset->Value()->Data(),
                                                            Sound::BankFlags::NonBlocking, &Bank);
    // The sound system has its own copy of the bytes, which it drops once decoded.
    asset = nullptr;
    // Counted before the result is checked, so a refused load counts as well.
    ++LoadCounts()[Name];
    if (result != Sound::Result::Ok) {
        LogError("#FMOD# [FMOD] Failed to Load Bank Memory for bank " + Name + " with error " +
                 CodeName(result));
        _loadFailed = true;
        co_return;
    }
    // The non-blocking call returns before the bank is ready, so its state is polled once a frame
    // from here on.
    co_yield nullptr;
    while (true) {
        Sound::LoadingState state;
        result = Bank.GetLoadingState(&state);
        // An error state that comes with "already loaded" is accepted as loaded, so the bank is
        // registered instead of marked as failed.
        if (result == Sound::Result::ErrEventAlreadyLoaded && state == Sound::LoadingState::Error)
            state = Sound::LoadingState::Loaded;
        if (state == Sound::LoadingState::Loading) {
            co_yield nullptr;
            continue;
        }
        if (state != Sound::LoadingState::Loaded) {
            // Logged once; the waiters go on and their events stay silent.
            LogError("Failed to load bank memory for bank " + Name + " with error " + CodeName(result));
            _loadFailed = true;
            co_return;
        }
        break;
    }
    // A request without a scope adds a scopeless use here. One whose scope has been freed adds
    // none, so the unload waiting for this load finds the bank unused.
    if (!ScopeGone())
        AddScopeRef(_scope.Get());
    // Registered while the loading entry still exists: requests waiting for the name wake to find
    // the bank and do not load it again.
    LoadedBanks()[Name] = Ref<FMODBank>(this);
    if (loadSamples)
        Bank.LoadSampleData();
    _isLoaded = true;
}

void FMODBank::AddEvent(FMODEvent& event) {
    for (auto& e : _fmodEvents)
        if (e.Get() == &event)
            return;
    _fmodEvents.emplace_back(&event);
}

void FMODBank::RemoveEvent(FMODEvent& event) {
    // Entries of events that have been freed are swept out on the same pass.
    std::erase_if(_fmodEvents, [&](auto& e) { return e.Get() == &event || !e; });
}

void FMODBank::IncrementRefCountForLoadedBank(bool loadSamples) {
    auto registered = LoadedBanks()[Name];
    // The loaded bank gives the count back when the scope goes; this request may be freed first.
    if (_scope && registered.Get() != this)
        _scope->Deleted.Remove(_scopeSubscription);
    if (ScopeGone())
        return;
    registered->AddWatchedScopeRef(_scope.Get());
    if (loadSamples)
        registered->Bank.LoadSampleData();
}

void FMODBank::AddScopeRef(Scope* scope) {
    std::lock_guard lock(_scopeLock);
    if (scope)
        _scopeRefs.emplace_back(scope);
    else
        ++_scopelessRefs;
}

// Each use gets its own handler. A scope that asks twice has two entries and two handlers: on its
// deletion the first removes one entry and stops, and the second removes the last and lets the
// bank unload.
void FMODBank::AddWatchedScopeRef(Scope* scope) {
    AddScopeRef(scope);
    if (!scope)
        return;
    Weak<FMODBank> self(this);
    scope->Deleted.Add(this, [self](Flow::Transient& deleted) {
        if (auto* bank = self.Get())
            bank->UnloadBank(deleted);
    });
}

void FMODBank::RemoveScopeRef(Scope* scope) {
    std::lock_guard lock(_scopeLock);
    if (!scope) {
        // The count stops at zero, so a surplus release cannot cancel a later use.
        _scopelessRefs = std::max(0, _scopelessRefs - 1);
        return;
    }
    auto it = std::find_if(_scopeRefs.begin(), _scopeRefs.end(), [&](auto& s) { return s.Get() == scope; });
    if (it != _scopeRefs.end())
        _scopeRefs.erase(it);
}

bool FMODBank::AnyScopeRef(Scope* scope) {
    std::lock_guard lock(_scopeLock);
    if (!scope)
        return _scopelessRefs > 0;
    return std::any_of(_scopeRefs.begin(), _scopeRefs.end(), [&](auto& s) { return s.Get() == scope; });
}

// Entries of freed scopes are dropped first, so only live scopes and scopeless loads keep the
// bank. The mutex is not recursive: do not call this with _scopeLock held.
bool FMODBank::AnyScopeRef() {
    std::lock_guard lock(_scopeLock);
    std::erase_if(_scopeRefs, [](auto& s) { return !s; });
    return _scopelessRefs > 0 || !_scopeRefs.empty();
}

Scope* FMODBank::FirstNotNullScopeRef() {
    for (auto& s : _scopeRefs)
        if (auto* scope = s.Get())
            return scope;
    return nullptr;
}

void FMODBank::SubscribeScopeDeletedToUnloadBank() {
    if (!_scope)
        return;
    Weak<FMODBank> self(this);
    _scopeSubscription = _scope->Deleted.Add(this, [self](Flow::Transient& deleted) {
        if (auto* bank = self.Get())
            bank->UnloadBank(deleted);
    });
}

void FMODBank::UnloadBank(Flow::Transient& deletedTransient) {
    Weak<FMODBank> self(this);
    Weak<Flow::Transient> deleted(&deletedTransient);
    auto coro = Engine::New<Flow::Coroutine>([self, deleted] { return self->UnloadBankAsync(deleted); },
                                             "Bank Unloader", false);
    _unloadCoro = coro;
    coro->Deleted.Add(this, [self, coro = Weak<Flow::Coroutine>(coro)](Flow::Transient&) {
        // A later unload may have replaced _unloadCoro by now; only the coroutine that is still
        // current may clear it.
        if (auto* bank = self.Get(); bank && bank->_unloadCoro.Get() == coro.Get())
            bank->_unloadCoro = nullptr;
    });
    coro->Step();
}

Flow::Routine FMODBank::UnloadBankAsync(Weak<Flow::Transient> deletedTransient) {
    // Waiting for the load means that its use has been counted and the bank registered before
    // anything is given back.
    while (_loadCoro)
        co_yield nullptr;
    if (Name.empty() || !LoadedBanks().count(Name))
        co_return;
    // The strong reference keeps the registered bank alive after UnloadBankWhenReady takes it out
    // of the table.
    auto registered = LoadedBanks()[Name];
    // A scope freed while the load finished took its uses of the bank with it.
    Flow::Transient* deleted = deletedTransient.Get();
    auto* scope = dynamic_cast<Scope*>(deleted);
    if (deleted && !scope)
        throw Engine::InvalidOperationError("Deleted transient must be Scope type!");
    if (scope) {
        registered->RemoveScopeRef(scope);
        // The scope still holds another use, which its own handler will give back.
        if (registered->AnyScopeRef(scope))
            co_return;
    }
    if (!registered->AnyScopeRef()) {
        co_yield UnloadBankWhenReady();
        co_return;
    }
    // Only the scope this bank was asked for moves on; the others are watched already.
    if (_scope.Get() != scope)
        co_return;
    _scope = Weak<Scope>(registered->FirstNotNullScopeRef());
    // If only scopeless uses remain, there is no scope to follow: _hasScope turns false, so
    // ScopeGone() does not report the bank as abandoned, and no new handler is added.
    _hasScope = _scope.IsAlive();
    SubscribeScopeDeletedToUnloadBank();
}

// Checks once a frame until no live event is left, since unloading would pull the bank from under
// events still using it. One event that is never removed or freed keeps the bank loaded.
Flow::Routine FMODBank::UnloadBankWhenReady() {
    while (true) {
        std::erase_if(_fmodEvents, [](auto& e) { return !e; });
        if (_fmodEvents.empty())
            break;
        co_yield nullptr;
    }
    if (Bank.IsValid())
        Bank.Unload();
    LoadedBanks().erase(Name);
    _isLoaded = false;
}

} // namespace Tech::FMOD
