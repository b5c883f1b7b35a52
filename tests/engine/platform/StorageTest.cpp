/*
 * Runs preferences and file storage against a folder of the test's own, so that the user's
 * settings are not touched. The fixture points Storage at an empty root before a test and back at
 * the system folders after it. The tests set values through Preferences, save them, and call
 * Unload so that the next read has to come from the file. The root, the loaded preferences, the
 * Diagnostics sink and the Clock sources are shared by the whole process, so a test that replaces
 * a sink or a clock puts it back. Cases that need another user or a sudden kill run in a child
 * process.
 */
#include "engine/platform/Storage.h"
#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/platform/Preferences.h"
#include "support/process/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class StorageFolders : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart, and the test's name
        // keeps the tests of one program apart.
        _root = fs::temp_directory_path() / ("wf-storage-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed may have left a folder under the same process id.
        fs::remove_all(_root);
        Storage::UseRoot(_root);
        // Values still in memory from an earlier test would otherwise be read in place of this
        // root's file.
        Preferences::Unload();
    }
    void TearDown() override {
        // Values in memory are dropped while the root is still the test's own, so that none of
        // them can reach the system folders.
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
    // Without this the reads below could be answered from memory and would prove nothing about the
    // file.
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("teaching_culture"), "en-GB");
    // The key exists but holds a text, so the caller's default comes back, just as for a key that
    // is missing.
    EXPECT_EQ(Preferences::GetInt("teaching_culture", -1), -1) << "a text is not an integer";
    EXPECT_EQ(Preferences::GetString("Missing", "fallback"), "fallback");
    Preferences::DeleteKey("Volume");
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    EXPECT_EQ(Preferences::FilePath().parent_path(), _root / "config");
}

TEST_F(StorageFolders, DamagedPreferencesAreSetAsideAndDefaultsUsed) {
    // Nested far deeper than preferences ever are, the file would be written back recursively.
    const std::string deep = "{\"LastUserLanguageSelection\": 3, \"x\": " + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    // Four kinds of damage: an object cut off before its brace, good JSON whose top is a list and
    // not an object, bytes that are not JSON, and an object nested 100000 levels deep.
    for (const std::string& damage : {std::string("{\"LastUserLanguageSelection\": 3"), std::string("[1, 2]"),
                                      std::string("\x01\x02garbage"), deep}) {
        // Each round starts with nothing loaded and an empty folder, so the count of set-aside
        // files below is of this round alone.
        Preferences::Unload();
        for (auto& entry : fs::directory_iterator(Storage::ConfigFolder()))
            fs::remove(entry.path());
        Storage::WriteFileAtomic(Preferences::FilePath(), damage);
        std::vector<std::string> warnings;
        Diagnostics::SetSink([&](Severity severity, std::string_view, std::string_view message) {
            if (severity == Severity::Warning)
                warnings.emplace_back(message);
        });
        // This read loads the file, so the sink has to be in place before it. Two of the damaged
        // texts hold a readable 3 for this key: getting 7 shows that nothing is salvaged from
        // them.
        EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection", 7), 7) << damage.substr(0, 40);
        // The sink refers to this round's list of warnings, so it has to go before the list does.
        Diagnostics::SetSink(nullptr);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_FALSE(fs::exists(Preferences::FilePath()));
        int asideCount = 0;
        for (auto& entry : fs::directory_iterator(Storage::ConfigFolder())) {
            // The folder may hold nothing but the set-aside file, so every entry is held to its
            // name and to the damaged bytes.
            EXPECT_NE(entry.path().filename().string().find("preferences.json.damaged-"), std::string::npos);
            EXPECT_EQ(Storage::ReadFile(entry.path()), damage) << "the damaged file is kept";
            ++asideCount;
        }
        EXPECT_EQ(asideCount, 1);
        // Writing works again over the defaults.
        Preferences::SetInt("LastUserLanguageSelection", 1);
        Preferences::Save();
        // The 1 must come back from a newly written file, not from memory.
        Preferences::Unload();
        EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection"), 1);
    }
}

TEST_F(StorageFolders, DamagesWithinOneSecondAreEachKept) {
    // The set-asides of this second and the next ones are already there: none is replaced.
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::create_directories(Storage::ConfigFolder());
    std::vector<fs::path> earlier;
    // Three stamps, from now to now + 2, leave room for the clock to tick on while the loads below
    // run.
    for (auto stamp = now; stamp < now + 3; ++stamp) {
        fs::path aside = Preferences::FilePath();
        aside += ".damaged-" + std::to_string(stamp);
        Storage::WriteFileAtomic(aside, "earlier " + std::to_string(stamp));
        earlier.push_back(aside);
    }
    // Both texts are damaged in the same place one after the other, so the second must also not
    // replace the set-aside of the first.
    for (const std::string damage : {"garbage{", "[1]"}) {
        Preferences::Unload();
        Storage::WriteFileAtomic(Preferences::FilePath(), damage);
        Diagnostics::SetSink([](Severity, std::string_view, std::string_view) {});
        EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection", 7), 7);
        Diagnostics::SetSink(nullptr);
        EXPECT_FALSE(fs::exists(Preferences::FilePath()));
    }
    // The paths were added in the order of their stamps, so the one at i holds the text of now +
    // i.
    for (size_t i = 0; i < earlier.size(); ++i)
        EXPECT_EQ(Storage::ReadFile(earlier[i]), "earlier " + std::to_string(now + long(i)));
    // Contents are counted and not names: how a set-aside is named when its stamp is taken is left
    // open, but each damaged text must be there exactly once.
    std::multiset<std::string> kept;
    for (auto& entry : fs::directory_iterator(Storage::ConfigFolder()))
        kept.insert(*Storage::ReadFile(entry.path()));
    EXPECT_EQ(kept.count("garbage{"), 1u);
    EXPECT_EQ(kept.count("[1]"), 1u);
}

TEST_F(StorageFolders, OnlyARegularFileOfBoundedSizeIsReadAsPreferences) {
    // A pipe would hold the start for ever, a device would be read until memory runs out, and a
    // file far larger than preferences ever are is not theirs: each is left as it is.
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
    };
    // The makers return nothing, which the ASSERT inside the first one needs. The huge file is 5
    // << 20 = 5242880 spaces.
    const std::vector<Case> cases = {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"huge", [](const fs::path& p) { Storage::WriteFileAtomic(p, std::string(5u << 20, ' ')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Preferences::Unload();
        fs::remove_all(Storage::ConfigFolder());
        fs::create_directories(Storage::ConfigFolder());
        c.make(Preferences::FilePath());
        // symlink_status looks at the link itself. Following it would report the device behind it,
        // and a link replaced by something else could not be told from one left alone.
        auto before = fs::symlink_status(Preferences::FilePath()).type();
        std::vector<std::string> warnings;
        Diagnostics::SetSink([&](Severity severity, std::string_view, std::string_view message) {
            if (severity == Severity::Warning)
                warnings.emplace_back(message);
        });
        EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection", 7), 7);
        EXPECT_FALSE(Preferences::IsWritable());
        // The change is made and saved on purpose: Save has to leave the pipe, link or file in
        // place even when there is something new to write.
        Preferences::SetInt("LastUserLanguageSelection", 1);
        Preferences::Save();
        Diagnostics::SetSink(nullptr);
        // Stops here when there is no warning, since the next line reads the first one.
        ASSERT_FALSE(warnings.empty());
        EXPECT_NE(warnings[0].find("left as it is"), std::string::npos) << warnings[0];
        EXPECT_EQ(fs::symlink_status(Preferences::FilePath()).type(), before);
    }
    Preferences::Unload();
    fs::remove_all(Storage::ConfigFolder());
}

TEST_F(StorageFolders, APreferencesFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string kept = "{\"LastUserLanguageSelection\": 3}";
    Storage::WriteFileAtomic(Preferences::FilePath(), kept);
    // The folder is open to all, so the other user could put a new file in place of the old one.
    // Only the file's own mode stops the reading, and only Preferences itself can hold back the
    // write.
    fs::permissions(Storage::ConfigFolder(), fs::perms::all);
    fs::permissions(Preferences::FilePath(), fs::perms::owner_read | fs::perms::owner_write);
    // Run as another user, since the superuser reads every file.
    auto child = Engine::Testing::RunInChild([] {
        // The user has to change before the file is first read. The exit codes tell the failures
        // apart: 3 when the user could not be changed, 4 when the value was read after all or the
        // preferences still count as writable.
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            return 3;
        Preferences::Unload();
        if (Preferences::GetInt("LastUserLanguageSelection", 7) != 7 || Preferences::IsWritable())
            return 4;
        Preferences::SetInt("LastUserLanguageSelection", 1);
        Preferences::Save();
        return 0;
    });
    EXPECT_EQ(child.ExitCode, 0) << child.Stderr;
    EXPECT_NE(child.Stderr.find("left as it is"), std::string::npos) << child.Stderr;
    // Read by the parent, which still has its own rights, to see that the 1 set in the child never
    // reached the file.
    EXPECT_EQ(Storage::ReadFile(Preferences::FilePath()), kept);
}

TEST_F(StorageFolders, TextThatIsNotUtf8IsRefusedAndTheRestSaved) {
    std::vector<std::string> warnings;
    Diagnostics::SetSink([&](Severity severity, std::string_view, std::string_view message) {
        if (severity == Severity::Warning)
            warnings.emplace_back(message);
    });
    // The byte FF occurs nowhere in UTF-8. The key after it holds C0 AF, an overlong form of a
    // slash, which UTF-8 forbids too; C3 A9 further down is a proper é.
    Preferences::SetString("LastDetectedBrand", "\xFF");
    Preferences::SetString("bad\xC0\xAFname", "x");
    Preferences::SetString("teaching_culture", "en-GB \xC3\xA9");
    Preferences::SetInt("LastUserLanguageSelection", 2);
    Diagnostics::SetSink(nullptr);
    // One warning for the bad value and one for the bad key. The sink is already gone by now, so
    // both came from the setting and not from the saving.
    EXPECT_EQ(warnings.size(), 2u);
    ASSERT_NO_THROW(Preferences::Save());
    Preferences::Unload();
    EXPECT_FALSE(Preferences::HasKey("LastDetectedBrand"));
    EXPECT_EQ(Preferences::GetString("teaching_culture"), "en-GB \xC3\xA9");
    EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection"), 2);
}

TEST_F(StorageFolders, ChangesAreSavedOnceTheyRestAndLeftoverTemporariesCleared) {
    // Time moves only when the test adds to this variable. The clock refers to it, so the sources
    // are reset before the test ends.
    double now = 100.0;
    Clock::SetSources([&] { return now; }, nullptr);
    fs::path folder = Storage::ConfigFolder();
    auto leftover = [&](pid_t pid) { return folder / ("preferences.json.tmp" + std::to_string(pid) + "-4"); };
    // An interrupted save of this process, of one that has ended, and of one that still runs.
    for (pid_t pid : {::getpid(), pid_t(999999999), ::getppid()})
        Storage::WriteFileAtomic(leftover(pid), "{");
    // By the time this returns, leftovers have been sorted by the process id in their names.
    // 999999999 is far above the ids Linux gives out, so it stands for a process that has ended.
    Preferences::SetInt("LastUserLanguageSelection", 1);
    EXPECT_FALSE(fs::exists(leftover(::getpid())));
    EXPECT_FALSE(fs::exists(leftover(999999999)));
    EXPECT_TRUE(fs::exists(leftover(::getppid()))) << "a running writer's file stays";

    // The change was made at 100. Half a delay later it is not yet due; after a further whole
    // delay, one and a half in all, it is.
    now += Preferences::SaveDelay / 2;
    EXPECT_FALSE(Preferences::SaveIfDue());
    EXPECT_FALSE(fs::exists(Preferences::FilePath()));
    now += Preferences::SaveDelay;
    EXPECT_TRUE(Preferences::SaveIfDue());
    EXPECT_NE(Storage::ReadFile(Preferences::FilePath())->find("\"LastUserLanguageSelection\": 1"),
              std::string::npos);
    EXPECT_FALSE(Preferences::SaveIfDue()) << "nothing new";

    // Changes that keep coming are saved within the longest delay all the same.
    int saves = 0;
    // Changes come every half delay, so they never rest for a whole one, and waiting for rest
    // alone would save nothing. The 20 rounds span ten delays, in which one or two saves are
    // expected.
    for (int i = 0; i < 20; ++i) {
        Preferences::SetInt("LastUserLanguageSelection", 10 + i);
        now += Preferences::SaveDelay / 2;
        saves += Preferences::SaveIfDue();
    }
    EXPECT_GE(saves, 1);
    EXPECT_LE(saves, 2);
    Clock::ResetSources();
}

TEST_F(StorageFolders, AFolderThatCannotBeMadeIsReplacedForTheRun) {
    // A file where the folders' root should be: no folder can be made there, by anyone.
    fs::create_directories(_root);
    Storage::WriteFileAtomic(_root / "config", "not a folder");
    // Asking for the folder is what finds the obstacle, so Unavailable is checked after it.
    fs::path config = Storage::ConfigFolder();
    ASSERT_TRUE(Storage::Unavailable().has_value());
    EXPECT_NE(Storage::Unavailable()->find((_root / "config").string()), std::string::npos);
    EXPECT_EQ(Storage::ConfigFolder(), config) << "the same stand-in for the whole run";
    Preferences::SetInt("LastUserLanguageSelection", 4);
    ASSERT_NO_THROW(Preferences::Save());
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("LastUserLanguageSelection"), 4);
    EXPECT_EQ(Storage::DataFolder(), _root / "data") << "the folders that can be made are used";
    Storage::ReleaseRunFolders();
    EXPECT_FALSE(fs::exists(config));
    EXPECT_FALSE(Storage::Unavailable().has_value());
}

TEST_F(StorageFolders, AKillDuringWritesLeavesTheOldOrTheNewFileWhole) {
    fs::path file = Storage::DataFolder() / "learningJourneyData.json";
    // The two texts differ in letter and in length, so a cut file or a mixture of both equals
    // neither.
    const std::string a(200000, 'a'), b(300000, 'b');
    Storage::WriteFileAtomic(file, a);
    // The kill comes later in each round, from 2 ms to 12.5 ms after the fork, so that it strikes
    // at different points of a write.
    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test runner as a
            // second copy of it. Its first write is b, the text the file does not start with.
            for (int i = 0;; ++i)
                Storage::WriteFileAtomic(file, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        // Once the child is reaped, nothing can change the file any more while it is read.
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
    // A climb is caught behind a harmless start too: a/../../b comes down to ../b, outside the
    // base.
    for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", ""})
        EXPECT_THROW(Storage::Inside(base, bad), InvalidArgumentError) << bad;
    // A missing file gives no value, which a caller can tell from an empty file.
    EXPECT_FALSE(Storage::ReadFile(base / "absent").has_value());
}

} // namespace
