#pragma once

// Internal to the asset library: the store's state and the steps of one load.

#include "engine/assets/AssetStore.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Engine::AssetState {

namespace fs = std::filesystem;

struct Kind {
    AssetStore::Decoder Decode;
    AssetStore::Finisher Finish;
};

/// Finishing: its finishing step runs on the main thread now; a load of it from inside that
/// step is a cycle.
enum class EntryState { Loading, Decoded, Finishing, Ready, Failed };

struct Entry {
    std::string Address;
    EntryState State = EntryState::Loading;
    Ref<Object> Decoded;
    Ref<Object> Value;
    std::string Problem;
    int Count = 0;
    std::vector<Ref<AssetOperation>> Waiters;
    AssetStore::Finisher Finish;
    /// Assets a document names, decoded beside it so that its finishing step finds them ready.
    struct Dependency {
        std::string Address;
        Ref<Object> Decoded;
        AssetStore::Finisher Finish;
    };
    std::vector<Dependency> Dependencies;
    /// The counts its finishing step took with blocking loads (a template's controller, a
    /// scene's models), given back when the entry leaves the store.
    std::vector<std::string> Held;
};

/// Each address's file, as the path's text: a path object keeps a list of its parts beside it,
/// which for the thousands of files indexed came to 3 MB.
using FileIndex = std::map<std::string, std::string>;

struct Store {
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<fs::path> Mounts;
    fs::path Remote, Cache;
    bool IndexDirty = true;
    /// Replaced, never changed in place, so that workers can read the one they were given.
    std::shared_ptr<const FileIndex> Index = std::make_shared<FileIndex>();
    std::map<std::string, std::string> Guids;
    std::map<std::string, Kind> Kinds;
    std::unordered_map<std::string, std::shared_ptr<Entry>> Entries;
    uint64_t Generation = 0;
    /// Where the counts of blocking loads go while something is being built from a document:
    /// the innermost collector takes them.
    std::vector<std::vector<std::string>*> Collectors;
};

Store& TheStore();
std::string Normalise(std::string_view address);
/// The extension with its dot, or empty.
std::string Extension(const std::string& address);
/// The file of an address, reading the folders again when they changed; null when missing.
const std::string* Lookup(Store& store, const std::string& address);
std::string ReadBytes(const fs::path& file);
/// On the main thread: runs the finishing step of a decoded entry.
void Finalise(Entry& entry);
void Forget(Store& store, const std::shared_ptr<Entry>& entry);
/// Takes the entry out of the store and gives back the counts it held.
void Erase(Store& store, std::unordered_map<std::string, std::shared_ptr<Entry>>::iterator it);
/// While alive, the counts of blocking loads are collected into `held`.
class Collecting {
public:
    explicit Collecting(std::vector<std::string>& held);
    ~Collecting();
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;
};
/// On the main thread: hands the outcome to every waiting operation.
void Deliver(const std::shared_ptr<Entry>& entry);
void PostFailure(const Ref<AssetOperation>& operation, AssetError error);
/// Starts reading and decoding a file on a worker.
std::shared_ptr<Entry> StartEntry(Store& store, const std::string& address, const Kind& kind,
                                  const fs::path& file);

} // namespace Engine::AssetState
