/*
 * Checks how BuildManifest reads, writes and names builds. RecordOfVersion lays out a binary
 * record for a given version, and the version tests read it back and compare the fields, expecting
 * defaults where a version lacks one. Fields carry no tags, so the reader has to know from the
 * leading version number what follows and how wide it is. The other tests send a manifest through
 * Base64 and back, and check name shortening, path joining and the output folder.
 */
#include "services/BuildManifest.h"
#include "services/ManifestRecord.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Client;
using Client::Detail::RecordWriter;

namespace {

/// Writes a record of any version the way that version's writer laid it out.
std::vector<uint8_t> RecordOfVersion(int32_t v, BuildPlatform platform = BuildPlatform::Windows) {
    // Each condition below gives the versions that hold a field. Moving a write or changing a
    // bound shifts the bytes after it, and the reader would then take one field for another.
    RecordWriter out;
    out.Int32(v);
    out.Int32(static_cast<int32_t>(platform));
    out.Int32(1); // Debug
    // Up to version 18 the source version is a 32-bit number, from 19 on it is a text.
    if (v < 19)
        out.Int32(4711);
    else
        out.Text("0123456789abcdef");
    out.Bool(true);
    out.Int64(133'000'000'000'000'000LL);
    // Versions 0 and 1 end here, and version 2 ends after the branch.
    if (v < 2)
        return out.Take();
    out.Text("feature");
    if (v < 3)
        return out.Take();
    out.Int32(1); // Live
    // Up to three bools in a row, with different ranges: version 3 holds one, versions 4 to 15
    // hold three, 16 to 25 hold two, and from 26 on there are none.
    if (v <= 25)
        out.Bool(false);
    if (v >= 4 && v <= 25)
        out.Bool(false);
    if (v >= 4 && v <= 15)
        out.Bool(false);
    // Version 5 alone has this number, and it is the last thing in that record.
    if (v == 5)
        out.Int32(99);
    // The entries grow with the version: 7 has a 32-bit number and a sum, 8 to 10 add a 64-bit
    // number after the sum, and from 11 the first number is 64 bits wide as well.
    if (v >= 7 && v <= 25) {
        out.Int32(2);
        for (int i = 0; i < 2; ++i) {
            out.Text("bundle");
            if (v < 11)
                out.Int32(3);
            else
                out.Int64(3);
            out.Text("sum");
            if (v >= 8)
                out.Int64(1234);
        }
    }
    if (v >= 8 && v <= 25) {
        out.Int32(1);
        out.Text("a");
        out.Text("b");
    }
    if (v >= 9)
        out.Bool(true);
    if (v >= 10) {
        out.Int32(1);
        out.Text("2.4.1");
    }
    if (v >= 12 && v <= 25)
        out.Bool(true);
    if (v >= 13)
        out.Bool(true);
    if (v >= 17)
        out.Text("d:/ws/");
    if (v >= 18)
        out.Text("2022.3");
    if (v >= 20)
        out.Text("nightly");
    if (v >= 21)
        out.Text("812");
    if (v >= 22) {
        out.Bool(true);
        out.Int32(6);
    }
    // Versions 23 to 25 put one more text before the address. A reader that did not skip it would
    // take "dropped" for the server address.
    if (v >= 23) {
        if (v <= 25)
            out.Text("dropped");
        out.Text("service.test");
        out.Text("eu");
    }
    if (v >= 24)
        out.Bool(true);
    if (v >= 27)
        out.Int32(2);
    return out.Take();
}

} // namespace

TEST(BuildManifest, ReadsEveryVersionAndRefusesCutOffRecords) {
    for (int32_t v = 0; v <= 27; ++v) {
        SCOPED_TRACE(v);
        auto bytes = RecordOfVersion(v);
        BuildManifest manifest;
        manifest.Read(bytes);
        EXPECT_EQ(manifest.SerializedVersion(), v);
        EXPECT_EQ(manifest.Platform, BuildPlatform::Windows);
        EXPECT_EQ(manifest.Configuration, BuildConfiguration::Debug);
        EXPECT_TRUE(manifest.DevBuild);
        EXPECT_EQ(manifest.BuildID, 133'000'000'000'000'000LL);
        // From version 19 the sixteen characters in the record come back as the first eight.
        EXPECT_EQ(manifest.SourceVersion(), v < 19 ? "4711" : "01234567");
        EXPECT_EQ(manifest.Branch, v >= 2 ? "feature" : "");
        // Versions below 10 hold no product and fall back to WrenfoldTeacherPlatform.
        EXPECT_EQ(manifest.Product, v >= 10 ? Product::WrenfoldWorld : Product::WrenfoldTeacherPlatform);
        EXPECT_EQ(manifest.DoSubmissionBuild, v >= 13);
        // Versions 3 to 16 do not store the folder, so it is built from the platform name; from 17
        // the stored text wins.
        if (v >= 3)
            EXPECT_EQ(manifest.WorkspaceFolder.value_or(""),
                      v >= 17 ? "d:/ws/" : "c:/SelwickWorkspaces/Windows/");
        EXPECT_EQ(manifest.BuildName(), v >= 20 ? "nightly" : "");
        EXPECT_EQ(manifest.ServerAddress.value_or(""), v >= 23 ? "service.test" : "");
        EXPECT_EQ(manifest.PlayStoreBuild, v >= 24);
        EXPECT_EQ(manifest.RemoteAssetBundleLevel,
                  v >= 27 ? RemoteAssetBundleLevel::Languages : RemoteAssetBundleLevel::None);

        // Every proper prefix past the version fails with a message that names the cut.
        if (v >= 3) {
            // One byte is enough to break the last field: version 27 keeps three of the four bytes
            // of its final number, while version 24 loses its closing bool whole.
            bytes.pop_back();
            BuildManifest cut;
            try {
                cut.Read(bytes);
                // Without this line a read that succeeded would skip the catch and pass unnoticed.
                ADD_FAILURE() << "a cut-off record read without error";
            } catch (const Engine::Error& error) {
                EXPECT_NE(std::string(error.what()).find("cut off"), std::string::npos) << error.what();
            }
        }
    }
}

TEST(BuildManifest, VersionRulesAtTheEdges) {
    BuildManifest android;
    // Version 16 is the last without a stored folder, and Android in the path shows that the
    // default follows the platform in the record.
    android.Read(RecordOfVersion(16, BuildPlatform::Android));
    EXPECT_EQ(android.WorkspaceFolder, "c:/SelwickWorkspaces/Android/");

    BuildManifest v18;
    v18.Read(RecordOfVersion(18));
    // Records before version 19 carry a changeset number, which is their source version.
    EXPECT_EQ(v18.SourceVersion(), "4711");
    EXPECT_EQ(v18.BuildName(), "");
    EXPECT_EQ(v18.VexelVersion, "2022.3");

    RecordWriter negative;
    negative.Int32(-3);
    BuildManifest bad;
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW sees only the type, so the inner catch compares the exact text and
                // then rethrows.
                bad.Read(negative.Take());
            } catch (const Engine::Error& e) {
                EXPECT_STREQ(e.what(), "Invalid serialized version: -3");
                throw;
            }
        },
        Engine::Error);

    RecordWriter future;
    // One past the newest version laid out above. The record ends after its version number, yet
    // Read does not throw: it takes the version and leaves Branch as it was.
    future.Int32(28);
    BuildManifest later;
    later.Branch = "kept";
    later.Read(future.Take());
    EXPECT_EQ(later.SerializedVersion(), 28);
    EXPECT_EQ(later.Branch, "kept");
}

TEST(BuildManifest, WriteReadsBackAndBase64RoundTrips) {
    BuildManifest manifest;
    manifest.Product = Product::WrenfoldWorld;
    manifest.Platform = BuildPlatform::Linux;
    manifest.Branch = "release";
    manifest.CommitID = "deadbeefcafe";
    manifest.VersionNumber = "3.1";
    manifest.SetBuildName("a-name-far-longer-than-thirty-five-characters-release");
    manifest.ServerAddress = "service.test:8443";
    manifest.InitialServerRegion = "eu";
    manifest.RemoteAssetBundleLevel = RemoteAssetBundleLevel::All;

    BuildManifest copy(manifest.ToBase64String());
    EXPECT_EQ(copy.Product, Product::WrenfoldWorld);
    EXPECT_EQ(copy.Platform, BuildPlatform::Linux);
    EXPECT_EQ(copy.CommitID, "deadbeef");
    EXPECT_EQ(copy.VersionNumber, "3.1");
    // The name has 53 characters and is cut to the limit of 35; the shortened form is what makes
    // the trip.
    EXPECT_EQ(copy.BuildName().size(), 35u);
    EXPECT_EQ(copy.BuildName(), manifest.BuildName());
    EXPECT_EQ(copy.ServerAddress, "service.test:8443");
    EXPECT_EQ(copy.InitialServerRegion, "eu");
    EXPECT_EQ(copy.RemoteAssetBundleLevel, RemoteAssetBundleLevel::All);
    EXPECT_EQ(copy.BuildID, manifest.BuildID);

    BuildManifest empty;
    empty.CommitID.clear();
    // An emptied commit id comes back as "0" and not as an empty text.
    EXPECT_EQ(BuildManifest(empty.ToBase64String()).CommitID, "0");
}

TEST(BuildManifest, BuildNameCutsTheBranchFirst) {
    BuildManifest manifest;
    // SetBuildName looks for the branch when it shortens, so Branch has to be set before the name.
    manifest.Branch = "feature";
    manifest.SetBuildName("abc");
    EXPECT_EQ(manifest.BuildName(), "abc");
    std::string forty = "build-" + std::string("feature") + "-0123456789-0123456789-xxyy";
    ASSERT_EQ(forty.size(), 40u);
    // Forty characters are five too many, and those five come off the end of the branch: feature
    // becomes fe, while the text around it stays whole.
    manifest.SetBuildName(forty);
    EXPECT_EQ(manifest.BuildName(), "build-fe-0123456789-0123456789-xxyy");
    EXPECT_LE(manifest.BuildName().size(), 35u);
}

TEST(BuildManifest, NamesAndPaths) {
    BuildManifest reports;
    reports.Product = Product::WrenfoldReports;
    EXPECT_EQ(reports.ProductShortName(), "World");
    EXPECT_EQ(reports.BundleIdentifier(), "com.orvanelearning.wrenfold.world");
    BuildManifest classroom;
    EXPECT_EQ(classroom.ProductShortName(), "Classroom");

    // Combine trims blanks around its parts and leaves one slash at the joint, however many were
    // there. A part that is null adds neither text nor slash.
    EXPECT_EQ(BuildManifest::Combine(std::string(" c: "), std::string("/x/")), "c:/x/");
    EXPECT_EQ(BuildManifest::Combine(std::string("a//"), std::string("//b")), "a/b");
    EXPECT_EQ(BuildManifest::Combine(std::nullopt, std::string("b")), "b");

    classroom.DevBuild = true;
    classroom.Platform = BuildPlatform::Mac;
    classroom.CommitID = "1234";
    classroom.SetBuildName("n");
    EXPECT_EQ(classroom.GetOutputFolder(),
              "c:/Builds/Wrenfold/WrenfoldTeacherPlatform/Mac/DevBuilds/Classroom_1234_n/");
    EXPECT_NE(classroom.ToStringVerbose().find("DevBuild: True\n"), std::string::npos);
}
