/*
 * Loads assets by address and counts their users. The first request creates an asset's entry and
 * later ones join it. A successful load takes one count, a release gives one back, and the entry
 * leaves when the last count goes and no operation waits. LoadAsync leaves decoding to a worker
 * and completes in a posted delivery, while LoadObject does or awaits the work before it returns.
 * LoadSceneAsync builds on LoadAsync and ties the counts taken while building a scene to that
 * scene's lifetime.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetState.h"
#include "engine/assets/Bundles.h"
#include "engine/assets/Workers.h"
#include "engine/scene/MainThread.h"

namespace Engine {

namespace fs = std::filesystem;

// The base class builds its message before the address is moved into the member, giving for
// example "Asset 'ui/icon.png' is missing".
AssetError::AssetError(std::string address, const std::string& problem)
    : Error("Asset '" + address + "' " + problem), _address(std::move(address)) {}

DownloadStatus AssetOperation::Download() const {
    std::lock_guard lock(_downloadLock);
    return _download;
}

void AssetOperation::SetDownload(DownloadStatus status) {
    std::lock_guard lock(_downloadLock);
    _download = status;
    if (status.TotalBytes > 0)
        SetProgress(status.Percent());
}

using namespace AssetState;

void AssetOperation::Release() {
    if (!_valid)
        return;
    // Cleared first, so a second call does nothing. An operation released before its asset arrives
    // holds no count; Deliver sees it is no longer valid and takes none for it.
    _valid = false;
    if (_holdsCount) {
        _holdsCount = false;
        AssetStore::Release(_address);
    }
}

void AssetStore::Mount(const fs::path& folder) {
    auto& store = TheStore();
    // Mounting a folder again reads it again, with its new files.
    std::erase(store.Mounts, folder);
    // Added at the end, where it wins: later folders replace the addresses of earlier ones.
    store.Mounts.push_back(folder);
    store.IndexDirty = true;
}

void AssetStore::SetBundleFolders(const fs::path& remote, const fs::path& cache) {
    auto& store = TheStore();
    store.Remote = remote;
    store.Cache = cache;
    store.IndexDirty = true;
}

void AssetStore::RegisterKind(std::string extension, Decoder decoder, Finisher finisher) {
    auto& store = TheStore();
    store.Kinds[Normalise(extension)] = Kind{std::move(decoder), std::move(finisher)};
}

std::string AssetStore::NormaliseAddress(std::string_view address) { return Normalise(address); }

bool AssetStore::Exists(std::string_view address) {
    return Lookup(TheStore(), Normalise(address)) != nullptr;
}

std::optional<fs::path> AssetStore::FileOf(std::string_view address) {
    if (const std::string* file = Lookup(TheStore(), Normalise(address)))
        return *file;
    return std::nullopt;
}

std::optional<std::string> AssetStore::AddressOfGuid(std::string_view guid) {
    auto& store = TheStore();
    // The empty address is not wanted; the call rebuilds the index and the identifier table if
    // folders changed.
    Lookup(store, {});
    auto it = store.Guids.find(Normalise(guid));
    if (it == store.Guids.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> AssetStore::Addresses() {
    auto& store = TheStore();
    Lookup(store, {});
    std::vector<std::string> all;
    for (auto& [address, file] : *store.Index)
        all.push_back(address);
    return all;
}

Ref<AssetOperation> AssetStore::LoadAsync(std::string_view requested) {
    auto& store = TheStore();
    std::string address = Normalise(requested);
    Ref<AssetOperation> operation = New<AssetOperation>(address);
    operation->_address = address;
    std::shared_ptr<Entry> entry;
    if (auto it = store.Entries.find(address); it != store.Entries.end()) {
        entry = it->second;
    } else {
        const std::string* file = Lookup(store, address);
        if (!file) {
            PostFailure(operation, AssetError(address, "is missing"));
            return operation;
        }
        auto kind = store.Kinds.find(Extension(address));
        if (kind == store.Kinds.end()) {
            PostFailure(operation, AssetError(address, "is of no known kind"));
            return operation;
        }
        entry = StartEntry(store, address, kind->second, *file);
    }
    entry->Waiters.push_back(operation);
    // A finished asset gets no further call from the worker, so a delivery is posted here; it also
    // comes after the caller has the operation.
    if (entry->State != EntryState::Loading) {
        uint64_t generation = store.Generation;
        MainThread::Post([entry, generation] {
            if (TheStore().Generation == generation)
                Deliver(entry);
        });
    }
    return operation;
}

Ref<Object> AssetStore::LoadObject(std::string_view requested) {
    auto& store = TheStore();
    std::string address = Normalise(requested);
    std::shared_ptr<Entry> entry;
    if (auto it = store.Entries.find(address); it != store.Entries.end()) {
        entry = it->second;
        std::unique_lock lock(store.Lock);
        // Waits for the worker alone. The finishing step then runs below on this thread, without
        // waiting for the posted delivery.
        store.Changed.wait(lock, [&] { return entry->State != EntryState::Loading; });
        if (entry->State == EntryState::Finishing)
            throw AssetError(address, "needs itself while it is being finished");
    } else {
        const std::string* file = Lookup(store, address);
        if (!file)
            throw AssetError(address, "is missing");
        auto kind = store.Kinds.find(Extension(address));
        if (kind == store.Kinds.end())
            throw AssetError(address, "is of no known kind");
        entry = std::make_shared<Entry>();
        entry->Address = address;
        entry->Finish = kind->second.Finish;
        try {
            // Failures here throw before the entry is stored, so the next load reads the file
            // again.
            entry->Decoded = kind->second.Decode(ReadBytes(*file), address);
            if (!entry->Decoded)
                throw Error("gave no object");
            entry->State = EntryState::Decoded;
        } catch (const std::exception& e) {
            throw AssetError(address, std::string("is damaged: ") + e.what());
        }
        // Stored before it is finished, so that an asset whose finishing step loads itself meets
        // the cycle check above instead of recursing.
        store.Entries[address] = entry;
    }
    Finalise(*entry);
    if (entry->State == EntryState::Failed) {
        // Operations still waiting need the failed entry until Deliver has told them.
        if (entry->Waiters.empty())
            Forget(store, entry);
        throw AssetError(address, "is damaged: " + entry->Problem);
    }
    ++entry->Count;
    // Recorded for the document being built, which releases this count later. Loads through
    // LoadAsync are not recorded.
    if (!store.Collectors.empty())
        store.Collectors.back()->push_back(address);
    return entry->Value;
}

void AssetStore::Release(std::string_view requested) {
    auto& store = TheStore();
    auto it = store.Entries.find(Normalise(requested));
    if (it == store.Entries.end() || it->second->State != EntryState::Ready || it->second->Count <= 0)
        return;
    // From 2 the count drops to 1 and the asset stays; from 1 it drops to 0 and the entry goes,
    // unless operations still wait for their delivery.
    if (--it->second->Count == 0 && it->second->Waiters.empty())
        Erase(store, it);
}

int AssetStore::Count(std::string_view requested) {
    auto& store = TheStore();
    auto it = store.Entries.find(Normalise(requested));
    return it == store.Entries.end() ? 0 : it->second->Count;
}

namespace {

/// The counts that building a scene took; given back when the scene is freed, unless the store
/// was reset meanwhile.
class HeldCounts : public Object {
public:
    std::vector<std::string> Addresses;

    ~HeldCounts() override {
        // After a reset the same address may belong to a new entry, whose counts are not this
        // scene's to give back.
        if (TheStore().Generation == _generation)
            for (const auto& address : Addresses)
                AssetStore::Release(address);
    }

private:
    uint64_t _generation = TheStore().Generation;
};

} // namespace

Ref<AssetOperation> AssetStore::LoadSceneAsync(std::string_view requested, LoadSceneMode mode) {
    std::string address = Normalise(requested);
    Ref<AssetOperation> operation = New<AssetOperation>("Scene " + address);
    if (Extension(address) != ".scene") {
        PostFailure(operation, AssetError(address, "is not a scene document"));
        return operation;
    }
    Ref<AssetOperation> document = LoadAsync(address);
    document->OnCompleted([operation, document, address, mode](AsyncOperation& done) {
        if (done.Status() == AsyncStatus::Failed) {
            operation->Fail(done.Exception());
            return;
        }
        // What building the scene loads is held by the scene, and given back with it.
        auto held = New<HeldCounts>();
        try {
            Ref<Scene> scene;
            {
                // Ends before the scene is activated, so loads made during activation are not put
                // on the scene's list.
                Collecting collecting(held->Addresses);
                scene = AssetKinds::BuildScene(*done.Result(), address);
            }
            // From here the scene owns the counts. If building throws earlier, the list is freed
            // when this callback ends and gives them back.
            scene->Keep(held);
            SceneManager::ActivateScene(*scene, mode);
            document->Release();
            operation->Succeed(scene);
        } catch (const std::exception& e) {
            document->Release();
            operation->Fail(
                std::make_exception_ptr(AssetError(address, std::string("is damaged: ") + e.what())));
        }
    });
    return operation;
}

Ref<AssetOperation> AssetStore::LocationsForLabels(std::vector<std::string> labels) {
    auto& store = TheStore();
    return Bundles::Locate(store.Remote, std::move(labels));
}

Ref<AssetOperation> AssetStore::DownloadSize(const LocationList& locations) {
    auto& store = TheStore();
    return Bundles::MeasureDownload(store.Remote, store.Cache, locations.Bundles);
}

Ref<AssetOperation> AssetStore::DownloadBundles(const LocationList& locations) {
    auto& store = TheStore();
    // The callback marks the index stale, so the next lookup reads the folders again and finds the
    // new files.
    return Bundles::Download(store.Remote, store.Cache, locations.Bundles,
                             [] { TheStore().IndexDirty = true; });
}

Ref<AssetOperation> AssetStore::ClearCache(const LocationList& locations) {
    auto& store = TheStore();
    return Bundles::Clear(store.Cache, locations.Bundles, [] { TheStore().IndexDirty = true; });
}

void AssetStore::WaitIdle() { AssetWorkers::WaitIdle(); }

void AssetStore::Reset() {
    // Waits first, so that no worker is still writing to an entry; raising the generation then
    // disarms the deliveries already posted.
    AssetWorkers::WaitIdle();
    auto& store = TheStore();
    ++store.Generation;
    store.Mounts.clear();
    store.Remote.clear();
    store.Cache.clear();
    store.Index = std::make_shared<FileIndex>();
    store.IndexDirty = true;
    // Dropped without releasing held counts one by one, since the entries they belong to go as
    // well.
    store.Entries.clear();
    // Kinds registered from outside go too and must be registered again; only the built-in ones
    // come back.
    store.Kinds.clear();
    AssetKinds::RegisterBuiltIns();
}

} // namespace Engine
