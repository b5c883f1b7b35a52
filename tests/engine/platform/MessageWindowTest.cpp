// The window that tells the user why the app stops: its text kept within the window, and a
// request to end the app (SIGTERM) heard while it waits for its OK, the window going with it.
#include "ProbeWindow.h"
#include "engine/platform/Application.h"
#include "engine/platform/System.h"
#include "support/process/ChildProcess.h"
#include "support/process/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using Engine::Testing::Spawn;
using Engine::Testing::VirtualDisplay;

namespace {

size_t LongestLine(const std::string& text) {
    std::istringstream lines(text);
    size_t longest = 0;
    for (std::string line; std::getline(lines, line);) {
        size_t characters = 0;
        for (char c : line)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        longest = std::max(longest, characters);
    }
    return longest;
}

TEST(MessageWindow, LongLinesAreWrappedAtASpaceAndNothingIsLost) {
    struct Case {
        std::string text;
        size_t columns;
        std::string wrapped;
    };
    const Case cases[] = {
        {"short enough", 20, "short enough"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"kept\n\nparagraphs stay apart", 12, "kept\n\nparagraphs\nstay apart"},
        {"averyveryverylongword and more", 8, "averyveryverylongword\nand more"},
        {"é é é é é é", 5, "é é é\né é é"}, // characters, not bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemServices::WrapLines(c.text, c.columns), c.wrapped) << c.text;

    std::string failure = "Wrenfold could not start: FMOD Studio initialization failed : Output forced to "
                          "NO SOUND mode : ERR_OUTPUT_INIT : Error initializing output device.\n\nPlease "
                          "close it and try again. If this happens again, reinstalling may help.";
    auto wrapped = SystemServices::WrapLines(failure, 60);
    EXPECT_LE(LongestLine(wrapped), 60u);
    std::string back = wrapped;
    std::replace(back.begin(), back.end(), '\n', ' ');
    std::string plain = failure;
    std::replace(plain.begin(), plain.end(), '\n', ' ');
    EXPECT_EQ(back, plain);
}

TEST(MessageWindow, ARequestToEndTheAppIsHeardWhileTheWindowWaitsAndTheWindowGoes) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xwininfo", X_OK) != 0)
        GTEST_SKIP() << "Xvfb and xwininfo are not installed";
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    const std::string title = "Wrenfold message probe";
    auto result = Engine::Testing::RunInChild([&] {
        // A window that never hears the request is ended by this instead, and fails the test.
        ::alarm(60);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        return Application::RunMain(Engine::Testing::ProbeWindow("MessageProbe"), [&] {
            Application::Step();
            // Once the message shows, the app is asked to end as a desktop or a service manager asks.
            std::string me = std::to_string(::getpid());
            // (The window's name is UTF-8, which xdotool does not match under a plain locale.)
            pid_t asker = Spawn({"sh", "-c",
                                 "until xwininfo -root -tree | grep -qF '\"" + title +
                                     "\"'; do sleep 0.1; done; "
                                     "kill -TERM " +
                                     me});
            if (asker < 0)
                throw Error("the shell did not start");
            SystemServices::Current().ShowMessage(title, "The app cannot go on. Please close it.");
            int status = 0;
            ::waitpid(asker, &status, 0);
            // The loop sees the request too and ends.
            for (int i = 0; i < 600 && !Application::IsQuitting(); ++i)
                Application::Step();
            if (!Application::IsQuitting())
                throw Error("the request to end was not seen by the app");
        });
    });
    EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
    // No window is left behind the app.
    pid_t search = Spawn({"sh", "-c", "xwininfo -root -tree | grep -qF '\"" + title + "\"'"});
    int status = 0;
    ::waitpid(search, &status, 0);
    EXPECT_NE(WEXITSTATUS(status), 0) << "the message window outlived the app";
    ::unsetenv("DISPLAY");
}

} // namespace
