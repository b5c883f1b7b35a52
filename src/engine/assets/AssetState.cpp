/*
 * Keeps the one store of loaded assets and carries each load from file to finished object. A
 * worker reads and decodes the file, then posts to the main thread, where Deliver runs the
 * finishing step through Finalise and hands the result to the waiting operations. A blocking load
 * calls Finalise itself. Removing an entry gives back the counts it took on others. Workers
 * publish a result under the store's lock and leave the map of entries to the main thread. Posted
 * deliveries compare the store's generation, so those from before a reset do nothing.
 */
#include "engine/assets/AssetState.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Bundles.h"
#include "engine/assets/Workers.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/FileBytes.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/MainThread.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Engine {

struct AssetOperationAccess {
    static void HoldCount(AssetOperation& operation) { operation._holdsCount = true; }
};

namespace AssetState {

Store* g_store = nullptr;

/// Made on the main thread's first use; the workers only reach it after that.
Store& TheStore() {
    if (!g_store) {
        // Set before the built-in kinds register, since RegisterKind calls TheStore again and
        // would otherwise recurse without end.
        g_store = new Store();
        StaticReset::Register("Engine.AssetStore", [] { AssetStore::Reset(); });
        AssetKinds::RegisterBuiltIns();
    }
    return *g_store;
}

// Makes one key of the ways to write an address: ".\UI\Icon.PNG" becomes "./ui/icon.png", then
// "ui/icon.png". File names are indexed through it too, so two files that differ only in case
// share an address.
std::string Normalise(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (char c : address)
        out += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (out.starts_with("./"))
        out.erase(0, 2);
    while (out.starts_with("/"))
        out.erase(0, 1);
    return out;
}

std::string Extension(const std::string& address) {
    size_t slash = address.find_last_of('/');
    size_t dot = address.find_last_of('.');
    // A dot before the last slash belongs to a folder: "ui.v2/readme" has no extension, while
    // "ui/a.tar.gz" gives ".gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return address.substr(dot);
}

void AddGuids(std::map<std::string, std::string>& guids, const fs::path& folder) {
    std::ifstream in(folder / "asset-guids.json");
    if (!in)
        return;
    auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        Diagnostics::Report(Severity::Error, "AssetStore",
                            "The identifier table " + (folder / "asset-guids.json").string() + " is damaged");
        return;
    }
    for (auto& [guid, address] : table.items())
        if (address.is_string())
            guids[Normalise(guid)] = Normalise(address.get<std::string>());
}

void AddFolder(FileIndex& index, std::map<std::string, std::string>& guids, const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return;
    AddGuids(guids, folder);
    for (auto it =
             fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            break;
        // A later folder replaces an address that an earlier one gave. The value keeps the path as
        // it is on disk, because the lower-case key may not open on a case-sensitive file system.
        if (it->is_regular_file(error))
            index[Normalise(fs::relative(it->path(), folder).generic_string())] = it->path().native();
    }
}

const std::string* Lookup(Store& store, const std::string& address) {
    if (store.IndexDirty) {
        auto index = std::make_shared<FileIndex>();
        store.Guids.clear();
        for (const auto& mount : store.Mounts)
            AddFolder(*index, store.Guids, mount);
        // Bundles come after the mounted folders, so a downloaded file wins over a mounted one at
        // the same address.
        for (const auto& bundle : Bundles::CachedBundles(store.Cache))
            AddFolder(*index, store.Guids, store.Cache / bundle);
        store.Index = index;
        store.IndexDirty = false;
    }
    auto it = store.Index->find(address);
    return it == store.Index->end() ? nullptr : &it->second;
}

std::string ReadBytes(const fs::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes)
        throw Error("cannot be read");
    return std::move(*bytes);
}

/// On the main thread: runs the finishing step of a decoded entry. The assets it names that were
/// decoded beside it wait in the store while it runs, then leave unless something took them.
void Finalise(Entry& entry) {
    // Both Deliver and LoadObject call this, and whichever comes first does the work; the other
    // finds the state moved on.
    if (entry.State != EntryState::Decoded)
        return;
    auto& store = TheStore();
    std::vector<std::string> installed;
    for (auto& dependency : entry.Dependencies) {
        if (store.Entries.contains(dependency.Address))
            continue;
        auto waiting = std::make_shared<Entry>();
        waiting->Address = dependency.Address;
        waiting->Decoded = std::move(dependency.Decoded);
        waiting->Finish = std::move(dependency.Finish);
        waiting->State = EntryState::Decoded;
        store.Entries[dependency.Address] = waiting;
        installed.push_back(dependency.Address);
    }
    entry.Dependencies.clear();
    // Set before the finishing step runs, so that a load of this same entry from inside it is
    // recognised.
    entry.State = EntryState::Finishing;
    try {
        Collecting collecting(entry.Held);
        entry.Value = entry.Finish ? entry.Finish(entry.Decoded, entry.Address) : entry.Decoded;
        if (!entry.Value)
            throw Error("gave no object");
        entry.State = EntryState::Ready;
    } catch (const std::exception& e) {
        entry.Problem = e.what();
        entry.State = EntryState::Failed;
    }
    entry.Decoded = nullptr;
    for (const auto& address : installed) {
        // Looked up afresh each time, since erasing one entry can release and remove others.
        auto it = store.Entries.find(address);
        if (it != store.Entries.end() && it->second->Count == 0 && it->second->Waiters.empty())
            Erase(store, it);
    }
}

// Compares the entry as well as the address: after an erase, the address may already belong to a
// newer load.
void Forget(Store& store, const std::shared_ptr<Entry>& entry) {
    auto it = store.Entries.find(entry->Address);
    if (it != store.Entries.end() && it->second == entry)
        Erase(store, it);
}

void Erase(Store& store, std::unordered_map<std::string, std::shared_ptr<Entry>>::iterator it) {
    // The list is taken out and the entry removed before any release, because Release can call
    // back here and change the map. A template holding the last count on a controller takes the
    // controller with it.
    std::vector<std::string> held = std::move(it->second->Held);
    store.Entries.erase(it);
    for (const auto& address : held)
        AssetStore::Release(address);
}

// Keeps a pointer to the list, so the list must outlive the collector. Collectors must end in
// reverse order, because the destructor pops the last one.
Collecting::Collecting(std::vector<std::string>& held) { TheStore().Collectors.push_back(&held); }

Collecting::~Collecting() { TheStore().Collectors.pop_back(); }

/// On the main thread: hands the outcome to every waiting operation.
void Deliver(const std::shared_ptr<Entry>& entry) {
    auto& store = TheStore();
    Finalise(*entry);
    if (entry->State == EntryState::Loading)
        return;
    if (entry->State == EntryState::Finishing) {
        // Asked for again from inside its own finishing step: delivered once that is over.
        uint64_t generation = store.Generation;
        MainThread::Post([entry, generation] {
            if (TheStore().Generation == generation)
                Deliver(entry);
        });
        return;
    }
    // Moved out first, because a completion callback may ask for the same asset and add to the
    // list during the loop.
    auto waiters = std::move(entry->Waiters);
    entry->Waiters.clear();
    for (auto& operation : waiters) {
        if (!operation->IsValid()) {
            // Released before it arrived: it still completes, so that waiters on it go on,
            // but holds no count.
            if (entry->State == EntryState::Ready)
                operation->Succeed(entry->Value);
            else
                operation->Fail(
                    std::make_exception_ptr(AssetError(entry->Address, "is damaged: " + entry->Problem)));
            continue;
        }
        if (entry->State == EntryState::Ready) {
            // The count is taken before Succeed, so that a callback which releases the operation
            // at once has one to give back.
            ++entry->Count;
            AssetOperationAccess::HoldCount(*operation);
            operation->Succeed(entry->Value);
        } else {
            operation->Fail(
                std::make_exception_ptr(AssetError(entry->Address, "is damaged: " + entry->Problem)));
        }
    }
    // A failed entry goes, so the next load tries the file again; a finished one goes when nobody
    // counted it, for instance when all its operations were released early.
    if (entry->State == EntryState::Failed || (entry->State == EntryState::Ready && entry->Count == 0))
        Forget(store, entry);
}

// Posted rather than failed on the spot, so the caller has the operation in hand, and can attach
// callbacks, before it completes.
void PostFailure(const Ref<AssetOperation>& operation, AssetError error) {
    auto failure = std::make_exception_ptr(error);
    MainThread::Post([operation, failure] { operation->Fail(failure); });
}

std::shared_ptr<Entry> StartEntry(Store& store, const std::string& address, const Kind& kind,
                                  const fs::path& file) {
    auto entry = std::make_shared<Entry>();
    entry->Address = address;
    entry->Finish = kind.Finish;
    // In the store before the worker starts, so a second request joins this load instead of
    // reading the file again.
    store.Entries[address] = entry;
    uint64_t generation = store.Generation;
    // A document's named assets are decoded on the worker too; it gets what it needs to find them.
    std::shared_ptr<const FileIndex> index;
    std::shared_ptr<const std::map<std::string, Kind>> kinds;
    if (AssetKinds::IsDocument(Extension(address))) {
        index = store.Index;
        kinds = std::make_shared<std::map<std::string, Kind>>(store.Kinds);
    }
    AssetWorkers::Run([entry, decode = kind.Decode, file, generation, index, kinds]() mutable {
        Ref<Object> decoded;
        std::string problem;
        try {
            decoded = decode(ReadBytes(file), entry->Address);
            if (!decoded)
                problem = "gave no object";
        } catch (const std::exception& e) {
            problem = e.what();
        }
        std::vector<Entry::Dependency> dependencies;
        if (decoded && index) {
            for (const std::string& named : AssetKinds::NamedAddresses(*decoded)) {
                std::string address = Normalise(named);
                auto found = index->find(address);
                auto kind = kinds->find(Extension(address));
                // Documents named by a document are left out, so decoding goes one level deep.
                if (found == index->end() || kind == kinds->end() || AssetKinds::IsDocument(kind->first))
                    continue;
                try {
                    // A damaged one is left for its own load to report.
                    if (Ref<Object> part = kind->second.Decode(ReadBytes(found->second), address))
                        dependencies.push_back({address, part, kind->second.Finish});
                } catch (const std::exception&) {
                }
            }
        }
        auto& s = TheStore();
        {
            // The result and the state change together under the lock, which LoadObject holds
            // while it checks for the end of loading.
            std::lock_guard lock(s.Lock);
            if (problem.empty()) {
                entry->Decoded = std::move(decoded);
                entry->Dependencies = std::move(dependencies);
                entry->State = EntryState::Decoded;
            } else {
                entry->Problem = problem;
                entry->State = EntryState::Failed;
            }
        }
        s.Changed.notify_all();
        // The worker lets go of the entry as it hands it over: a reference kept until the job
        // is freed could be the last, and free the object on this thread after the main thread
        // has let the entry go.
        MainThread::Post([entry = std::move(entry), generation] {
            if (TheStore().Generation == generation)
                Deliver(entry);
        });
    });
    return entry;
}

} // namespace AssetState
} // namespace Engine
