#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "teacher/curriculum/Collection.h"

#include "engine/assets/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Client::CurriculumData {

/// One published curriculum package of the versions file. The package's size and SHA-256
/// digest are optional members ("size", "sha256"): when the file gives them, a package that
/// differs is refused.
struct Version {
    std::string AppVersion;
    std::string Filename;
    std::optional<uint64_t> Size;
    /// Lower-case hexadecimal.
    std::optional<std::string> Sha256;

    /// Why these bytes are not the package this entry describes; none when they are.
    std::optional<std::string> Mismatch(const std::string& bytes) const;
};

/// The versions file: the packages published, per build.
struct CurriculumVersionInfos {
    std::vector<Version> Versions;
    /// Member names are matched without regard to case; a missing "Versions" array throws.
    static CurriculumVersionInfos FromJson(const std::string& json);
};

/// The newest curriculum published for this build: read the versions file, download the
/// package when the cached copy is missing or outdated, unpack it into the data folder and load
/// the collections from there; the built-in curriculum when anything fails.
class LiveCurriculum : public Tech::Flow::Transient {
public:
    /// The two addresses, from the content-delivery network and the build configuration now.
    LiveCurriculum();

    /// The curriculum of this start: the live one, unless the network has not answered in
    /// `waitSeconds` of frame time; then the built-in one, and the download goes on for the
    /// next start by itself.
    static Tech::Flow::Routine
    LoadForThisStart(Client::Teacher::Collection collectionFlags,
                     std::optional<std::vector<std::string>> additionalDataSourcesIDs, double waitSeconds);
    Tech::Flow::Routine
    DownloadAndInitializeLiveCurriculumData(Client::Teacher::Collection collectionFlags,
                                            std::optional<std::vector<std::string>> additionalDataSourcesIDs);
    Tech::Flow::Routine
    InitializeLiveCurriculumData(Client::Teacher::Collection collectionFlags,
                                 std::optional<std::vector<std::string>> additionalDataSourcesIDs);
    /// Calls `versionReceived` with the build's entry or none; not at all when the file is unreadable.
    Tech::Flow::Routine GetLiveCurriculumVersion(std::string buildNumber,
                                                 std::function<void(std::optional<Version>)> versionReceived);
    /// success(true) when a new package was downloaded and cached. With the entry, a cached
    /// package that differs from it is not current, and a download that differs is refused.
    Tech::Flow::Routine DownloadLiveCurriculumData(std::string remoteDataUri,
                                                   std::function<void(bool)> success,
                                                   std::optional<Version> expected = std::nullopt);
    /// Unpacks the cached package into the folder, replacing what an earlier one left there;
    /// false (and an error logged) when it cannot, as for a package beyond the bounds below.
    bool ExtractData(const std::string& remoteDataUri, const std::filesystem::path& persistentDataPath);
    std::string GetRemoteDataUri(const Version& version) const;
    /// The data folder's "Curriculum/<file name without extension>/".
    static std::filesystem::path UnpackFolder(const Version& version);
    /// A package file name is one plain name: no folders, no "..", no hidden or empty name.
    static bool IsPlainFileName(const std::string& filename);

    /// The bounds of a package's unpacked content; tests lower them.
    static inline Engine::ZipArchive::Limits PackageLimits{};

    /// Set when the start went on without this download: what it brings is cached and
    /// unpacked for the next start, and nothing is loaded now.
    bool ForNextStart = false;
    /// True once the download is over and the collections are being loaded: from then on the
    /// start waits for the end.
    bool Loading() const noexcept { return _loading; }

private:
    bool _loading = false;
    std::string _versionsFileUrl;
    std::string _curriculumDataUrl;
};

} // namespace Client::CurriculumData
