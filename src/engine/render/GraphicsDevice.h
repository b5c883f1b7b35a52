#pragma once

#include "engine/render/Color32.h"
#include "engine/render/RenderState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// What drawing cost since the counters were last reset; the figures `--stats` reports.
struct DrawStatistics {
    int64_t drawCalls = 0;
    int64_t triangles = 0;
    int64_t vertices = 0;
    /// Shader passes bound; a changed material costs one even when the program is shared.
    int64_t setPassCalls = 0;
    /// Objects drawn through instancing or merged buffers rather than a call of their own.
    int64_t batchedObjects = 0;
};

/// What the device has made and sent since the process started: the work of the first drawing of
/// something new. A frame prepared under a loading screen does it, so that the first frames
/// shown after it do none; the driver's figures count it in those frames.
struct DeviceWork {
    /// Programs compiled and linked.
    int64_t programsLinked = 0;
    /// Pictures sent whole, and bands of rows sent into a picture already there (glyph pages).
    int64_t picturesSent = 0;
    /// Render textures made (a colour texture and its framebuffer, with depth when asked for).
    int64_t targetsMade = 0;
    /// Vertex and index buffers made.
    int64_t buffersMade = 0;
    /// Programs drawn for the first time with a state (blending, depth, stencil, culling, colour
    /// mask) into the window or into a texture: a software rasteriser makes its code for each such
    /// kind of draw when it first comes, which can take longer than a frame.
    int64_t statesFirstDrawn = 0;

    /// What was made and sent since an earlier reading.
    DeviceWork Since(const DeviceWork& earlier) const {
        return {programsLinked - earlier.programsLinked, picturesSent - earlier.picturesSent,
                targetsMade - earlier.targetsMade, buffersMade - earlier.buffersMade,
                statesFirstDrawn - earlier.statesFirstDrawn};
    }
    /// Adds what `more` made (a sum over frames).
    DeviceWork& operator+=(const DeviceWork& more) {
        programsLinked += more.programsLinked;
        picturesSent += more.picturesSent;
        targetsMade += more.targetsMade;
        buffersMade += more.buffersMade;
        statesFirstDrawn += more.statesFirstDrawn;
        return *this;
    }
    bool operator==(const DeviceWork&) const = default;
};

/// One call of a recorded list (see `GraphicsDevice::RecordCalls`): where it drew, with what
/// and how much, to find the passes of a frame that fill more of the screen than they show.
struct RecordedCall {
    enum class Kind : uint8_t { Clear, Discard, Draw, Copy };
    Kind kind = Kind::Draw;
    /// The framebuffer drawn into (0: the window's) and the viewport.
    uint32_t framebuffer = 0;
    int viewport[4] = {0, 0, 0, 0};
    /// The program in use and the state it drew with (draws only).
    std::string program;
    RenderState state;
    int64_t triangles = 0;
    int instances = 1;
    /// What the drawer said of the call: the material or object, the share of the viewport its
    /// geometry covers (negative when not said) and the size of its main picture (0 when none).
    std::string what;
    float coverage = -1;
    int textureWidth = 0, textureHeight = 0;
    /// What a clear cleared.
    bool color = false, depth = false, stencil = false;

    /// One line: the kind, the target and viewport, then what the kind has.
    std::string Describe() const;
};

/// The one OpenGL ES 3.0 device. The platform layer makes a context current and calls
/// Initialize; until then (and after Shutdown) every drawing call is skipped, which is the
/// device's null form: the loop can run on a fixed step with drawing switched off.
class GraphicsDevice {
public:
    /// Loads the entry points of the current context and checks that it offers OpenGL ES 3.0
    /// or better. Throws Error with one line that says what is missing.
    static void Initialize();
    /// The context is going away: later frees of GPU objects release nothing.
    static void Shutdown();
    static bool IsAvailable();
    /// Binds a framebuffer for drawing and reading (0: the window's) and remembers it, so that
    /// what needs to know which one is bound, or binds another for a moment, asks the device and
    /// not GL. Every binding of a whole framebuffer goes through here.
    static void BindFramebuffer(uint32_t framebuffer);
    static uint32_t BoundFramebuffer();

    /// "OpenGL ES 3.2 Mesa ... (llvmpipe ...)"; empty without a device.
    static std::string Description();
    static int MaxSamples();

    static void ApplyState(const RenderState& state);
    /// Sets the viewport and a matching scissor; the scissor keeps clears inside viewports.
    static void SetViewport(int x, int y, int width, int height);
    /// Keeps clears and draws inside a block of the viewport set last (in the framebuffer's
    /// pixels) until the next viewport is set. Clears under it leave nothing known cleared.
    static void LimitScissor(int x, int y, int width, int height);
    /// While set, drawing goes on as usual but touches one pixel of each viewport: programs
    /// are compiled and linked, the rasteriser's code for each state is made and textures and
    /// buffers are sent, at next to no cost in pixels. The frame drawn so is not meant to be
    /// shown.
    static void SetPreparing(bool preparing);
    /// Puts back counts taken earlier (a prepared frame's own drawing is not counted).
    static void CountFrom(const DrawStatistics& counts);
    static bool IsPreparing();
    /// Clears the viewport of the framebuffer bound for drawing. Depth and stencil that earlier
    /// clears of the same framebuffer left as asked over the whole viewport, with nothing drawn
    /// into them since, are not cleared again: two cameras over one window (the background's
    /// clear of the whole window, then a camera's of its own viewport) clear them once, and a
    /// software rasteriser draws a clear of less than the whole framebuffer as a rectangle.
    static void Clear(bool color, bool depth, bool stencil, const Color& clearColor = Color::Black(),
                      float clearDepth = 1);
    /// Forgets what earlier clears left: the window's depth and stencil are undefined once its
    /// picture is shown. Called as each frame begins.
    static void ForgetClears();
    /// A framebuffer whose depth and stencil are made only for a drawing that needs them (a
    /// `RenderTexture`'s): `make` attaches them, with the framebuffer bound, when a draw there is
    /// first asked to test or write depth or stencil, and is then forgotten. None forgets the
    /// framebuffer.
    static void NoteDepthless(uint32_t framebuffer, std::function<void()> make);
    /// Clears the bound framebuffer's depth to 1 and its stencil to 0 over the whole of it,
    /// `width` by `height`, whatever the viewport and the scissor, which stay as they were.
    static void ClearDepthAndStencilWhole(int width, int height);
    /// Notes whether every pixel of a framebuffer is known to be transparent: true after a clear
    /// of its whole colour to transparent, false when it is deleted (its name may be given to a
    /// new one). Drawing into it, clearing it to a colour or copying into it forgets it.
    static void NoteEmpty(uint32_t framebuffer, bool empty);
    /// Whether a framebuffer is known to be empty (see `NoteEmpty`): a picture of it drawn
    /// blended shows nothing.
    static bool IsKnownEmpty(uint32_t framebuffer);
    /// Tells the device that the colour of the whole framebuffer bound for drawing is about to be
    /// drawn over, pixel for pixel, in place of clearing it: a software rasteriser then fills
    /// nothing, and a tiling one loads nothing.
    static void DiscardColor();
    /// Waits until everything sent so far is drawn.
    static void Finish();
    /// How often the drawing sent was handed to a software rasteriser as a frame was sent, since
    /// the process started (see docs/architecture.md, "Drawing"); always 0 for any other.
    static int64_t HandOvers();

    /// Draws bound vertex arrays and counts the call.
    static void DrawIndexed(PrimitiveType type, int indexCount, bool wideIndices, size_t byteOffset,
                            int instances = 1);
    static void DrawArrays(PrimitiveType type, int first, int vertexCount, int instances = 1);
    /// Copies a width x height block of the colour of `readFramebuffer`, from its corner, to
    /// (x, y) of the framebuffer bound for drawing, inside the scissor, and counts it as a call.
    /// The same pixels as a textured quad drawn without blending at one texel a pixel, but a
    /// software rasteriser copies them without running a shader for each.
    static void CopyColor(uint32_t readFramebuffer, int x, int y, int width, int height);
    /// The same for the block at (x, y) of `readFramebuffer`, copied to the same place.
    static void CopyColorInPlace(uint32_t readFramebuffer, int x, int y, int width, int height);
    /// Whether the depth of the whole viewport of the framebuffer bound for drawing is known to
    /// hold the value an earlier clear left (`depth`, then set to it), nothing having written it
    /// since; and the same for its stencil, cleared to 0 (`stencil`). See `Clear`.
    static void KnownCleared(bool& depth, float& depthValue, bool& stencil);
    /// Whether the framebuffer bound for drawing holds more than one sample a pixel.
    static bool DrawsMultisampled();

    /// While on, every clear, discard, draw and copy is kept in a list with its target, program,
    /// state and size; turning it on starts a new list. For finding what a frame draws.
    static void RecordCalls(bool on);
    static bool IsRecordingCalls();
    /// The calls kept since recording began, leaving the list empty.
    static std::vector<RecordedCall> TakeRecordedCalls();
    /// The program made current: what the draws that follow are counted against (see
    /// `DeviceWork::statesFirstDrawn`), and its name for the recorded calls.
    static void NoteProgram(uint32_t program, const std::string& name);
    /// A program was deleted: its name may be given to a new one, whose draws are new.
    static void ForgetProgram(uint32_t program);
    /// What the next draw is, said by its drawer while recording (see `RecordedCall`).
    static void NoteNextDraw(std::string what, float coverage, int textureWidth = 0, int textureHeight = 0);

    static const DrawStatistics& Statistics();
    /// Counts that only grow; a frame's work is the difference of two readings.
    static const DeviceWork& Work();
    static void CountProgramLinked();
    static void CountPictureSent();
    static void CountTargetMade();
    static void CountBufferMade();
    static void ResetStatistics();
    static void CountBatched(int64_t objects);
    static void CountSetPass();

    /// Raises Error naming `what` when GL reports an error; for tests and loaders.
    static void CheckErrors(const char* what);
};

} // namespace Engine
