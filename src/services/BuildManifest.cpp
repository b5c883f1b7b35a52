/*
 * Converts a build description to and from its versioned binary record, and derives the names and
 * folders of a build from the same fields. Reading starts from the constructor's defaults and
 * overwrites what the record's version carries, so older records leave later fields as they were.
 * Writing uses the current version, in the field order Read expects. The path methods build on one
 * another: the output folder joins the root folder and the output name, which in turn rests on
 * SourceVersion and the build name.
 */
#include "services/BuildManifest.h"

#include "services/ManifestRecord.h"
#include "services/Settings.h"

#include "engine/core/Clock.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/TrimBlanks.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Client {
namespace {

/// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t FileTimeEpochOffset = 11644473600LL;

std::string LocalDateTime(std::chrono::system_clock::time_point time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    // The format yields 19 characters for a four-digit year, such as 05/03/2024 14:07:09, so 32
    // bytes leave room for the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string TrimSpace(const std::string& text) { return std::string(Engine::TrimBlanks(text, " \t\r\n")); }

} // namespace

// Counts 100-nanosecond steps from 1970 and shifts them to the 1601 epoch; finer detail is
// dropped. Midnight UTC on 1 January 1970 becomes 116444736000000000, and one second later is
// 10000000 more.
int64_t BuildManifest::ToFileTime(std::chrono::system_clock::time_point time) {
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count() / 100;
    return ticks + FileTimeEpochOffset * 10'000'000LL;
}

std::chrono::system_clock::time_point BuildManifest::FromFileTime(int64_t fileTime) {
    auto ticks = fileTime - FileTimeEpochOffset * 10'000'000LL;
    // The steps go through nanoseconds and are then cast to the clock's own duration, which may be
    // coarser on some platforms.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(ticks * 100)));
}

// Takes the service address and region from the settings and stamps the current time as BuildID,
// so a fresh manifest is usable without a record. Read later replaces these where the record has
// them.
BuildManifest::BuildManifest() {
    ServerAddress = Tech::Fernwick::Settings::Get(Tech::Fernwick::Settings::ServiceAddress);
    InitialServerRegion = Tech::Fernwick::Settings::Get(Tech::Fernwick::Settings::ServiceRegion);
    BuildID = ToFileTime(Engine::Clock::UtcNow());
    SetSerializedVersion(BuildInfoSerializeVersion);
}

// Delegates to the default constructor first, so that fields an old record lacks hold defaults.
BuildManifest::BuildManifest(std::string_view base64) : BuildManifest() {
    auto bytes = Detail::DecodeBase64(base64);
    Read(bytes);
}

void BuildManifest::SetSerializedVersion(int32_t version) {
    // Zero is accepted; only negative numbers throw, and the stored version is then left
    // unchanged.
    if (version < 0)
        throw Engine::Error("Invalid serialized version: " + std::to_string(version));
    _serializedVersion = version;
}

// Depends on Branch, which must be set beforehand. For a value of 35 characters or more, the
// occurrences of the branch name in it are shortened by the excess. A 45-character value with a
// 20-character branch gives a cut of 20 - 45 + 35 = 10, so the branch keeps 10 characters and a
// single occurrence brings the name to exactly 35.
void BuildManifest::SetBuildName(const std::string& value) {
    // An empty branch would match at every search without moving forward, and the loop below would
    // never end, so the value is stored as it comes.
    if (Branch.empty()) {
        _buildName = value;
        return;
    }
    int64_t cut =
        std::max<int64_t>(0, int64_t(Branch.size()) - int64_t(value.size()) + int64_t(MaxBuildNameLength));
    std::string result = value;
    // Equivalent to asking whether the value has at least 35 characters; for shorter ones the cut
    // exceeds the branch length and nothing needs replacing.
    if (int64_t(Branch.size()) >= cut) {
        std::string shortBranch = Branch.substr(0, size_t(cut));
        std::string replaced;
        size_t from = 0;
        // The search runs over the original text and resumes behind each match, so the shortened
        // branch just inserted is not searched again.
        for (size_t at; (at = result.find(Branch, from)) != std::string::npos; from = at + Branch.size())
            replaced += result.substr(from, at - from) + shortBranch;
        replaced += result.substr(from);
        result = std::move(replaced);
    }
    // Covers what shortening the branch cannot. A 50-character value with a 10-character branch
    // loses the whole branch, is still 40 long and is cut here; so is a value that does not
    // contain the branch.
    if (result.size() > MaxBuildNameLength)
        result.resize(MaxBuildNameLength);
    _buildName = std::move(result);
}

std::string BuildManifest::ProductShortName() const {
    return Product != Client::Product::WrenfoldTeacherPlatform ? "World" : "Classroom";
}

std::string BuildManifest::BundleIdentifier() const {
    return Product != Client::Product::WrenfoldTeacherPlatform
               ? "com.orvanelearning.wrenfold.world"
               : "com.orvanelearning.wrenfold.teacherplatform";
}

// The stored record version chooses the source: below 19 the changeset number, from 19 on the
// first 8 characters of the commit. A shorter commit is returned whole and an empty one as "0".
std::string BuildManifest::SourceVersion() const {
    if (_serializedVersion < 19)
        return std::to_string(Changeset);
    if (CommitID.size() > 8)
        return CommitID.substr(0, 8);
    return CommitID.empty() ? "0" : CommitID;
}

std::chrono::system_clock::time_point BuildManifest::Time() const { return FromFileTime(BuildID); }
void BuildManifest::SetTime(std::chrono::system_clock::time_point time) { BuildID = ToFileTime(time); }

// Fields have no markers in the record, so they must be consumed in exactly the order and width of
// their version, including those no longer kept. A new field belongs at the end behind a higher
// version check, with a matching line in Write and a raised BuildInfoSerializeVersion.
void BuildManifest::Read(std::span<const uint8_t> bytes) {
    Detail::RecordReader in(bytes);
    int32_t v = in.Int32("SerializedVersion");
    SetSerializedVersion(v);
    // The layout of a version above 27 is unknown here, so reading stops with the version number
    // as the only field taken over.
    if (v > BuildInfoSerializeVersion)
        return;
    // Records before version 10 carry no product and mean this one; later records overwrite it
    // further down.
    Product = Client::Product::WrenfoldTeacherPlatform;
    Platform = static_cast<BuildPlatform>(in.Int32("Platform"));
    Configuration = static_cast<BuildConfiguration>(in.Int32("Configuration"));
    if (v < 19)
        Changeset = in.Int32("Changeset");
    else
        CommitID = in.Text("CommitID");
    DevBuild = in.Bool("DevBuild");
    BuildID = in.Int64("BuildID");
    if (v < 2)
        return;
    Branch = in.Text("Branch");
    if (v < 3)
        return;
    Server = static_cast<Client::Server>(in.Int32("Server"));

    // Fields that older records carried and nothing reads any more.
    if (v <= 25)
        in.Bool("dropped flag");
    if (v >= 4 && v <= 25)
        in.Bool("dropped flag");
    if (v >= 4 && v <= 15)
        in.Bool("dropped flag");
    if (v == 5)
        in.Int32("dropped number");
    if (v >= 7 && v <= 25) {
        int32_t count = in.Int32("bundle version count");
        for (int32_t i = 0; i < count; ++i) {
            AssetBundleVersion entry;
            entry.Bundle = in.Text("bundle name");
            // The width on disk changed: 32 bits up to version 10, 64 bits from 11. Reading the
            // wrong width would shift everything after it.
            entry.Version = v < 11 ? in.Int32("bundle version") : in.Int64("bundle version");
            entry.Checksum = in.Text("bundle checksum");
            if (v >= 8)
                entry.Size = in.Int64("bundle size");
        }
    }
    if (v >= 8 && v <= 25) {
        int32_t count = in.Int32("dropped pair count");
        for (int32_t i = 0; i < count; ++i) {
            in.Text("dropped pair");
            in.Text("dropped pair");
        }
    }

    if (v >= 9)
        FMODLiveUpdateEnabled = in.Bool("FMODLiveUpdateEnabled");
    if (v >= 10) {
        Product = static_cast<Client::Product>(in.Int32("Product"));
        VersionNumber = in.Text("VersionNumber");
    }
    if (v >= 12 && v <= 25)
        in.Bool("dropped flag");
    if (v >= 13)
        DoSubmissionBuild = in.Bool("DoSubmissionBuild");
    if (v >= 17)
        WorkspaceFolder = in.Text("WorkspaceFolder");
    else
        WorkspaceFolder = "c:/SelwickWorkspaces/" + Engine::EnumName(Platform) + "/";
    if (v >= 18)
        VexelVersion = in.Text("VexelVersion");
    // Must come after Branch has been read, since the setter uses it. A stored name of 35
    // characters gives a cut equal to the branch length and so passes through unchanged.
    if (v >= 20)
        SetBuildName(in.Text("BuildName"));
    if (v >= 21)
        BuildNumber = in.Text("BuildNumber");
    if (v >= 22) {
        UseAndroidExpansionFile = in.Bool("UseAndroidExpansionFile");
        AndroidExpansionFilesVersion = in.Int32("AndroidExpansionFilesVersion");
    }
    if (v >= 23) {
        if (v <= 25)
            in.Text("dropped text");
        ServerAddress = in.Text("ServerAddress");
        InitialServerRegion = in.Text("InitialServerRegion");
    }
    if (v >= 24)
        PlayStoreBuild = in.Bool("PlayStoreBuild");
    if (v >= 27)
        RemoteAssetBundleLevel =
            static_cast<Client::RemoteAssetBundleLevel>(in.Int32("RemoteAssetBundleLevel"));
}

// Not const, because it raises the manifest to the current version before writing. That also
// decides SourceVersion: the commit is stored, cut to 8 characters or "0" when empty. Changeset
// and Incremental are not written.
std::vector<uint8_t> BuildManifest::Write() {
    SetSerializedVersion(BuildInfoSerializeVersion);
    Detail::RecordWriter out;
    out.Int32(_serializedVersion);
    out.Int32(static_cast<int32_t>(Platform));
    out.Int32(static_cast<int32_t>(Configuration));
    out.Text(SourceVersion());
    out.Bool(DevBuild);
    out.Int64(BuildID);
    out.Text(Branch);
    out.Int32(static_cast<int32_t>(Server));
    out.Bool(FMODLiveUpdateEnabled);
    out.Int32(static_cast<int32_t>(Product));
    out.Text(VersionNumber.value_or("0"));
    out.Bool(DoSubmissionBuild);
    out.Text(WorkspaceFolder.value_or(""));
    // Absent texts are written empty rather than failing the write; they read back as unset.
    out.Text(VexelVersion.value_or(""));
    out.Text(_buildName);
    out.Text(BuildNumber);
    out.Bool(UseAndroidExpansionFile);
    out.Int32(AndroidExpansionFilesVersion);
    out.Text(ServerAddress.value_or(""));
    out.Text(InitialServerRegion.value_or(""));
    out.Bool(PlayStoreBuild);
    out.Int32(static_cast<int32_t>(RemoteAssetBundleLevel));
    return out.Take();
}

std::string BuildManifest::ToBase64String() { return Detail::EncodeBase64(Write()); }

BuildManifest BuildManifest::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // The regular-file check is needed besides the stream state, as opening a directory for
    // reading can succeed on some platforms.
    if (!std::filesystem::is_regular_file(path) || !file)
        throw Engine::Error("Couldn't find build info file: " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BuildManifest manifest;
    manifest.Read(bytes);
    return manifest;
}

std::string BuildManifest::ToString() const {
    std::string text = Engine::EnumName(Product) + " " + Engine::EnumName(Platform) + " " +
                       Engine::EnumName(Configuration) + " " + SourceVersion() + ", " +
                       VersionNumber.value_or("") + ", " + Branch +
                       ", Server location: " + ServerAddress.value_or("");
    if (DoSubmissionBuild)
        text += " Submission Build,";
    text += " " + LocalDateTime(Time());
    text += " Name: " + _buildName;
    return text;
}

std::string BuildManifest::ToStringVerbose() const {
    std::string text = ToString() + "\n";
    text += std::string("DevBuild: ") + TrueFalse(DevBuild) + "\n";
    text += "Serialized Version: " + std::to_string(_serializedVersion) + "\n";
    text += "Workspace Folder: " + WorkspaceFolder.value_or("") + "\n";
    if (Platform == BuildPlatform::Android)
        text += std::string("Play Store Build: ") + TrueFalse(PlayStoreBuild) + "\n";
    return text;
}

// A Release build of WrenfoldWorld at commit 1234567890 named Spring gives
// World_Release_12345678_Spring. With DevBuild set the configuration is left out, giving
// World_12345678_Spring.
std::string BuildManifest::GetOutputName() const {
    if (DevBuild)
        return ProductShortName() + "_" + SourceVersion() + "_" + _buildName;
    return ProductShortName() + "_" + Engine::EnumName(Configuration) + "_" + SourceVersion() + "_" +
           _buildName;
}

// Ends in a slash, which Combine strips and puts back when GetOutputFolder adds the output name.
// Dev builds share one DevBuilds folder whatever their configuration.
std::string BuildManifest::GetOutputRootFolder() const {
    std::string root =
        std::string(RootBuildDir) + Engine::EnumName(Product) + "/" + Engine::EnumName(Platform);
    return root + (DevBuild ? "/DevBuilds/" : "/" + Engine::EnumName(Configuration) + "/");
}

std::string BuildManifest::GetOutputFolder() const {
    return Combine(GetOutputRootFolder(), GetOutputName()).value_or("") + "/";
}

std::string BuildManifest::GetAssetBundlesFolder() const {
    return GetOutputRootFolder() +
           (Branch.empty() ? "/AssetBundles/DevBuilds/AssetBundles_" : "/AssetBundles/AssetBundles_") +
           std::to_string(BuildID) + "/" + Engine::EnumName(Platform) + "/";
}

std::string BuildManifest::GetAssetHashesMainFolder() const {
    return std::string(RootBuildDir) + Engine::EnumName(Product) + "/" + Engine::EnumName(Platform) +
           "/AssetHashes/";
}

// Leaves one separator at the joint, however many the parts bring: "out//" and "/logs" give
// "out/logs". Two absent parts give an absent result. Only the joint is touched; separators inside
// the parts stay as they are.
std::optional<std::string> BuildManifest::Combine(const std::optional<std::string>& a,
                                                  const std::optional<std::string>& b) {
    if (!a)
        return b;
    if (!b)
        return a;
    std::string left = TrimSpace(*a);
    std::string right = TrimSpace(*b);
    while (!left.empty() && IsSeparator(left.back()))
        left.pop_back();
    size_t skip = 0;
    while (skip < right.size() && IsSeparator(right[skip]))
        ++skip;
    right.erase(0, skip);
    // A drive such as "c:/" has just lost its slash. It gets it back here, and the later separator
    // check keeps a second one from being added, so "c:/" and "logs" give "c:/logs".
    if (!left.empty() && left.back() == ':')
        left += '/';
    if (left.empty())
        return right;
    if (IsSeparator(left.back()))
        return left + right;
    return left + "/" + right;
}

} // namespace Client
