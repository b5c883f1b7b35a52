/*
 * Checks how the settings file is read and what is reported about it. The SettingsFile fixture
 * points XDG_CONFIG_HOME at a temporary folder, writes wrenfold/settings.ini there and reloads;
 * the tests then look at Get for values and at Problems for messages. Settings keeps what it
 * loaded in static state, so a change to the file or the variable needs a Reload before it shows.
 * The final test calls ValueProblem directly and uses no file.
 */
#include "services/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using Tech::Fernwick::Settings;
namespace fs = std::filesystem;

/// A config folder of its own, with the settings file written as given.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/wf-settings-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Root = pattern;
        // The old value is copied before setenv, which may invalidate the pointer. The optional
        // tells a variable that was unset from one that was empty, so TearDown can restore either
        // state.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            Saved = old;
        ::setenv("XDG_CONFIG_HOME", Root.c_str(), 1);
        fs::create_directories(Root / "wrenfold");
        Settings::Reload();
    }
    void TearDown() override {
        if (Saved)
            ::setenv("XDG_CONFIG_HOME", Saved->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        // Reloading after the variable is restored drops the values read from the temporary
        // folder, so they do not carry over into later tests.
        Settings::Reload();
        fs::remove_all(Root);
    }
    void Write(const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before Reload reads it. Binary mode keeps the bytes as given.
        std::ofstream(Root / "wrenfold" / "settings.ini", std::ios::binary) << text;
        Settings::Reload();
    }
    /// The problems, joined, to look for a text in.
    std::string Problems() {
        std::string all;
        for (const auto& problem : Settings::Problems())
            all += problem + "\n";
        return all;
    }

    fs::path Root;
    std::optional<std::string> Saved;
};

TEST_F(SettingsFile, EachWrongLineIsReportedWithItsNumberAndTheRestIsUsed) {
    Write("# machine settings\n"
          "ServiceAddress = service.example:443\n"
          "this line is garbage\n"
          "WorldClientSecret super-secret-value\n"
          "= no name\n"
          "ServiceAdress = typo.example\n"
          "InternationalCdn = https://cdn.example/\n"
          "WorldClientSecret 8f3kQxZp4Lw9==\n"
          "8f3kQxZp4Lw9Tg == \n");
    EXPECT_EQ(Settings::Get(Settings::ServiceAddress), "service.example:443");
    EXPECT_EQ(Settings::Get(Settings::InternationalCdn), "https://cdn.example/");
    const std::string problems = Problems();
    EXPECT_EQ(Settings::Problems().size(), 6u) << problems;
    for (const char* expected : {"line 3: not a `Name = value` line", "line 4: not a `Name = value` line",
                                 "line 5: not a `Name = value` line", "line 6: 'ServiceAdress' is no setting",
                                 "line 8: not a `Name = value` line", "line 9: a name that is no setting"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
    for (const char* secret : {"super-secret-value", "8f3kQx"})
        EXPECT_EQ(problems.find(secret), std::string::npos) << "a secret is never quoted\n" << problems;
    // A rejected line sets nothing, even though two of them begin with this setting's name.
    EXPECT_FALSE(Settings::Get(Settings::WorldClientSecret));
}

TEST_F(SettingsFile, AValueTheSettingCannotTakeIsReportedAndCountsAsUnset) {
    // All three lines are well formed, but the first two values fail the setting's own check: a
    // URL where a host is wanted, and plain http to a host that is not loopback.
    Write("ServiceAddress = https://service.example/path\n"
          "InternationalCdn = http://cdn.example/\n"
          "ChineseCdn = http://127.0.0.1:8080/cdn/\n");
    EXPECT_FALSE(Settings::Get(Settings::ServiceAddress)) << "guest play, not a broken sign-in";
    EXPECT_FALSE(Settings::Get(Settings::InternationalCdn));
    EXPECT_EQ(Settings::Get(Settings::ChineseCdn), "http://127.0.0.1:8080/cdn/") << "loopback may be plain";
    const std::string problems = Problems();
    EXPECT_NE(
        problems.find("line 1: ServiceAddress is not used: 'https://service.example/path' is not a host"),
        std::string::npos)
        << problems;
    EXPECT_NE(problems.find("line 2: InternationalCdn is not used: 'http://cdn.example/' is plain http"),
              std::string::npos)
        << problems;
}

TEST_F(SettingsFile, AFileThatIsNoTextOrCannotBeReadIsReportedAndNothingOfItIsUsed) {
    Write(std::string("ServiceAddress = a.example\n\x01\x02\0\xff garbage", 31));
    EXPECT_FALSE(Settings::Get(Settings::ServiceAddress));
    EXPECT_NE(Problems().find("line 2: a zero byte; the file is not text"), std::string::npos) << Problems();

    // The filler alone reaches MaxFileBytes, and the 27 bytes before it push the file over the
    // limit.
    Write("ServiceAddress = a.example\n" + std::string(Settings::MaxFileBytes, '#'));
    EXPECT_FALSE(Settings::Get(Settings::ServiceAddress));
    EXPECT_NE(Problems().find("is larger than"), std::string::npos) << Problems();

    // The file has to go first, since a folder cannot be created under a name that is taken.
    fs::remove(Root / "wrenfold" / "settings.ini");
    fs::create_directories(Root / "wrenfold" / "settings.ini");
    Settings::Reload();
    EXPECT_NE(Problems().find("is a folder"), std::string::npos) << Problems();

    fs::remove_all(Root / "wrenfold" / "settings.ini");
    Settings::Reload();
    EXPECT_TRUE(Settings::Problems().empty()) << "no file is no problem: nothing is set by default";
}

TEST(SettingsValues, AddressesAreCheckedForWhatTheyMustBe) {
    struct Case {
        std::string_view Name;
        const char* Value;
        bool Good;
    };
    const Case cases[] = {
        {Settings::ServiceAddress, "service.example", true},
        {Settings::ServiceAddress, "service.example:443", true},
        {Settings::ServiceAddress, "127.0.0.1:8081", true},
        {Settings::ServiceAddress, "[::1]:8081", true},
        {Settings::ServiceAddress, "https://service.example", false},
        {Settings::ServiceAddress, "service.example/auth", false},
        {Settings::ServiceAddress, "service.example:0", false},
        {Settings::ServiceAddress, "service.example:99999", false},
        {Settings::ServiceAddress, "service.example:", false},
        {Settings::ServiceAddress, "user@service.example", false},
        {Settings::ServiceAddress, "-bad-.example", false},
        {Settings::ServiceAddress, "two words", false},
        {Settings::InternationalCdn, "https://cdn.example/", true},
        {Settings::InternationalCdn, "https://cdn.example:8443/content/", true},
        {Settings::InternationalCdn, "http://localhost:8080/", true},
        {Settings::InternationalCdn, "http://127.5.6.7/", true},
        {Settings::InternationalCdn, "http://[::1]:80/", true},
        {Settings::InternationalCdn, "http://cdn.example/", false},
        {Settings::InternationalCdn, "http://127.0.0.1.evil.example/", false},
        {Settings::InternationalCdn, "http://localhost.evil.example/", false},
        {Settings::InternationalCdn, "ftp://cdn.example/", false},
        {Settings::InternationalCdn, "cdn.example/", false},
        {Settings::InternationalCdn, "https://user@cdn.example/", false},
        {Settings::InternationalCdn, "https://cdn.example/a b/", false},
        {Settings::ChineseCdn, "http://cdn.example.cn/", false},
        // The teachers' help page goes to the system's browser: a web address only.
        {Settings::SupportUrlEnglish, "https://help.example/teachers/", true},
        {Settings::SupportUrlEnglish, "file:///etc/passwd", false},
        {Settings::SupportUrlChinese, "javascript:alert(1)", false},
        {Settings::SupportUrlChinese, "http://help.example.cn/", false},
        {Settings::ProbeSites, "http://anything goes", true},
    };
    // ValueProblem gives a result only when something is wrong, so its negation is what has to
    // equal Good.
    for (const auto& c : cases)
        EXPECT_EQ(!Settings::ValueProblem(c.Name, c.Value), c.Good) << c.Name << " = " << c.Value;
}

} // namespace
