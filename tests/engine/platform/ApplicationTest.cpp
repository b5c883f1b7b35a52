/*
 * Drives the application's frame loop and checks the order of its phases, its focus, pause and
 * quit events and its choice to draw, skip or prepare a frame, then checks the host services and
 * device information. Headless tests call Start, Step and Stop in this process and share the
 * application's static state, so each one ends with Stop. Tests that need a window, or a start
 * that fails, call RunMain in a child process, which keeps their environment and clock changes to
 * themselves. A failed check there throws, and the parent learns of it from the exit code and
 * stderr.
 */
#include "engine/platform/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/System.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "support/process/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>

using namespace Engine;

namespace {

ApplicationOptions Headless() {
    ApplicationOptions options;
    options.Headless = true;
    // Makes a frame's delta time 0.02 however long the frame really takes, so tests can compare
    // it.
    options.FixedStep = 0.02;
    return options;
}

// Fails in each frame it is updated, so Step has to catch the exception for the later phases to
// run at all.
class Thrower : public Cloneable<Thrower, Component> {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST(Application, FixedStepFramesRunEveryPhaseAndSurviveExceptions) {
    Application::Start(Headless());
    std::vector<std::string> order;
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so it is taken off again right after the
    // steps, before that vector goes away.
    Diagnostics::SetSink([&](Severity s, std::string_view category, std::string_view message) {
        if (s == Severity::Error)
            errors.push_back(std::string(category) + ": " + std::string(message));
    });
    Application::Updated().Add([&] { order.push_back("updated"); });
    Application::LateUpdated().Add([&] {
        order.push_back("late");
        throw std::runtime_error("late failed");
    });
    Application::BeforeRender().Add([&] { order.push_back("render"); });
    MainThread::Post([&] { order.push_back("posted"); });
    SceneObject::Create("A")->AddComponent<Thrower>();

    Application::Step();
    Application::Step();
    Diagnostics::SetSink(nullptr);
    // Posted work runs once, ahead of the first update, and isn't repeated in the second frame.
    // "render" follows "late" although the late handler throws just after recording itself.
    EXPECT_EQ(order,
              (std::vector<std::string>{"posted", "updated", "late", "render", "updated", "late", "render"}));
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    EXPECT_EQ(errors.size(), 4u) << "each frame: the component's and the late phase's";
    // The sink hears four messages over the two frames while this count stands at two, so the two
    // numbers can't be used for one another.
    EXPECT_EQ(Application::ReportedErrors(), 2);
    EXPECT_EQ(Screen::Width(), 1152);
    Application::Stop();
}

TEST(Application, FocusPauseAndQuitAreRaisedOncePerChange) {
    Application::Start(Headless());
    std::vector<std::string> seen;
    Application::FocusChanged().Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    Application::PauseChanged().Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    Application::Quitting().Add([&] { seen.push_back("quit"); });
    // The application starts out focused, so the first true raises nothing. The first false gives
    // "blur", the second is no change, and the last true gives "focus".
    for (bool f : {true, false, false, true})
        Application::NotifyFocus(f);
    Application::NotifyPause(true);
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::Quit();
    // Quit has already been called, so Run returns by itself and the test doesn't hang.
    Application::Run();
    Application::Stop();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "focus", "pause", "resume", "quit"}));
}

TEST(Application, RunSleepsWhilePausedAndWhileUnfocusedUnlessFramesRunInTheBackground) {
    Application::Start(Headless());
    struct Case {
        bool Background, Focused, Paused, Asleep;
    };
    // Asleep is expected when paused, whatever the rest, or when unfocused with background running
    // off. The fourth row is the only one asleep for lack of focus.
    const Case cases[] = {
        {true, true, false, false},  {true, false, false, false}, {false, true, false, false},
        {false, false, false, true}, {true, true, true, true},    {false, true, true, true},
    };
    for (const auto& c : cases) {
        Application::SetRunInBackground(c.Background);
        Application::NotifyFocus(c.Focused);
        Application::NotifyPause(c.Paused);
        EXPECT_EQ(Application::IsAsleep(), c.Asleep)
            << "background " << c.Background << ", focused " << c.Focused << ", paused " << c.Paused;
    }
    // Puts the static settings back to awake and focused before the next test starts the
    // application.
    Application::SetRunInBackground(true);
    Application::NotifyFocus(true);
    Application::NotifyPause(false);
    Application::Stop();
}

TEST(Application, TimeScaleStopsScaledTimeOnly) {
    Application::Start(Headless());
    // The scaled delta becomes 0.02 * 0 = 0 while the unscaled one stays at 0.02. Zero is the
    // lowest scale accepted; a negative one throws.
    Time::SetTimeScale(0.0f);
    Application::Step();
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), InvalidArgumentError);
    Application::Stop();
}

TEST(Application, WithoutUsableGraphicsItSaysSoInOneLineAndFails) {
    auto result = Engine::Testing::RunInChild([] {
        // No EGL vendor to load: the offscreen video driver can make no context.
        ::setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ApplicationOptions options;
        options.FixedStep = 0.02;
        // The callback does nothing but quit, so a run that did get its graphics would end at once
        // with no error, and the exit code tells the two apart.
        return Application::RunMain(options, [] { Application::Quit(); });
    });
    EXPECT_NE(result.ExitCode, 0);
    ASSERT_FALSE(result.Stderr.empty());
    // The first newline must also be the last character, which proves that stderr holds exactly
    // one complete line.
    EXPECT_EQ(result.Stderr.find('\n'), result.Stderr.size() - 1) << result.Stderr;
    EXPECT_NE(result.Stderr.find("OpenGL ES 3.0"), std::string::npos) << result.Stderr;
}

/// Counts the frames it is asked to draw, and to finish.
class CountingRenderer : public FrameRenderer {
public:
    int Frames = 0;
    int Finished = 0;
    // Optional hook that lets a test act inside FinishFrame, such as moving the clock. It is
    // tested before the call because calling an empty std::function throws.
    std::function<void()> OnFinish;
    void RenderFrame(int, int) override { ++Frames; }
    void FinishFrame() override {
        ++Finished;
        if (OnFinish)
            OnFinish();
    }
};

TEST(Application, OffscreenWindowDrawsOnlyTheFramesAskedForWhenDrawingIsSkipped) {
    auto result = Engine::Testing::RunInChild([] {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ApplicationOptions options;
        options.FixedStep = 0.02;
        options.SkipDrawing = true;
        options.Window.Graphics = true;
        // Declared outside the callback so that it lives as long as RunMain, which is handed a
        // pointer to it.
        CountingRenderer renderer;
        return Application::RunMain(options, [&] {
            Application::SetRenderer(&renderer);
            Application::Step();
            if (renderer.Frames != 0)
                throw Error("drew a skipped frame");
            // The request overrides SkipDrawing for one frame, so the count goes from 0 to 1 with
            // the next Step.
            Application::CaptureNextFrame();
            Application::Step();
            const FramePixels frame = Application::TakeCapture();
            if (renderer.Frames != 1)
                throw Error("the captured frame was not drawn");
            // Without a context nothing can be read back, and the capture says so by being empty.
            bool hasContext = Application::GetWindow().HasGraphics();
            // RGBA takes four bytes a pixel, so a full capture holds width * height * 4 bytes and
            // must match the screen in both directions.
            if (hasContext && (frame.Width != Screen::Width() || frame.Height != Screen::Height() ||
                               frame.Rgba.size() != static_cast<size_t>(frame.Width * frame.Height * 4)))
                throw Error("the capture does not cover the screen");
            // The pixels are handed over: the application keeps no copy of them.
            if (!Application::TakeCapture().Rgba.empty())
                throw Error("the capture was kept after it was taken");
            Application::Quit();
        });
    });
    EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
}

/// Fixed-step frames in an offscreen window, on a clock that reads `now`.
ApplicationOptions OffscreenOnClock(double& now) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The lambda keeps a reference to the caller's variable, so that variable must outlive the use
    // of the clock. Time then moves only when the test assigns to it.
    Clock::SetSources([&now] { return now; }, {});
    ApplicationOptions options;
    options.FixedStep = 0.02;
    options.Window.Graphics = true;
    return options;
}

// A window whose present does not wait leaves the frame's drawing out of its drawing time
// unless each frame is finished; a finished frame's time holds the wait.
TEST(Application, EachDrawnFrameIsFinishedWithinItsDrawingTimeOnlyWhenAskedTo) {
    // Each setting gets a child of its own, so neither run inherits the other's application state
    // or clock.
    for (bool finish : {false, true}) {
        auto result = Engine::Testing::RunInChild([finish] {
            double now = 10.0;
            ApplicationOptions options = OffscreenOnClock(now);
            options.FinishEachFrame = finish;
            CountingRenderer renderer;
            // Stands for a wait of 250 ms in each finish. 0.25 is exact in binary, as are 10.25
            // and 10.5, so the comparison with 250.0 below isn't upset by rounding.
            renderer.OnFinish = [&] { now += 0.25; };
            return Application::RunMain(options, [&] {
                Application::SetRenderer(&renderer);
                // Without a context there is no drawing to time, so the child quits early and
                // still exits with 0.
                if (!Application::GetWindow().HasGraphics()) {
                    Application::Quit();
                    return; // no context to draw with
                }
                Application::Step();
                Application::Step();
                if (renderer.Frames != 2 || renderer.Finished != (finish ? 2 : 0))
                    throw Error(std::to_string(renderer.Finished) + " of " + std::to_string(renderer.Frames) +
                                " frames finished");
                if (finish && Application::LastDrawMs() < 250.0)
                    throw Error("the drawing time leaves out the wait: " +
                                std::to_string(Application::LastDrawMs()));
                // With drawing skipped, a frame is neither drawn nor finished, so the count must
                // stay at 2, or at 0 when finishing is off.
                Application::SetDrawingSkipped(true);
                Application::Step();
                if (renderer.Finished != (finish ? 2 : 0))
                    throw Error("a frame not drawn was finished");
                Application::Quit();
            });
        });
        EXPECT_EQ(result.ExitCode, 0) << (finish ? "finishing: " : "not finishing: ") << result.Stderr;
    }
}

TEST(Application, ADrawIntervalSkipsDrawingUntilItHasPassedButNeverACapture) {
    auto result = Engine::Testing::RunInChild([] {
        double now = 10.0;
        ApplicationOptions options = OffscreenOnClock(now);
        CountingRenderer renderer;
        return Application::RunMain(options, [&] {
            Application::SetRenderer(&renderer);
            // 0.125 and most of the times below are exact in binary, so the frame at 10.125 falls
            // precisely on the interval's end. It is drawn, which means that reaching the interval
            // is enough.
            Application::SetDrawInterval(0.125);
            int updates = 0;
            auto counting = Application::Updated().Add([&] { ++updates; });
            // (when, drawn so far after that frame)
            const std::pair<double, int> frames[] = {
                {10.0, 1},    // the first frame is drawn
                {10.0625, 1}, // too soon
                {10.1, 1},    {10.125, 2}, {10.1875, 2}, {10.5, 3},
            };
            for (auto [when, drawn] : frames) {
                now = when;
                Application::Step();
                if (renderer.Frames != drawn)
                    throw Error("at " + std::to_string(when) + " s " + std::to_string(renderer.Frames) +
                                " frames were drawn, not " + std::to_string(drawn));
            }
            // The handler holds a reference to the local counter, so it is removed once the six
            // frames are over. All six must have updated, though only three were drawn.
            Application::Updated().Remove(counting);
            if (updates != 6)
                throw Error("a frame that was not drawn did not run");
            // This is 0.0625 after the last drawn frame, too soon by the interval, so only the
            // capture request can bring the count to 4.
            now = 10.5625;
            Application::CaptureNextFrame();
            Application::Step();
            if (renderer.Frames != 4)
                throw Error("the captured frame was not drawn");
            // The clock stands still from here on. Two more draws, up to 6, show that an interval
            // of zero asks for no time to pass.
            Application::SetDrawInterval(0.0);
            Application::Step();
            Application::Step();
            if (renderer.Frames != 6)
                throw Error("without an interval every frame is drawn");
            Application::Quit();
        });
    });
    EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
}

// The loading screen's last frames switch on what the first frame without it shows: the frame
// after the interval ends is prepared in its place, whatever is new, so that the next one is the
// first drawn and has nothing left to make; a frame the interval leaves undrawn prepares only
// when something is new. A cover asks the same of the next frame; while a cover hides the whole
// screen, a frame with something new is prepared in place of drawn, and the others are drawn.
TEST(Application, TheFrameAfterADrawIntervalEndsOrAsAskedIsPreparedInPlaceOfDrawn) {
    class PreparingRenderer : public CountingRenderer {
    public:
        // Set by the test to mean that something new is waiting; the next PrepareFrame call uses
        // it up.
        bool Pending = false;
        int Prepared = 0;
        // Returns true when it prepared something, and the frame then counts as prepared and not
        // as drawn. With `always` set it prepares even when nothing is pending.
        bool PrepareFrame(int, int, bool always) override {
            // The exchange comes first in the condition, so Pending is cleared even when `always`
            // alone would be enough. Swapping the two would leave it set for a later frame.
            if (!std::exchange(Pending, false) && !always)
                return false;
            ++Prepared;
            return true;
        }
    };
    auto result = Engine::Testing::RunInChild([] {
        double now = 10.0;
        ApplicationOptions options = OffscreenOnClock(now);
        PreparingRenderer renderer;
        return Application::RunMain(options, [&] {
            Application::SetRenderer(&renderer);
            // Both numbers are totals since the start, so each check also proves that the other
            // count did not move.
            auto expect = [&](const char* when, int frames, int prepared) {
                if (renderer.Frames != frames || renderer.Prepared != prepared)
                    throw Error(std::string(when) + ": " + std::to_string(renderer.Frames) + " drawn and " +
                                std::to_string(renderer.Prepared) + " prepared, not " +
                                std::to_string(frames) + " and " + std::to_string(prepared));
            };
            // (when, the interval, drawn and prepared so far after that frame)
            struct Frame {
                double when, interval;
                int drawn, prepared;
                const char* what;
            };
            // At 10.0625 only half the interval has passed since the draw at 10.0. It is setting
            // the interval to 0 that ends it, and that frame raises the prepared count to 1 while
            // the drawn count stays at 1.
            const Frame frames[] = {
                {10.0, 0.125, 1, 0, "the first frame"},
                {10.05, 0.125, 1, 0, "too soon, nothing new"},
                {10.0625, 0.0, 1, 1, "the frame the interval ended"},
                {10.075, 0.0, 2, 1, "the frame after it"},
                {10.1, 0.0, 3, 1, "without an interval"},
            };
            for (const Frame& frame : frames) {
                now = frame.when;
                Application::SetDrawInterval(frame.interval);
                Application::Step();
                expect(frame.what, frame.drawn, frame.prepared);
            }
            // The request lasts for one frame: the Step at 10.2 prepares although nothing is
            // pending, and the one at 10.3 draws again.
            Application::PrepareNextFrame();
            now = 10.2;
            Application::Step();
            expect("the frame asked to be prepared", 3, 2);
            now = 10.3;
            Application::Step();
            expect("the frame after that", 4, 2);

            Application::SetCovered(true);
            now = 10.4;
            Application::Step();
            expect("covered, nothing new", 5, 2);
            // Under the cover a pending change turns the frame into a prepared one, 5 drawn and 3
            // prepared. The frame before it, with nothing pending, was drawn as usual.
            renderer.Pending = true;
            now = 10.5;
            Application::Step();
            expect("covered, something new", 5, 3);
            Application::SetCovered(false);
            // The same pending change without a cover leaves the frame to be drawn, so new content
            // alone does not hold back drawing.
            renderer.Pending = true;
            now = 10.6;
            Application::Step();
            expect("uncovered, something new", 6, 3);
            Application::Quit();
        });
    });
    EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
}

TEST(SystemServices, OnlyWebAddressesAreOpened) {
    auto services = SystemServices::Null();
    // The last entry shows that the scheme is matched without regard to case.
    for (const char* good : {"https://example.org/a?b=c", "http://example.org", "HTTPS://EXAMPLE.ORG"})
        EXPECT_TRUE(services->OpenUrl(good)) << good;
    // Covers other schemes, a missing host, a space, a line break and a leading dash. A web scheme
    // at the front is not enough by itself.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///path",
                            "https://a.org/ b", "http://a.org/\n-x", "-https://a.org", "ftp://a.org"})
        EXPECT_FALSE(services->OpenUrl(bad)) << bad;
    // Only the three accepted addresses are recorded; a refused one leaves no entry.
    EXPECT_EQ(services->OpenedUrls().size(), 3u);
    services->SetClipboard("copied");
    EXPECT_EQ(services->Clipboard(), "copied");
}

} // namespace

namespace {

TEST(SystemInfo, TheDeviceIdIsStableAndNotTheMachinesOwn) {
    auto first = SystemInfo::Gather();
    auto second = SystemInfo::Gather();
    EXPECT_EQ(first.DeviceUniqueId, second.DeviceUniqueId);
    EXPECT_EQ(first.DeviceUniqueId.size(), 32u);
    EXPECT_EQ(first.DeviceUniqueId.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A machine id is itself 32 lower-case hex digits, so the checks on form above can't tell the
    // two apart and the values have to be compared. If the file can't be read, raw stays empty and
    // differs from a 32-digit id anyway.
    std::ifstream machine("/etc/machine-id");
    std::string raw;
    std::getline(machine, raw);
    EXPECT_NE(first.DeviceUniqueId, raw);
    EXPECT_GT(first.ProcessorCount, 0);
    EXPECT_GT(first.SystemMemoryMb, 0);
    EXPECT_FALSE(first.OperatingSystem.empty());
}

} // namespace
