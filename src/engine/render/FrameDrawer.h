#pragma once

#include "engine/core/Event.h"
#include "engine/platform/Application.h"
#include "engine/render/GraphicsDevice.h"

#include <functional>
#include <vector>

namespace Engine {

class Camera;

/// What the frame loop draws with: every enabled camera in depth order into its target or
/// the window. Keeps the counts of the last frame for the statistics the driver writes: every
/// call of its cameras and of each pass they make (image effects, the final composition, the
/// canvas), and what was drawn since the frame before outside them (captures of the screen).
class FrameDrawer : public FrameRenderer {
public:
    /// Makes the one drawer the loop's renderer and, with a window that draws, readies the
    /// graphics device at once: drawing outside the frames (a capture, a page to turn) then
    /// works before the first frame is drawn and in runs that draw no frames. The window's
    /// context must be current.
    static void Install();
    static FrameDrawer& Instance();

    void RenderFrame(int width, int height) override;
    /// In a frame left undrawn, draws the cameras touching one pixel of each view, but only
    /// when renderers were switched on since the last frame drawn or prepared, or warm-ups since
    /// the last frame prepared (see `Renderer::DrawnOnlyWhilePreparing`): what a loading
    /// screen brings is then compiled and sent before the first frame that shows it. The
    /// cameras draw twice, straight into the window wherever they can (see `PreparingStraight`)
    /// and with nothing drawn straight into the window (see `MayDrawStraight`): a software
    /// rasteriser makes its code for each kind of target a program draws into, and the frames
    /// after a cover are composed while it shows (a panel over the world, a transition) and go
    /// straight into the window once it has gone. Then `Preparing` is raised. With `always`,
    /// prepares whatever was switched on. True when the frame was prepared.
    bool PrepareFrame(int width, int height, bool always = false) override;
    /// Raised with the screen's size in a prepared frame after its cameras, the device still
    /// preparing: a pass that a later frame draws outside the cameras (a transition's cover over
    /// the composed picture) draws here once, as it will then, so that its program and the
    /// rasteriser's code for it are made under the loading screen.
    Event<int, int> Preparing;
    /// Has the next frame left undrawn prepare even when no renderer was switched on since the
    /// last one: for a pass newly drawn at `Preparing`.
    void PrepareAgain() { _prepareAgain = true; }
    /// False while a prepared frame draws in its composed form: a frame that could go straight
    /// into the window is then composed as usual.
    bool MayDrawStraight() const { return !_preparingComposed; }
    /// True while a prepared frame draws its first form: the cameras go straight into the
    /// window wherever they could without the steps that keep a frame composed (a cover over
    /// the world, drawn in the composed form), since the frames after the cover go so.
    bool PreparingStraight() const { return _preparingStraight; }
    void FinishFrame() override;
    /// How many frames were prepared so (for tests and the statistics).
    int PreparedFrames() const { return _prepared; }

    const DrawStatistics& LastFrame() const { return _last; }
    /// Hands the calls of the next frame drawn (see `GraphicsDevice::RecordCalls`) to `done`,
    /// from the cameras' start to the end of the frame.
    void RecordNextFrame(std::function<void(std::vector<RecordedCall>)> done) { _recorded = std::move(done); }

    /// Asked of each camera as its turn comes in a drawn frame, once everything raised before the
    /// cameras has run: true leaves the camera out of the frame, for one whose whole picture is
    /// covered later in the frame. Not asked in a prepared frame, which readies what it draws.
    std::function<bool(const Camera&)> Covered;
    /// Draws every enabled camera in depth order but those `Covered` leaves out.
    void RenderCameras() const;

    /// Raised with the screen's size before the cameras draw (canvases lay out then) and after
    /// them (overlay canvases draw then).
    Event<int, int> BeforeCameras;
    Event<int, int> AfterCameras;

private:
    void DrawCameras(int width, int height);
    void InitializeDevice();

    /// Drawn frames a pooled render texture waits to be taken again before it is freed.
    static constexpr int UnusedTemporaryFrames = 120;

    DrawStatistics _last;
    std::function<void(std::vector<RecordedCall>)> _recorded;
    bool _initialized = false;
    uint64_t _enabledSeen = 0;
    /// Warm-ups are drawn only here, so only a prepared frame has seen them switched on.
    uint64_t _warmUpsSeen = 0;
    int _prepared = 0;
    bool _preparingStraight = false;
    bool _preparingComposed = false;
    bool _prepareAgain = false;
};

} // namespace Engine
