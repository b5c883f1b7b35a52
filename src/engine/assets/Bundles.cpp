/*
 * Finds, measures, copies and deletes bundle folders, which lie one per bundle below a remote
 * folder and, once downloaded, below a cache folder. The operations go through Start, which runs
 * the file work on a worker thread and brings the outcome back to the main thread. The disk is the
 * only state: a bundle counts as cached when a folder of its name exists in the cache. A download
 * therefore builds each bundle under a ".partial" name and renames it at the end.
 */
#include "engine/assets/Bundles.h"

#include "engine/assets/Workers.h"
#include "engine/scene/MainThread.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace Engine::Bundles {

namespace fs = std::filesystem;

namespace {

/// A bundle name comes from the catalogue, a downloaded file: it must name one folder directly
/// below the remote and cache folders and nothing else.
bool IsSafeName(const std::string& name) {
    // An empty name would make `cache / name` the cache folder itself, which Clear would then
    // delete whole. The ending ".partial" is reserved: "words.partial" is where Download assembles
    // the bundle "words", and refusing it here also keeps half-copied folders out of
    // CachedBundles.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
           !name.ends_with(".partial");
}

// Runs on the calling thread before an operation exists, so a bad name is thrown straight at the
// caller instead of arriving through Fail.
void CheckNames(const std::vector<std::string>& bundles) {
    for (const auto& name : bundles)
        if (!IsSafeName(name))
            throw AssetError(name, "is not a usable bundle name");
}

// Sums the regular files at every depth. A folder that cannot be opened counts as 0 bytes rather
// than as an error.
int64_t FolderBytes(const fs::path& folder) {
    int64_t total = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error))
            total += static_cast<int64_t>(it->file_size(error));
    return total;
}

/// Runs `work` on a worker; its result or error is delivered on the main thread.
Ref<AssetOperation> Start(std::string name, std::function<Ref<Object>(AssetOperation&)> work,
                          std::function<void()> changed = {}) {
    // The operation is returned at once; the worker job shares it, so `work` can report progress
    // on it while the caller already holds it.
    Ref<AssetOperation> operation = New<AssetOperation>(std::move(name));
    AssetWorkers::Run([operation, work = std::move(work), changed = std::move(changed)]() mutable {
        Ref<Object> result;
        std::exception_ptr error;
        try {
            result = work(*operation);
        } catch (...) {
            error = std::current_exception();
        }
        // Handed over, not copied: what the worker kept would be freed on it once the main
        // thread had let it go.
        MainThread::Post([operation = std::move(operation), result = std::move(result), error,
                          changed = std::move(changed)] {
            // Runs after a failure too, since a download or clearing that stops halfway may
            // already have changed some bundles. It comes before Fail or Succeed so that the cache
            // change is known before the operation completes.
            if (changed)
                changed();
            if (error)
                operation->Fail(error);
            else
                operation->Succeed(result);
        });
    });
    return operation;
}

} // namespace

std::vector<std::string> CachedBundles(const fs::path& cache) {
    std::vector<std::string> found;
    std::error_code error;
    if (cache.empty() || !fs::is_directory(cache, error))
        return found;
    for (auto& entry : fs::directory_iterator(cache, error))
        if (entry.is_directory(error) && IsSafeName(entry.path().filename().string()))
            found.push_back(entry.path().filename().string());
    // The order of a directory iterator is unspecified; sorting gives the same list for the same
    // content.
    std::sort(found.begin(), found.end());
    return found;
}

Ref<AssetOperation> Locate(const fs::path& remote, std::vector<std::string> labels) {
    return Start("Locate bundles", [remote, labels = std::move(labels)](AssetOperation&) -> Ref<Object> {
        fs::path file = remote / "catalogue.json";
        std::ifstream in(file);
        if (!in)
            throw AssetError("catalogue.json", "is missing from the bundle folder");
        // With exceptions turned off, a syntax error gives a discarded value, so bad JSON and a
        // wrong layout end in the same AssetError.
        nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
        if (catalogue.is_discarded() || !catalogue.is_object() || !catalogue.contains("bundles") ||
            !catalogue["bundles"].is_object())
            throw AssetError("catalogue.json", "is damaged: it needs an object \"bundles\"");
        // One shared label is enough: asking for "a" and "x" finds a bundle labelled "a", "b".
        // With no labels asked for, nothing matches.
        std::set<std::string> wanted(labels.begin(), labels.end());
        Ref<LocationList> list = New<LocationList>();
        for (auto& [name, bundle] : catalogue["bundles"].items()) {
            // Checked before the labels, so one unusable name fails the whole query even when that
            // bundle would not have matched.
            if (!IsSafeName(name))
                throw AssetError(name, "is not a usable bundle name");
            const auto& bundleLabels = bundle.value("labels", nlohmann::json::array());
            bool matches = false;
            for (const auto& label : bundleLabels)
                matches |= label.is_string() && wanted.contains(label.get<std::string>());
            if (matches)
                list->Bundles.push_back(name);
        }
        return list;
    });
}

// Only bundles without a cache folder count: with "a" of 300 bytes cached and "b" of 100 bytes
// not, the result is 100. Contents are not compared, so a cached bundle that differs from the
// remote one still adds 0.
Ref<AssetOperation> MeasureDownload(const fs::path& remote, const fs::path& cache,
                                    std::vector<std::string> bundles) {
    CheckNames(bundles);
    return Start("Measure bundles", [remote, cache, bundles](AssetOperation&) -> Ref<Object> {
        int64_t total = 0;
        std::error_code error;
        for (const auto& name : bundles)
            if (!fs::is_directory(cache / name, error))
                total += FolderBytes(remote / name);
        return New<Boxed<int64_t>>(total);
    });
}

Ref<AssetOperation> Download(const fs::path& remote, const fs::path& cache, std::vector<std::string> bundles,
                             std::function<void()> changed) {
    CheckNames(bundles);
    return Start(
        "Download bundles",
        [remote, cache, bundles](AssetOperation& operation) -> Ref<Object> {
            // The first pass settles what to copy and the full total before anything is written,
            // so an unknown bundle fails the operation with the cache untouched. If all are
            // cached, the total stays 0 and IsDone alone brings Percent to 1.
            std::vector<std::string> missing;
            DownloadStatus status;
            for (const auto& name : bundles)
                if (!fs::is_directory(cache / name)) {
                    if (!fs::is_directory(remote / name))
                        throw AssetError(name, "is not among the bundles offered");
                    missing.push_back(name);
                    status.TotalBytes += FolderBytes(remote / name);
                }
            operation.SetDownload(status);
            fs::create_directories(cache);
            for (const auto& name : missing) {
                fs::path partial = cache / (name + ".partial");
                // Leftovers of an interrupted download must go, or files the remote bundle does
                // not have would be renamed into the cache with it.
                fs::remove_all(partial);
                for (auto& entry : fs::recursive_directory_iterator(remote / name)) {
                    // Keeps the layout inside the bundle: "img/cat.png" of "words" goes to
                    // "words.partial/img/cat.png".
                    fs::path target = partial / fs::relative(entry.path(), remote / name);
                    if (entry.is_directory()) {
                        fs::create_directories(target);
                    } else if (entry.is_regular_file()) {
                        fs::create_directories(target.parent_path());
                        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
                        // Progress moves one whole file at a time and runs across bundles: after
                        // 300 of 400 bytes, Percent gives 0.75.
                        status.DownloadedBytes += static_cast<int64_t>(entry.file_size());
                        operation.SetDownload(status);
                    }
                }
                // A remote bundle with no entries has created nothing so far, and the rename needs
                // a folder to move.
                fs::create_directories(partial);
                // A bundle appears in the cache only whole.
                fs::rename(partial, cache / name);
            }
            status.IsDone = true;
            operation.SetDownload(status);
            return nullptr;
        },
        std::move(changed));
}

Ref<AssetOperation> Clear(const fs::path& cache, std::vector<std::string> bundles,
                          std::function<void()> changed) {
    CheckNames(bundles);
    return Start(
        "Clear bundles",
        [cache, bundles](AssetOperation&) -> Ref<Object> {
            // Removing a path that does not exist is no error, so a bundle that was never
            // downloaded may be cleared.
            for (const auto& name : bundles) {
                fs::remove_all(cache / name);
                fs::remove_all(cache / (name + ".partial"));
            }
            return nullptr;
        },
        std::move(changed));
}

} // namespace Engine::Bundles
