/*
 * Fetches a versions file, picks this build's entry and brings the named package through the
 * download cache into a folder from which CollectionManager loads. LoadForThisStart runs that
 * chain as a separate coroutine and coordinates with it through two flags: the chain sets _loading
 * when it begins to load collections, and the waiting side sets ForNextStart when it gives up.
 * Together they keep both sides from initialising the collections. If the chain ends with the
 * collections uninitialised, DownloadAndInitializeLiveCurriculumData loads the built-in ones.
 */
#include "app/startup/LiveCurriculum.h"

#include "app/config/WrenfoldApp.h"
#include "app/remote/RemoteAssetsLoader.h"

#include "teacher/curriculum/CollectionManager.h"

#include "services/net/Digest.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"

#include "engine/assets/ZipArchive.h"
#include "engine/platform/Storage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Client::CurriculumData {

using Config::WrenfoldApp;
using Tech::General::Log;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 0x7f.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// A member by name, compared without regard to case.
const nlohmann::json* Member(const nlohmann::json& object, const std::string& name) {
    if (!object.is_object())
        return nullptr;
    // The first match wins. The library keeps keys sorted by default, so with both "Versions" and
    // "versions" present the capitalised one is found.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (Lower(it.key()) == Lower(name))
            return &it.value();
    return nullptr;
}

// Empty when no resolver is set; otherwise it ends in a slash, so that callers can append a path
// directly: "cdn" becomes "cdn/".
std::string BaseAddress() {
    std::string base = WrenfoldApp::CdnResolver ? WrenfoldApp::CdnResolver->GetCDNURL() : std::string();
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base;
}

} // namespace

CurriculumVersionInfos CurriculumVersionInfos::FromJson(const std::string& json) {
    auto document = nlohmann::json::parse(json); // throws on text that is not JSON
    const auto* versions = Member(document, "Versions");
    if (!versions || !versions->is_array())
        throw Engine::InvalidArgumentError("The versions file has no Versions array");
    CurriculumVersionInfos infos;
    // A member that is missing or of the wrong type keeps its default, and the entry is still
    // added.
    for (const auto& entry : *versions) {
        Version version;
        if (const auto* app = Member(entry, "appVersion"); app && app->is_string())
            version.AppVersion = app->get<std::string>();
        if (const auto* file = Member(entry, "filename"); file && file->is_string())
            version.Filename = file->get<std::string>();
        // Only a non-negative whole number counts: 2048 is taken, while -1, 20.5 or "2048" leaves
        // Size unset and the length unchecked.
        if (const auto* size = Member(entry, "size"); size && size->is_number_unsigned())
            version.Size = size->get<uint64_t>();
        // Lowered because Mismatch compares the text exactly with the computed digest.
        if (const auto* digest = Member(entry, "sha256"); digest && digest->is_string())
            version.Sha256 = Lower(digest->get<std::string>());
        infos.Versions.push_back(std::move(version));
    }
    return infos;
}

// The cheap length test comes first, so a package of the wrong size is never hashed. An entry with
// neither size nor digest accepts any bytes.
std::optional<std::string> Version::Mismatch(const std::string& bytes) const {
    if (Size && *Size != bytes.size())
        return "it has " + std::to_string(bytes.size()) + " bytes where the versions file gives " +
               std::to_string(*Size);
    if (Sha256 && *Sha256 != Tech::Fernwick::Digest::Sha256Hex(bytes))
        return "its SHA-256 digest is not the one the versions file gives";
    return std::nullopt;
}

LiveCurriculum::LiveCurriculum() : Tech::Flow::Transient("LiveCurriculum") {
    std::string base = BaseAddress();
    // Both addresses stay empty, which InitializeLiveCurriculumData takes as the sign to stop at
    // once.
    if (base.empty())
        return; // no content-delivery network set: there is nothing to ask
    std::string versions = WrenfoldApp::Configuration
                               ? WrenfoldApp::Configuration->LiveCurriculumVersionsFilename()
                               : std::string("versions.txt");
    _versionsFileUrl = base + "Curriculum/Wrenfold/" + versions;
    _curriculumDataUrl = base + "Curriculum/Wrenfold/Data/";
}

// The name goes into both an address and a local path, so separators, the colon, the address
// characters ?, # and %, and control characters are refused. "spring.zip" passes; "a/spring.zip"
// and ".spring" do not.
bool LiveCurriculum::IsPlainFileName(const std::string& filename) {
    if (filename.empty() || filename == "." || filename == ".." || filename.front() == '.')
        return false;
    return std::none_of(filename.begin(), filename.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c == ':' || c == '?' || c == '#' || c == '%' || c < 0x20 || c == 0x7f;
    });
}

// The same string is also the key to the download cache: GetCachePath and ClearCache must be given
// exactly this address to find the package.
std::string LiveCurriculum::GetRemoteDataUri(const Version& version) const {
    return _curriculumDataUrl + version.Filename;
}

namespace {
// A path that ends in a separator has no file name, so "Curriculum/spring/" gives its parent path,
// "Curriculum/spring".
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& path) {
    return path.has_filename() ? path : path.parent_path();
}
} // namespace

// Only the last extension is dropped: "v1.2.zip" unpacks into "v1.2/". Names that differ only in
// that extension share a folder. The empty last part adds the trailing separator.
std::filesystem::path LiveCurriculum::UnpackFolder(const Version& version) {
    std::filesystem::path name(version.Filename);
    return Engine::Storage::DataFolder() / "Curriculum" / name.stem() / "";
}

Tech::Flow::Routine LiveCurriculum::LoadForThisStart(Client::Teacher::Collection collectionFlags,
                                                     std::optional<std::vector<std::string>> additional,
                                                     double waitSeconds) {
    // Owned by nobody, so that a download left behind outlives the start that waited for it.
    auto live = Engine::New<LiveCurriculum>();
    // The lambda holds a reference to the object, so the object exists for as long as the
    // coroutine may call into it.
    auto load = Engine::New<Tech::Flow::Coroutine>(
        [live, collectionFlags, additional] {
            return live->DownloadAndInitializeLiveCurriculumData(collectionFlags, additional);
        },
        "live curriculum", true);
    // Ends the object with its coroutine, whether or not the start is still waiting for it.
    load->Deleted.Add([live](Tech::Flow::Transient&) {
        if (!live->IsDeleted())
            live->Delete();
    });
    // Counted in frame time, which is the clock's time while the app runs as it should.
    double waited = 0.0;
    // Once loading has begun the time limit no longer counts, since giving up then would
    // initialise the collections twice. With a limit of 4 seconds and frames of 500 ms, the wait
    // ends after 8 frames if loading has not begun.
    while (!load->IsDeleted() && (live->Loading() || waited < waitSeconds)) {
        co_yield nullptr;
        waited += Tech::Flow::Transient::DeltaTimeMS / 1000.0;
    }
    // The chain has finished and has already seen to the collections, with the built-in ones if
    // need be.
    if (load->IsDeleted())
        co_return;
    // Set before the next wait, so that the chain sees it when it resumes and leaves the
    // collections alone.
    live->ForNextStart = true;
    Log::Warning("#LiveCurriculum# The content network has not answered in " +
                 std::to_string(static_cast<int>(waitSeconds)) +
                 " seconds: this start uses the curriculum that came with the app");
    co_yield Client::Teacher::CollectionManager::Initialize(collectionFlags, additional);
}

Tech::Flow::Routine LiveCurriculum::DownloadAndInitializeLiveCurriculumData(
    Client::Teacher::Collection collectionFlags,
    std::optional<std::vector<std::string>> additionalDataSourcesIDs) {
    co_yield InitializeLiveCurriculumData(collectionFlags, additionalDataSourcesIDs);
    if (ForNextStart)
        co_return;
    // Set here too, because the live attempt may have returned before reaching its own loading
    // step; the start must not give up while the built-in collections load.
    _loading = true;
    if (!Client::Teacher::CollectionManager::IsInitialized())
        co_yield Client::Teacher::CollectionManager::Initialize(collectionFlags, additionalDataSourcesIDs);
}

Tech::Flow::Routine LiveCurriculum::InitializeLiveCurriculumData(
    Client::Teacher::Collection collectionFlags,
    std::optional<std::vector<std::string>> additionalDataSourcesIDs) {
    if (_versionsFileUrl.empty())
        co_return;
    std::string buildName =
        WrenfoldApp::BuildManifest ? WrenfoldApp::BuildManifest->BuildName() : std::string();
    // Stays empty both when the callback is given no entry and when it is never called, so one
    // test below covers both. Being shared, it stays valid for as long as the callback holds it.
    auto received = std::make_shared<std::optional<Version>>();
    co_yield GetLiveCurriculumVersion(buildName,
                                      [received](std::optional<Version> version) { *received = version; });
    if (!*received)
        co_return;
    const Version& version = **received;
    // Checked before the name is used to build the address or the folder.
    if (!IsPlainFileName(version.Filename)) {
        Log::Error("#LiveCurriculum# The versions file names a package that is not a plain file name: " +
                   version.Filename);
        co_return;
    }
    std::string remote = GetRemoteDataUri(version);
    std::filesystem::path folder = UnpackFolder(version);
    // False covers a package already in the cache as well as a failed or refused download; in each
    // case the files unpacked earlier are tried as they are.
    auto downloaded = std::make_shared<bool>(false);
    co_yield DownloadLiveCurriculumData(remote, [downloaded](bool fresh) { *downloaded = fresh; }, version);
    // A package that cannot be unpacked leaves no collection files behind to be read.
    if (*downloaded && !ExtractData(remote, folder))
        std::filesystem::remove_all(WithoutTrailingSeparator(folder)); // a link itself, never its target
    // Tested only after unpacking, so that a late package is still ready on disk for the next
    // start.
    if (ForNextStart)
        co_return;
    // Set before the wait below, so that the start does not give up halfway through loading.
    _loading = true;
    co_yield Client::Teacher::CollectionManager::InitializeFromDataPath(folder, collectionFlags,
                                                                        additionalDataSourcesIDs);
    // What was unpacked at an earlier start has been damaged since; the kept package, checked
    // as it was read, is unpacked again so that this start has it, not only the next one.
    if (!Client::Teacher::CollectionManager::IsInitialized() && !*downloaded && !ForNextStart &&
        ExtractData(remote, folder)) {
        Log::Warning("#LiveCurriculum# The unpacked curriculum in " + folder.string() +
                     " could not be read: it was unpacked again from the kept package");
        co_yield Client::Teacher::CollectionManager::InitializeFromDataPath(folder, collectionFlags,
                                                                            additionalDataSourcesIDs);
    }
    // Without the cached copy, the next start has to download the package again instead of meeting
    // the same unreadable one.
    if (!Client::Teacher::CollectionManager::IsInitialized())
        Remote::RemoteAssetsLoader::ClearCache(remote);
}

Tech::Flow::Routine
LiveCurriculum::GetLiveCurriculumVersion(std::string buildNumber,
                                         std::function<void(std::optional<Version>)> versionReceived) {
    auto text = std::make_shared<std::optional<std::string>>();
    auto answered = std::make_shared<bool>(false);
    auto request = Remote::RemoteAssetsLoader::LoadText(
        nullptr, _versionsFileUrl,
        [text, answered](const Remote::RemoteAssetRequest& result) {
            *answered = result.Response != 0;
            if (result.Success())
                *text = result.Asset;
        },
        true);
    co_yield request;
    if (buildNumber.empty() && WrenfoldApp::BuildManifest && WrenfoldApp::BuildManifest->DevBuild)
        buildNumber = "dev-build";
    if (!*text && !*answered) {
        // Offline, or the network did not answer: expected, and the built-in curriculum serves.
        Log::Warning("#LiveCurriculum# The curriculum versions file could not be loaded from " +
                     _versionsFileUrl + "; the curriculum that came with the app is used");
        co_return;
    }
    try {
        // Thrown so that an answer without a usable file is logged by the same handler as a
        // malformed one.
        if (!*text)
            throw Engine::InvalidOperationError("the versions file could not be loaded");
        auto infos = CurriculumVersionInfos::FromJson(**text);
        std::optional<Version> found;
        // The first entry for the build wins; without a match the callback still runs, with none.
        for (const auto& version : infos.Versions)
            if (version.AppVersion == buildNumber) {
                found = version;
                break;
            }
        versionReceived(found);
    } catch (const std::exception& e) {
        // A file of megabytes would flood the log: its start tells what it is.
        // Only printable text goes into the log: any other byte is shown by its number.
        constexpr size_t Shown = 256;
        const std::string& got = text->has_value() ? **text : std::string();
        std::string shown;
        for (size_t i = 0; i < std::min(got.size(), Shown); ++i) {
            auto c = static_cast<unsigned char>(got[i]);
            if (c >= 0x20 && c < 0x7f) {
                shown += char(c);
            } else {
                static constexpr char Hex[] = "0123456789abcdef";
                // The high and low four bits each pick a digit: a line feed, 0x0a, is shown as
                // \x0a.
                shown += std::string("\\x") + Hex[c >> 4] + Hex[c & 15];
            }
        }
        // For a text of 300 bytes, the first 256 are shown, followed by "... (300 bytes in all)".
        if (got.size() > Shown)
            shown += "... (" + std::to_string(got.size()) + " bytes in all)";
        Log::Error("#LiveCurriculum# Invalid curriculum version info: " + _versionsFileUrl + "\n" + shown +
                   "\n" + buildNumber + "\n" + e.what());
        // Whatever is cached of it is not kept: the next entry asks the network afresh.
        if (*text)
            Remote::RemoteAssetsLoader::ClearCache(_versionsFileUrl);
    }
}

// On each path that runs to its end, success is called exactly once, and with true only for bytes
// that arrived now and were not refused.
Tech::Flow::Routine LiveCurriculum::DownloadLiveCurriculumData(std::string remoteDataUri,
                                                               std::function<void(bool)> success,
                                                               std::optional<Version> expected) {
    auto cached = std::make_shared<bool>(false);
    co_yield Remote::RemoteAssetsLoader::IsFileCached(
        remoteDataUri, [cached](bool value) { *cached = value; }, this);
    // Without a size or digest there is nothing to compare, so a cached package is then accepted
    // by its name alone.
    if (*cached && expected && (expected->Size || expected->Sha256)) {
        // The versions file may describe a package other than the one kept under this name.
        bool unverified = false;
        auto path = Remote::RemoteAssetsLoader::GetCachePath(remoteDataUri);
        auto bytes = path ? Remote::RemoteAssetsLoader::ReadCachedFile(*path, unverified) : std::nullopt;
        // An unreadable or differing copy is dropped and treated as not cached, which leads on to
        // the download below.
        if (!bytes || expected->Mismatch(*bytes)) {
            Remote::RemoteAssetsLoader::ClearCache(remoteDataUri);
            *cached = false;
        }
    }
    if (*cached) {
        success(false);
        co_return;
    }
    auto arrived = std::make_shared<bool>(false);
    auto refused = std::make_shared<std::optional<std::string>>();
    auto request = Remote::RemoteAssetsLoader::LoadBytes(
        this, remoteDataUri, [arrived, refused, expected](const auto& result) {
            *arrived = result.Success() && result.Asset.has_value();
            if (*arrived && expected)
                *refused = expected->Mismatch(*result.Asset);
        });
    co_yield request;
    if (*refused) {
        Log::Error("#LiveCurriculum# The package " + remoteDataUri + " is refused: " + **refused);
        // The refused bytes are removed from the cache, or a later start could find them there
        // under the same address.
        Remote::RemoteAssetsLoader::ClearCache(remoteDataUri);
        success(false);
        co_return;
    }
    success(*arrived);
}

bool LiveCurriculum::ExtractData(const std::string& remoteDataUri,
                                 const std::filesystem::path& persistentDataPath) {
    // Looked up outside the try block so that the handler can name the archive, or the address
    // when there is no cache file.
    auto archivePath = Remote::RemoteAssetsLoader::GetCachePath(remoteDataUri);
    try {
        // The folder named with its trailing separator resolves a link: asked without it, a link
        // in the folder's place is seen as one, and it is removed, not written or cleared through.
        std::error_code linkError;
        const auto folder = WithoutTrailingSeparator(persistentDataPath);
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, linkError))) {
            Log::Warning("#LiveCurriculum# The curriculum folder " + folder.string() +
                         " is a link: the link is removed and the package unpacked in a folder of its own");
            if (!std::filesystem::remove(folder, linkError) || linkError)
                throw Engine::InvalidOperationError("the link in the folder's place cannot be removed");
        }
        if (!archivePath)
            throw Engine::InvalidArgumentError("no cache file");
        auto bytes = Engine::Storage::ReadFile(*archivePath);
        if (!bytes)
            throw Engine::InvalidOperationError("the package is not in the cache");
        // Read and opened before anything is cleared, so a failure up to this point leaves the
        // earlier JSON files in place.
        Engine::ZipArchive archive(std::move(*bytes), PackageLimits);
        // Only the package's own folder is cleared, and never through a link out of it.
        std::error_code error;
        // Old JSON files go first, or a collection absent from the new package would remain beside
        // the new ones. Other files stay, and on a first unpacking there is no folder to clear.
        if (std::filesystem::is_directory(persistentDataPath, error) &&
            !std::filesystem::is_symlink(persistentDataPath, error))
            for (auto it = std::filesystem::recursive_directory_iterator(persistentDataPath, error);
                 it != std::filesystem::recursive_directory_iterator(); ++it)
                if (it->is_regular_file() && !it->is_symlink() && it->path().extension() == ".json")
                    std::filesystem::remove(it->path(), error);
        archive.ExtractTo(persistentDataPath);
        return true;
    } catch (const std::exception& e) {
        Log::Error("#LiveCurriculum# Error extracting curriculum data: " +
                   (archivePath ? archivePath->string() : remoteDataUri) + " to " +
                   persistentDataPath.string() + ": " + e.what());
        return false;
    }
}

} // namespace Client::CurriculumData
