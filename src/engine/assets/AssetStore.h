#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A missing or damaged asset; the message names the address.
class AssetError : public Error {
public:
    AssetError(std::string address, const std::string& problem);
    const std::string& Address() const noexcept { return _address; }

private:
    std::string _address;
};

struct DownloadStatus {
    int64_t TotalBytes = 0;
    int64_t DownloadedBytes = 0;
    bool IsDone = false;
    /// 0 to 1; 1 when there is nothing to download.
    float Percent() const noexcept {
        return TotalBytes <= 0 ? (IsDone ? 1.0f : 0.0f)
                               : static_cast<float>(DownloadedBytes) / static_cast<float>(TotalBytes);
    }
};

/// A plain value as an asset or operation result.
template <class T>
class Boxed : public Object {
public:
    explicit Boxed(T value) : Value(std::move(value)) {}
    T Value;
};

/// The bundles that a label query found, to be measured, downloaded or cleared.
class LocationList : public Object {
public:
    std::vector<std::string> Bundles;
};

/// One operation of the store. A load holds one count of its asset until Release().
class AssetOperation : public AsyncOperation {
public:
    using AsyncOperation::AsyncOperation;
    DownloadStatus Download() const;
    void SetDownload(DownloadStatus status);
    /// False once released.
    bool IsValid() const noexcept { return _valid; }
    /// Gives back the operation's count of its asset; again does nothing.
    void Release();

private:
    friend class AssetStore;
    friend struct AssetOperationAccess;
    std::string _address;
    bool _valid = true;
    bool _holdsCount = false;
    mutable std::mutex _downloadLock;
    DownloadStatus _download;
};

/// The address-based, reference-counted store of loaded assets.
///
/// An address is the lower-case path of a file below a mounted folder, with its extension
/// ("assets/words/cat.png"); the case of the request does not matter. The file's extension
/// chooses its kind, whose decoder runs on a worker thread and whose finishing step (making
/// engine objects) on the main thread. Completions arrive through the main-thread queue, never
/// inside the call. Every load of an address adds one count; when the counts are all given
/// back the store forgets the object, and the next load reads the file again.
///
/// Bundles stand for downloadable content: a "remote" folder holds one folder per bundle and a
/// "catalogue.json" (`{"bundles": {"name": {"labels": ["a", "b"]}}}`); downloading copies a
/// bundle into the cache folder, where its files become loadable.
class AssetStore {
public:
    /// Decodes a file's bytes off the main thread; throws on damaged input.
    using Decoder = std::function<Ref<Object>(std::string bytes, const std::string& address)>;
    /// Turns the decoded form into the final object on the main thread; may be empty.
    using Finisher = std::function<Ref<Object>(Ref<Object> decoded, const std::string& address)>;

    /// Adds a folder of loadable files; later mounts win over earlier ones for one address. The
    /// folder is read on first use; mounting it again reads it again.
    static void Mount(const std::filesystem::path& folder);
    /// An address as the store compares it: lower case, forward slashes, no leading "./" or "/".
    static std::string NormaliseAddress(std::string_view address);
    static void SetBundleFolders(const std::filesystem::path& remote, const std::filesystem::path& cache);
    /// The kind for files ending in `extension` (".png"), replacing an earlier one.
    static void RegisterKind(std::string extension, Decoder decoder, Finisher finisher = {});

    static bool Exists(std::string_view address);
    /// The address that an asset identifier stands for. Each mounted folder and cached bundle may
    /// hold an "asset-guids.json" (`{"identifier": "address"}`) written with the content.
    static std::optional<std::string> AddressOfGuid(std::string_view guid);
    /// The file an address is read from, in a mounted folder or a cached bundle; none when there
    /// is no such asset.
    static std::optional<std::filesystem::path> FileOf(std::string_view address);
    /// Every loadable address, sorted.
    static std::vector<std::string> Addresses();

    static Ref<AssetOperation> LoadAsync(std::string_view address);
    /// Blocks until the asset is loaded; throws AssetError for a missing or damaged asset and
    /// InvalidOperationError when it is not a T. Adds a count; give it back with Release.
    template <class T>
    static Ref<T> Load(std::string_view address);
    static Ref<Object> LoadObject(std::string_view address);
    static void Release(std::string_view address);
    /// Counts held on an address; 0 when it is not loaded.
    static int Count(std::string_view address);

    /// Loads a scene document (".scene") into a new scene, not part of the world until the
    /// operation completes; the result is the Scene.
    static Ref<AssetOperation> LoadSceneAsync(std::string_view address,
                                              LoadSceneMode mode = LoadSceneMode::Additive);

    /// The bundles that carry any of the labels; the result is a LocationList.
    static Ref<AssetOperation> LocationsForLabels(std::vector<std::string> labels);
    /// Bytes still to download for the bundles; the result is a Boxed<int64_t>.
    static Ref<AssetOperation> DownloadSize(const LocationList& locations);
    static Ref<AssetOperation> DownloadBundles(const LocationList& locations);
    static Ref<AssetOperation> ClearCache(const LocationList& locations);

    /// Forgets mounts, kinds (the built-in ones come back), loaded assets and bundles.
    static void Reset();
    /// Waits for every worker job to end; for tests and shutdown.
    static void WaitIdle();
};

/// The bytes of a text-like file (".txt", ".json", ".csv", ".bytes", ".cfilter").
class TextAsset : public Object {
public:
    explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}
    const std::string& Text() const noexcept { return _bytes; }
    const std::string& Bytes() const noexcept { return _bytes; }

private:
    std::string _bytes;
};

/// A decoded picture (".png", ".jpg"): 8-bit RGBA, top row first.
class ImageAsset : public Object {
public:
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

/// A template document (".mould"): a detached hierarchy that SceneObject::Instantiate copies.
class TemplateAsset : public Object {
public:
    explicit TemplateAsset(Ref<SceneObject> root) : _root(std::move(root)) {}
    SceneObject& Root() const { return *_root; }

private:
    Ref<SceneObject> _root;
};

template <class T>
Ref<T> AssetStore::Load(std::string_view address) {
    Ref<Object> loaded = LoadObject(address);
    Ref<T> typed = Cast<T>(loaded);
    if (!typed) {
        Release(address);
        throw InvalidOperationError("Asset '" + std::string(address) + "' is a " +
                                    std::string(loaded->ClassName()) + ", not the kind asked for");
    }
    return typed;
}

} // namespace Engine
