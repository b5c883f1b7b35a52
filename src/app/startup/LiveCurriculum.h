#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "teacher/curriculum/Collection.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Client::CurriculumData {

/// One published curriculum package of the versions file.
struct Version {
    std::string AppVersion;
    std::string Filename;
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

    Tech::Flow::Routine
    DownloadAndInitializeLiveCurriculumData(Client::Teacher::Collection collectionFlags,
                                            std::optional<std::vector<std::string>> additionalDataSourcesIDs);
    Tech::Flow::Routine
    InitializeLiveCurriculumData(Client::Teacher::Collection collectionFlags,
                                 std::optional<std::vector<std::string>> additionalDataSourcesIDs);
    /// Calls `versionReceived` with the build's entry or none; not at all when the file is unreadable.
    Tech::Flow::Routine GetLiveCurriculumVersion(std::string buildNumber,
                                                 std::function<void(std::optional<Version>)> versionReceived);
    /// success(true) when a new package was downloaded and cached.
    Tech::Flow::Routine DownloadLiveCurriculumData(std::string remoteDataUri,
                                                   std::function<void(bool)> success);
    /// Unpacks the cached package into the folder, replacing what an earlier one left there;
    /// false (and an error logged) when it cannot.
    bool ExtractData(const std::string& remoteDataUri, const std::filesystem::path& persistentDataPath);
    std::string GetRemoteDataUri(const Version& version) const;
    /// The data folder's "Curriculum/<file name without extension>/".
    static std::filesystem::path UnpackFolder(const Version& version);
    /// A package file name is one plain name: no folders, no "..", no hidden or empty name.
    static bool IsPlainFileName(const std::string& filename);

private:
    std::string _versionsFileUrl;
    std::string _curriculumDataUrl;
};

} // namespace Client::CurriculumData
