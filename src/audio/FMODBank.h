#pragma once

#include "audio/FMODTypes.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"

#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace Engine {
class TextAsset;
} // namespace Engine

namespace Tech::FMOD {

class FMODEvent;

/// The raw bytes of a built bank: its own, or those of the file as the asset store read it, which
/// are not copied on their way to the sound system.
class BankAsset : public Engine::Object {
public:
    BankAsset();
    explicit BankAsset(Ref<Engine::TextAsset> file);
    ~BankAsset() override;
    std::vector<uint8_t> Bytes;
    /// The file's bytes when there is one, else Bytes.
    std::span<const uint8_t> Data() const;

private:
    Ref<Engine::TextAsset> _file;
};

/// Loads banks into the studio system and unloads them when no scope uses them any more.
/// Each bank name is loaded once, however many scopes ask for it.
class FMODBank : public Engine::Object {
public:
    /// Finds a bank's asset by its key, in a scope. The default reads the file "Banks/<key>.bank"
    /// of the asset store once; the future ends without a value when there is none, or when the
    /// scope goes first.
    using AssetSource = std::function<Ref<Flow::Future<Ref<BankAsset>>>(const EnumKey& key, Scope* scope)>;
    static AssetSource Source;
    /// The default source, for tests that put it back.
    static const AssetSource FromAssetStore;

    FMODBank(EnumKey bankKey, Scope* scope);

    static Ref<FMODBank> GetLoadedBank(const std::string& bankName);
    static bool IsBankLoaded(const std::string& bankName);
    /// Waits for the asset service and the studio system to finish what they are loading; for
    /// tests and tools.
    static void WaitForAllLoads();
    /// How many loads of each name have reached the studio system; for tests and diagnostics.
    static int LoadCount(const std::string& bankName);
    /// Takes a name off the list of loads under way.
    static void ForgetLoadingName(const std::string& bankName);

    Ref<Flow::Coroutine> LoadBank(bool loadSamples);
    Flow::Routine LoadBankAsync(bool loadSamples);
    void AddEvent(FMODEvent& event);
    void RemoveEvent(FMODEvent& event);
    void IncrementRefCountForLoadedBank(bool loadSamples);
    void AddScopeRef(Scope* scope);
    /// Adds a count for a scope that this bank was not asked for, given back when it is deleted.
    void AddWatchedScopeRef(Scope* scope);
    void RemoveScopeRef(Scope* scope);
    bool AnyScopeRef(Scope* scope);
    bool AnyScopeRef();
    Scope* FirstNotNullScopeRef();
    void SubscribeScopeDeletedToUnloadBank();
    void UnloadBank(Flow::Transient& deletedTransient);
    Flow::Routine UnloadBankAsync(Weak<Flow::Transient> deletedTransient);
    Flow::Routine UnloadBankWhenReady();

    std::string Name;
    bool IsLoading() const { return _loadCoro != nullptr; }
    bool IsUnloading() const { return _unloadCoro != nullptr; }
    /// Set when this object's own load failed, so that its waiters stop asking.
    bool LoadFailed() const { return _loadFailed; }
    Sound::Bank Bank;

private:
    static std::map<std::string, Ref<FMODBank>>& LoadedBanks();
    static std::map<std::string, Ref<FMODBank>>& BanksLoadingMemory();

    /// Asked for with a scope that has gone before it counted.
    bool ScopeGone() const { return _hasScope && !_scope; }

    std::vector<Weak<FMODEvent>> _fmodEvents;
    // The scopes that use the bank own it through their events: the bank only follows them.
    // Each entry is one use by a scope, given back when the scope is deleted; a scope freed
    // meanwhile counts no more. Loads without a scope are only counted: nothing gives them back.
    std::vector<Weak<Scope>> _scopeRefs;
    int _scopelessRefs = 0;
    std::mutex _scopeLock;
    bool _isLoaded = false;
    bool _loadFailed = false;
    Ref<Flow::Coroutine> _loadCoro, _unloadCoro;
    EnumKey _bankKey;
    /// The scope whose deletion this object follows.
    Weak<Scope> _scope;
    bool _hasScope = false;
    Engine::Subscription _scopeSubscription;
};

} // namespace Tech::FMOD
