#include "engine/platform/Application.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/FrameParts.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Storage.h"
#include "engine/platform/System.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

namespace {

struct Loop {
    Ref<Window> TheWindow;
    FrameRenderer* Renderer = nullptr;
    bool Running = false;
    bool Quitting = false;
    bool QuitRaised = false;
    bool SkipDrawing = false;
    bool FinishEachFrame = false;
    std::optional<double> Fixed;
    double MaxDelta = 0.25;
    double LastTime = -1.0;
    bool Focused = true;
    bool Background = true;
    bool Paused = false;
    double LogicMs = 0.0;
    double DrawMs = 0.0;
    int64_t Errors = 0;
    bool Capture = false;
    double DrawInterval = 0.0;
    /// Whether the last frame ran under a draw interval.
    bool WasPaced = false;
    /// Whether the next frame is prepared in place of drawn (`PrepareNextFrame`).
    bool PrepareNext = false;
    /// Whether a cover hides the whole screen (`SetCovered`).
    bool Covered = false;
    /// When the last drawn frame ended on the clock; below 0 before the first.
    double LastDrawEnd = -1.0;
    double LastPagesGivenBack = 0.0;
    FramePixels Captured;
    int64_t DrawCalls = 0;
    int64_t Triangles = 0;
    std::vector<std::pair<std::string, std::exception_ptr>> FrameErrors;
    Event<> Updated, LateUpdated, BeforeRender, QuittingEvent;
    Event<bool> PauseChanged, FocusChanged;
};

Loop& TheLoop() {
    static Loop* loop = [] {
        StaticReset::Register("Engine.Application", [] {
            auto& l = TheLoop();
            if (l.Running)
                Application::Stop();
            l = Loop();
        });
        return new Loop();
    }();
    return *loop;
}

/// Runs one phase, timed as a part of the frame under its name; an exception is kept and
/// reported at the end of the frame.
template <class F>
void Guard(const char* phase, F&& run) {
    try {
        FrameParts::Time(phase, run);
    } catch (...) {
        TheLoop().FrameErrors.emplace_back(phase, std::current_exception());
    }
}

void RefreshScreen() {
    auto& loop = TheLoop();
    glm::ivec2 size = loop.TheWindow->Size();
    glm::ivec2 drawable = loop.TheWindow->DrawableSize();
    float scale = size.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(size.x) : 1.0f;
    Screen::Update(drawable, scale, loop.TheWindow->Dpi(), loop.TheWindow->IsFullScreen());
}

// Blocks of 256 KiB and more are mapped on their own and given back as soon as they are freed,
// and the heap's free top is given back past 1 MiB. By default the C library raises the first
// threshold to the largest block freed so far (up to 32 MiB), after which short-lived large
// blocks (the software rasteriser's work for a frame, pictures and sounds on their way in) are
// cut from the main heap, which cannot shrink below the highest block still in use: a drawn
// run's heap grew by some 50 MB within seconds and kept it. The threshold stays above the
// blocks of 64 KiB to 256 KiB that the software rasteriser takes and frees many times a frame:
// mapped on their own, each came back zeroed from the kernel a page at a time (at 64 KiB, 3.7
// million page faults and 16 s of system time over the drawn village run, against 0.18 million
// and 4.3 s at 256 KiB).
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
        return true;
    }();
    (void)done;
#endif
}

// What is freed in the middle of a heap, below blocks still in use, stays with the process:
// the software rasteriser's threads take and free a frame's work there, and loads leave their
// temporaries. Given back every two seconds, those pages took 6 MB off the drawn village run's
// peak, with the frames as long as before.
void GiveBackFreePages(double now, double& last) {
#if defined(__GLIBC__)
    if (now - last < 2.0)
        return;
    last = now;
    malloc_trim(0);
#else
    (void)now;
    (void)last;
#endif
}
} // namespace

void Application::Start(const ApplicationOptions& options) {
    auto& loop = TheLoop();
    if (loop.Running)
        throw InvalidOperationError("The application is already running");
    KeepLargeBlocksApart();
    MainThread::MarkCurrent();
    loop.SkipDrawing = options.SkipDrawing || options.Headless;
    loop.FinishEachFrame = options.FinishEachFrame;
    loop.Fixed = options.FixedStep;
    loop.MaxDelta = options.MaxDeltaTime;
    if (options.Headless) {
        loop.TheWindow = Window::Null(options.Window.Width, options.Window.Height);
        SystemServices::Install(SystemServices::Null());
    } else {
        WindowOptions windowOptions = options.Window;
        loop.TheWindow = Window::Open(windowOptions);
        SystemServices::Install(SystemServices::Sdl());
    }
    loop.Running = true;
    loop.Quitting = false;
    loop.QuitRaised = false;
    loop.LastTime = -1.0;
    loop.LastDrawEnd = -1.0;
    loop.WasPaced = false;
    loop.PrepareNext = false;
    loop.Covered = false;
    loop.LastPagesGivenBack = Clock::Seconds();
    RefreshScreen();
    if (Screen::NeverSleep())
        loop.TheWindow->KeepAwake(true);
}

int Application::RunMain(const ApplicationOptions& options, const std::function<void()>& setup) {
    try {
        Start(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wrenfold: %s\n", e.what());
        return 1;
    }
    int code = 0;
    try {
        if (setup)
            setup();
        Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wrenfold: %s\n", e.what());
        // The window is open: the user learns why it closes there too.
        SystemServices::Current().ShowMessage(options.Window.Title,
                                              std::string("The application cannot run: ") + e.what());
        code = 1;
    }
    Stop();
    return code;
}

void Application::Step() {
    auto& loop = TheLoop();
    if (!loop.Running)
        throw InvalidOperationError("The application has not been started");
    double frameStart = Clock::Seconds();

    WindowEvents events;
    FrameParts::Time("Events", [&] { events = loop.TheWindow->PumpEvents(); });
    if (events.QuitRequested)
        Quit();
    if (events.Focused)
        Guard("FocusChanged", [&] { NotifyFocus(*events.Focused); });
    if (events.Paused)
        Guard("PauseChanged", [&] { NotifyPause(*events.Paused); });
    RefreshScreen();

    double delta;
    if (loop.Fixed) {
        delta = *loop.Fixed;
    } else {
        delta = loop.LastTime < 0.0 ? 0.0 : std::clamp(frameStart - loop.LastTime, 0.0, loop.MaxDelta);
    }
    loop.LastTime = frameStart;
    Time::BeginFrame(delta);
    Input::BeginFrame();

    Guard("MainThread", [] { MainThread::Drain(); });
    Guard("Update", [] { SceneManager::RunUpdate(); });
    Guard("Updated", [&] { loop.Updated.Raise(); });
    Guard("LateUpdate", [] { SceneManager::RunLateUpdate(); });
    Guard("LateUpdated", [&] { loop.LateUpdated.Raise(); });
    Guard("Destroy", [] { SceneManager::FlushDestroyed(); });
    Guard("BeforeRender", [&] { loop.BeforeRender.Raise(); });
    double logicEnd = Clock::Seconds();
    loop.LogicMs = (logicEnd - frameStart) * 1000.0;

    loop.DrawMs = 0.0;
    loop.DrawCalls = 0;
    loop.Triangles = 0;
    bool capture = std::exchange(loop.Capture, false);
    if (capture)
        loop.Captured = FramePixels();
    bool paced =
        loop.DrawInterval > 0.0 && loop.LastDrawEnd >= 0.0 && logicEnd - loop.LastDrawEnd < loop.DrawInterval;
    // The cover drawn under the interval has just gone: what its last frames switched on is
    // prepared under its last picture, and the next frame draws without it.
    bool pacingEnded = std::exchange(loop.WasPaced, loop.DrawInterval > 0.0) && loop.DrawInterval <= 0.0;
    bool prepareFirst = std::exchange(loop.PrepareNext, false) || pacingEnded;
    bool drawable = !loop.SkipDrawing && loop.Renderer && loop.TheWindow->HasGraphics();
    bool prepared = false;
    // Under a cover over the whole screen, only what is new is made, and the cover stays.
    if ((prepareFirst || (loop.Covered && !paced)) && !capture && drawable)
        Guard("Prepare", [&] {
            prepared = loop.Renderer->PrepareFrame(Screen::Width(), Screen::Height(), prepareFirst);
        });
    if ((capture || (!loop.SkipDrawing && !paced && !prepared)) && loop.Renderer &&
        loop.TheWindow->HasGraphics()) {
        Guard("Render", [&] {
            loop.Renderer->RenderFrame(Screen::Width(), Screen::Height());
            if (capture)
                loop.Captured = loop.TheWindow->ReadPixels();
            FrameParts::Time("Present", [&] { loop.TheWindow->Present(); });
            if (loop.FinishEachFrame)
                FrameParts::Time("Finish", [&] { loop.Renderer->FinishFrame(); });
        });
        loop.LastDrawEnd = Clock::Seconds();
        loop.DrawMs = (loop.LastDrawEnd - logicEnd) * 1000.0;
    } else if (paced && drawable) {
        Guard("Prepare", [&] { loop.Renderer->PrepareFrame(Screen::Width(), Screen::Height(), false); });
    }

    Guard("Preferences", [] { Preferences::SaveIfDue(); });

    auto errors = std::move(loop.FrameErrors);
    loop.FrameErrors.clear();
    for (auto& [phase, error] : errors) {
        ++loop.Errors;
        Diagnostics::ReportException(std::string("Frame.") + phase, error);
    }
    FrameParts::Time("Free", [] { Object::FreePending(); });
    FrameParts::Time("GiveBackPages", [&] { GiveBackFreePages(Clock::Seconds(), loop.LastPagesGivenBack); });
    FrameParts::EndFrame();
}

void Application::Run() {
    auto& loop = TheLoop();
    while (IsRunning() && !IsQuitting()) {
        if (IsAsleep()) {
            // Asleep: only the events that may wake the application or end the run. Nothing is
            // drawn, for nothing would be seen.
            WindowEvents events = loop.TheWindow->PumpEvents();
            if (events.QuitRequested)
                Quit();
            if (events.Focused)
                NotifyFocus(*events.Focused);
            if (events.Paused)
                NotifyPause(*events.Paused);
            SDL_Delay(50);
            loop.LastTime = -1.0;
            continue;
        }
        Step();
    }
}

void Application::SetRunInBackground(bool run) { TheLoop().Background = run; }
bool Application::RunInBackground() noexcept { return TheLoop().Background; }

void Application::Quit() {
    auto& loop = TheLoop();
    loop.Quitting = true;
    if (!loop.QuitRaised) {
        loop.QuitRaised = true;
        loop.QuittingEvent.Raise();
    }
}

bool Application::IsQuitting() noexcept { return TheLoop().Quitting; }
bool Application::IsRunning() noexcept { return TheLoop().Running; }

void Application::Stop() {
    auto& loop = TheLoop();
    if (!loop.Running)
        return;
    if (!loop.QuitRaised) {
        loop.QuitRaised = true;
        try {
            loop.QuittingEvent.Raise();
        } catch (...) {
            Diagnostics::ReportException("Quitting", std::current_exception());
        }
    }
    try {
        Preferences::Save();
    } catch (...) {
        Diagnostics::ReportException("Preferences", std::current_exception());
    }
    loop.Renderer = nullptr;
    loop.TheWindow = nullptr;
    SystemServices::Install(nullptr);
    Storage::ReleaseRunFolders();
    loop.Running = false;
    Object::FreePending();
}

Window& Application::GetWindow() {
    auto& loop = TheLoop();
    if (!loop.TheWindow)
        throw InvalidOperationError("The application has no window before Start");
    return *loop.TheWindow;
}

void Application::SetRenderer(FrameRenderer* renderer) { TheLoop().Renderer = renderer; }
FrameRenderer* Application::Renderer() noexcept { return TheLoop().Renderer; }
bool Application::DrawingSkipped() noexcept { return TheLoop().SkipDrawing; }
void Application::SetDrawingSkipped(bool skipped) { TheLoop().SkipDrawing = skipped; }
std::optional<double> Application::FixedStep() noexcept { return TheLoop().Fixed; }
void Application::SetFixedStep(std::optional<double> step) { TheLoop().Fixed = step; }
void Application::SetDrawInterval(double seconds) { TheLoop().DrawInterval = std::max(0.0, seconds); }
void Application::PrepareNextFrame() { TheLoop().PrepareNext = true; }
void Application::SetCovered(bool covered) { TheLoop().Covered = covered; }
bool Application::Covered() noexcept { return TheLoop().Covered; }
double Application::DrawInterval() noexcept { return TheLoop().DrawInterval; }
bool Application::IsFocused() noexcept { return TheLoop().Focused; }
bool Application::IsPaused() noexcept { return TheLoop().Paused; }

bool Application::IsAsleep() noexcept {
    auto& loop = TheLoop();
    return loop.Paused || (!loop.Background && !loop.Focused);
}

void Application::NotifyFocus(bool focused) {
    auto& loop = TheLoop();
    if (loop.Focused == focused)
        return;
    loop.Focused = focused;
    loop.FocusChanged.Raise(focused);
}

void Application::NotifyPause(bool paused) {
    auto& loop = TheLoop();
    if (loop.Paused == paused)
        return;
    loop.Paused = paused;
    loop.PauseChanged.Raise(paused);
}

Event<>& Application::Updated() { return TheLoop().Updated; }
Event<>& Application::LateUpdated() { return TheLoop().LateUpdated; }
Event<>& Application::BeforeRender() { return TheLoop().BeforeRender; }
Event<bool>& Application::PauseChanged() { return TheLoop().PauseChanged; }
Event<bool>& Application::FocusChanged() { return TheLoop().FocusChanged; }
Event<>& Application::Quitting() { return TheLoop().QuittingEvent; }
double Application::LastLogicMs() noexcept { return TheLoop().LogicMs; }
double Application::LastDrawMs() noexcept { return TheLoop().DrawMs; }
void Application::CaptureNextFrame() { TheLoop().Capture = true; }
FramePixels Application::TakeCapture() noexcept { return std::exchange(TheLoop().Captured, FramePixels()); }

void Application::SetDrawStats(int64_t drawCalls, int64_t triangles) {
    TheLoop().DrawCalls = drawCalls;
    TheLoop().Triangles = triangles;
}
int64_t Application::LastDrawCalls() noexcept { return TheLoop().DrawCalls; }
int64_t Application::LastTriangles() noexcept { return TheLoop().Triangles; }
int64_t Application::ReportedErrors() noexcept { return TheLoop().Errors; }

} // namespace Engine
