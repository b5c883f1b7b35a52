#include "engine/platform/Storage.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class StorageFolders : public testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("wf-storage-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        Storage::UseRoot(_root);
        Preferences::Unload();
    }
    void TearDown() override {
        Preferences::Unload();
        Storage::UseSystemFolders();
        fs::remove_all(_root);
    }
    fs::path _root;
};

TEST_F(StorageFolders, PreferencesSurviveAReloadAndKeepTheirTypes) {
    Preferences::SetInt("LastUserLanguageSelection", 3);
    Preferences::SetFloat("Volume", 0.25f);
    Preferences::SetString("teaching_culture", "en-GB");
    Preferences::Save();
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("teaching_culture"), "en-GB");
    EXPECT_EQ(Preferences::GetInt("teaching_culture", -1), -1) << "a text is not an integer";
    EXPECT_EQ(Preferences::GetString("Missing", "fallback"), "fallback");
    Preferences::DeleteKey("Volume");
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    EXPECT_EQ(Preferences::FilePath().parent_path(), _root / "config");
}

TEST_F(StorageFolders, DamagedPreferencesAreSetAsideAndDefaultsUsed) {
    for (const char* damage : {"{\"LastUserLanguageSelection\": 3", "[1, 2]", "\x01\x02garbage"}) {
        Preferences::Unload();
        for (auto& entry : fs::directory_iterator(Storage::ConfigFolder()))
            fs::remove(entry.path());
        Storage::WriteFileAtomic(Preferences::FilePath(), damage);
        std::vector<std::string> warnings;
        Diagnostics::SetSink([&](Severity severity, std::string_view, std::string_view message) {
            if (severity == Severity::Warning)
                warnings.emplace_back(message);
        });
        EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection", 7), 7) << damage;
        Diagnostics::SetSink(nullptr);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_FALSE(fs::exists(Preferences::FilePath()));
        int asideCount = 0;
        for (auto& entry : fs::directory_iterator(Storage::ConfigFolder())) {
            EXPECT_NE(entry.path().filename().string().find("preferences.json.damaged-"), std::string::npos);
            EXPECT_EQ(Storage::ReadFile(entry.path()), std::string(damage)) << "the damaged file is kept";
            ++asideCount;
        }
        EXPECT_EQ(asideCount, 1);
        // Writing works again over the defaults.
        Preferences::SetInt("LastUserLanguageSelection", 1);
        Preferences::Save();
        Preferences::Unload();
        EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection"), 1);
    }
}

TEST_F(StorageFolders, AKillDuringWritesLeavesTheOldOrTheNewFileWhole) {
    fs::path file = Storage::DataFolder() / "learningJourneyData.json";
    const std::string a(200000, 'a'), b(300000, 'b');
    Storage::WriteFileAtomic(file, a);
    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0;; ++i)
                Storage::WriteFileAtomic(file, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        auto content = Storage::ReadFile(file);
        ASSERT_TRUE(content.has_value());
        EXPECT_TRUE(*content == a || *content == b)
            << "round " << round << ": " << content->size() << " bytes";
    }
}

TEST_F(StorageFolders, NamesInsideAFolderCannotEscapeIt) {
    fs::path base = Storage::DataFolder();
    EXPECT_EQ(Storage::Inside(base, "Cache/picture.png"), base / "Cache/picture.png");
    for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", ""})
        EXPECT_THROW(Storage::Inside(base, bad), InvalidArgumentError) << bad;
    EXPECT_FALSE(Storage::ReadFile(base / "absent").has_value());
}

} // namespace
