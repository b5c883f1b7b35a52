#pragma once

#include <boost/describe/enum.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Client {

enum class Product : int32_t {
    WrenfoldTeacherPlatform = 0,
    WrenfoldWorld = 1,
    WrenfoldAdminPortal = 2,
    WrenfoldStorybooks = 3,
    WrenfoldReports = 4,
    OrvaneHome = 5,
};
BOOST_DESCRIBE_ENUM(Product, WrenfoldTeacherPlatform, WrenfoldWorld, WrenfoldAdminPortal, WrenfoldStorybooks,
                    WrenfoldReports, OrvaneHome)

/// Linux builds are desktop builds and behave as Mac builds do wherever a platform is told apart.
enum class BuildPlatform : int32_t { iOS = 0, Android = 1, Mac = 2, Windows = 3, Windows64 = 4, Linux = 5 };
BOOST_DESCRIBE_ENUM(BuildPlatform, iOS, Android, Mac, Windows, Windows64, Linux)

enum class BuildConfiguration : int32_t { Release = 0, Debug = 1, Profile = 2 };
BOOST_DESCRIBE_ENUM(BuildConfiguration, Release, Debug, Profile)

enum class Server : int32_t { Test = 0, Live = 1 };
BOOST_DESCRIBE_ENUM(Server, Test, Live)

enum class RemoteAssetBundleLevel : int32_t { None = 0, All = 1, Languages = 2, LanguagesAndStorybooks = 3 };
BOOST_DESCRIBE_ENUM(RemoteAssetBundleLevel, None, All, Languages, LanguagesAndStorybooks)

/// A bundle entry that records of versions 7 to 25 carried; read and dropped.
struct AssetBundleVersion {
    std::string Bundle;
    int64_t Version = 0;
    std::string Checksum;
    int64_t Size = 0;
};

/// One build of the application: edition, platform, configuration, revision and the service
/// it starts with. Stored as a small little-endian record that begins with its version; the
/// reader understands every version the writer ever emitted.
class BuildManifest {
public:
    static constexpr int32_t BuildInfoSerializeVersion = 27;
    static constexpr const char* RootBuildDir = "c:/Builds/Wrenfold/";
    static constexpr size_t MaxBuildNameLength = 35;

    BuildManifest();
    /// Decodes standard Base64 and reads the record.
    explicit BuildManifest(std::string_view base64);

    Product Product = Product::WrenfoldTeacherPlatform;
    BuildPlatform Platform = BuildPlatform::iOS;
    BuildConfiguration Configuration = BuildConfiguration::Release;
    std::string Branch;
    bool PlayStoreBuild = false;
    int32_t Changeset = 0;
    std::string CommitID;
    std::optional<std::string> VersionNumber = std::string();
    bool DevBuild = false;
    std::optional<std::string> VexelVersion;
    std::optional<std::string> WorkspaceFolder;
    bool Incremental = false;
    /// The address the build starts with; the machine's settings fill it (see Settings).
    std::optional<std::string> ServerAddress;
    std::optional<std::string> InitialServerRegion;
    Server Server = Server::Test;
    bool FMODLiveUpdateEnabled = false;
    bool DoSubmissionBuild = false;
    RemoteAssetBundleLevel RemoteAssetBundleLevel = RemoteAssetBundleLevel::None;
    /// File time: 100-nanosecond intervals since 1 January 1601 UTC.
    int64_t BuildID = 0;
    std::string BuildNumber;
    int32_t AndroidExpansionFilesVersion = 0;
    bool UseAndroidExpansionFile = false;

    int32_t SerializedVersion() const { return _serializedVersion; }
    /// A negative version fails with "Invalid serialized version: N".
    void SetSerializedVersion(int32_t version);

    const std::string& BuildName() const { return _buildName; }
    /// Keeps names within 35 characters, first by cutting the branch name inside them.
    void SetBuildName(const std::string& value);

    std::string ProductShortName() const;
    std::string BundleIdentifier() const;
    std::string SourceVersion() const;
    std::chrono::system_clock::time_point Time() const;
    void SetTime(std::chrono::system_clock::time_point time);

    void Read(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Write();
    std::string ToBase64String();
    static BuildManifest FromFile(const std::string& path);

    std::string ToString() const;
    std::string ToStringVerbose() const;

    std::string GetOutputName() const;
    std::string GetOutputRootFolder() const;
    std::string GetOutputFolder() const;
    std::string GetAssetBundlesFolder() const;
    std::string GetAssetHashesMainFolder() const;
    /// Joins two path parts; either may be absent, in which case the other is returned.
    static std::optional<std::string> Combine(const std::optional<std::string>& a,
                                              const std::optional<std::string>& b);

    static int64_t ToFileTime(std::chrono::system_clock::time_point time);
    static std::chrono::system_clock::time_point FromFileTime(int64_t fileTime);

private:
    int32_t _serializedVersion = BuildInfoSerializeVersion;
    std::string _buildName;
};

} // namespace Client
