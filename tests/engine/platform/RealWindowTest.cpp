// The input path through a real X window: a virtual X server, a click made by xdotool, and
// the press seen by Input at the right place (pixels from the bottom left) and for one frame.
#include "ProbeWindow.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "support/process/ChildProcess.h"
#include "support/process/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using Engine::Testing::Spawn;
using Engine::Testing::VirtualDisplay;

namespace {

TEST(RealWindow, AClickInAnXWindowIsSeenAtItsPixelForOneFrame) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "Xvfb and xdotool are not installed";
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    auto result = Engine::Testing::RunInChild([&] {
        ::setenv("DISPLAY", display.Name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        return Application::RunMain(Engine::Testing::ProbeWindow("InputProbe"), [] {
            for (int i = 0; i < 10; ++i)
                Application::Step();
            // Waits until the window can be seen, so that the pointer lands on it and not beside it.
            pid_t clicker = Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--name", "InputProbe",
                                   "mousemove", "--window", "%1", "100", "50", "sleep", "0.2", "click", "1"});
            if (clicker < 0)
                throw Error("xdotool did not start");
            int downFrame = -1, upFrame = -1;
            glm::vec2 at(0.0f);
            double start = Clock::Seconds();
            for (int frame = 0; Clock::Seconds() - start < 10.0 && upFrame < 0; ++frame) {
                Application::Step();
                if (Input::GetMouseButtonDown(0)) {
                    downFrame = frame;
                    at = Input::MousePosition();
                }
                if (Input::GetMouseButtonUp(0))
                    upFrame = frame;
                ::usleep(2000);
            }
            int status = 0;
            ::waitpid(clicker, &status, 0);
            if (downFrame < 0 || upFrame <= downFrame)
                throw Error("the click was not seen as a press then a release (frames " +
                            std::to_string(downFrame) + " and " + std::to_string(upFrame) +
                            ", xdotool status " + std::to_string(status) + ")");
            if (at != glm::vec2(100, 250))
                throw Error("the press was at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            Application::Quit();
        });
    });
    EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
}

} // namespace
