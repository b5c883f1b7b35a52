#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/System.h"
#include "engine/platform/Window.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace Engine {

/// Draws one frame; the renderer installs one. The loop calls nothing when drawing is skipped.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    /// Draws the loaded scenes to the window's surface of `width` x `height` pixels.
    virtual void RenderFrame(int width, int height) = 0;
    /// Runs in place of RenderFrame in a frame that the draw interval leaves undrawn: the
    /// first-time work for what the next drawn frame shows (compiling, uploading) can be done
    /// then, while a loading screen is up, instead of in that frame; only when something was
    /// switched on since, unless `always`. Also run, `always`, in the first frame after the
    /// interval ends, left undrawn with the last picture kept, when it answers true: what the
    /// loading's last frames switched on (a panel's pictures among it) is then made before the
    /// first frame drawn without the cover. True when the frame was prepared.
    virtual bool PrepareFrame(int width, int height, bool always) {
        return (void)width, (void)height, (void)always, false;
    }
    /// Waits until the frame just presented is drawn.
    virtual void FinishFrame() {}
};

struct ApplicationOptions {
    WindowOptions Window;
    /// No window, no context, no system services: every device in its null form.
    bool Headless = false;
    /// Advance time by this many seconds per frame instead of by the clock.
    std::optional<double> FixedStep;
    /// Run every phase but drawing, except for frames asked for with CaptureNextFrame (the
    /// window and its context are still made unless Headless).
    bool SkipDrawing = false;
    /// Longest frame the clock may report, so that a stall does not leap the world.
    double MaxDeltaTime = 0.25;
    /// Wait for each drawn frame to be drawn before its drawing time is taken. A window with a
    /// display waits as it presents; one with none (the offscreen video driver) does not, and a
    /// software rasteriser then draws the frame while the next one runs, so the drawing time
    /// leaves out the drawing and unfinished frames pile up in memory.
    bool FinishEachFrame = false;
};

/// The frame loop: events, time, main-thread completions, update, late update, destruction,
/// drawing, and freeing between frames.
///
/// An exception that leaves a phase is reported through Diagnostics at the end of the frame,
/// and the next frame runs.
class Application {
public:
    /// Opens the devices. Throws GraphicsUnavailable when drawing was asked for and no usable
    /// context exists; RunMain turns that into one line and a non-zero exit.
    static void Start(const ApplicationOptions& options);
    /// Start, `setup`, the loop until Quit, then Stop; returns the process exit code. Errors
    /// at start-up print one line to standard error and give 1.
    static int RunMain(const ApplicationOptions& options, const std::function<void()>& setup);
    /// One frame.
    static void Step();
    /// Frames until Quit (or the window is closed).
    static void Run();
    /// Asks the loop to end after this frame; raises Quitting once.
    static void Quit();
    static bool IsQuitting() noexcept;
    /// Raises Quitting if not yet raised, saves preferences, closes the devices.
    static void Stop();
    static bool IsRunning() noexcept;

    static Window& GetWindow();
    static void SetRenderer(FrameRenderer* renderer);
    static FrameRenderer* Renderer() noexcept;
    static bool DrawingSkipped() noexcept;
    static void SetDrawingSkipped(bool skipped);
    static std::optional<double> FixedStep() noexcept;
    static void SetFixedStep(std::optional<double> step);
    /// The least time on the clock, in seconds, from the end of one drawn frame to the next one
    /// drawn; the frames between run every phase but drawing. 0 (the default) draws every frame.
    /// While a cover that changes slowly is shown (a loading screen), the frames' work is not
    /// held back by drawing each of them, which a software renderer makes dear. A captured frame
    /// is drawn whatever the interval. The first frame after an interval is set back to 0 is
    /// prepared in place of drawn (`FrameRenderer::PrepareFrame`).
    static void SetDrawInterval(double seconds);
    /// Has the coming drawing (this frame's, when asked in its logic) prepared in place of drawn,
    /// the last picture kept: for a cover that hides the screen while what it uncovers is switched
    /// on (a change of area), so that the first frame drawn after has nothing new to make.
    static void PrepareNextFrame();
    /// While set, the picture shown is a cover over the whole screen (a change of area's closed
    /// iris, under which the entered area loads and switches on): a frame in which something new
    /// is switched on is prepared in place of drawn (`FrameRenderer::PrepareFrame`), the cover's
    /// last picture kept, and the others are drawn as usual.
    static void SetCovered(bool covered);
    static bool Covered() noexcept;
    static double DrawInterval() noexcept;

    /// Whether frames keep running while the window has no focus (true by default); when
    /// false, Run only reads events until the focus comes back.
    static void SetRunInBackground(bool run);
    static bool RunInBackground() noexcept;

    static bool IsFocused() noexcept;
    static bool IsPaused() noexcept;
    /// Whether Run only reads events and sleeps instead of running frames: while paused (the
    /// window minimised or hidden, or the platform sent the application to the background),
    /// and while the window has no focus unless frames run in the background.
    static bool IsAsleep() noexcept;
    /// Platform notifications, also raised by tests and the driver to simulate them.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);

    /// Raised every frame after the components' Update, and after their LateUpdate.
    static Event<>& Updated();
    static Event<>& LateUpdated();
    /// Raised before drawing, with the frame's time settled; for systems stepped once per frame.
    static Event<>& BeforeRender();
    static Event<bool>& PauseChanged();
    static Event<bool>& FocusChanged();
    static Event<>& Quitting();

    /// Milliseconds spent in the logic (everything but drawing) and drawing of the last frame.
    static double LastLogicMs() noexcept;
    static double LastDrawMs() noexcept;
    /// Draws the next frame even when drawing is skipped, and keeps its pixels.
    static void CaptureNextFrame();
    /// The pixels of the last captured frame, handed over: the application keeps no copy, so a
    /// frame's pixels (megabytes of them) live only as long as the caller holds them. Empty when
    /// nothing could be drawn, or when they were taken already.
    static FramePixels TakeCapture() noexcept;
    /// The renderer reports what its last frame cost, for statistics.
    static void SetDrawStats(int64_t drawCalls, int64_t triangles);
    static int64_t LastDrawCalls() noexcept;
    static int64_t LastTriangles() noexcept;
    /// Exceptions reported at the frame boundaries so far.
    static int64_t ReportedErrors() noexcept;
};

} // namespace Engine
