#include "engine/render/GraphicsDevice.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <utility>

namespace Engine {

namespace {

/// A program, the state it drew with and whether into the window or a texture: what a software
/// rasteriser makes its code for. The stencil's reference value is left out: it is a value the
/// code reads, not a part of it.
using DrawnKind = std::array<uint64_t, 3>;

DrawnKind KindOf(uint32_t program, const RenderState& s, uint32_t framebuffer) {
    const StencilState& t = s.stencil;
    uint64_t fixed = uint64_t(s.blend) | uint64_t(s.depthWrite) << 4 | uint64_t(s.depthTest) << 5 |
                     uint64_t(s.cull) << 8 | uint64_t(s.colorMask) << 10 | uint64_t(t.enabled) << 14 |
                     uint64_t(t.readMask) << 15 | uint64_t(t.writeMask) << 23 | uint64_t(t.compare) << 31 |
                     uint64_t(t.pass) << 34 | uint64_t(t.fail) << 37 | uint64_t(t.depthFail) << 40 |
                     uint64_t(framebuffer != 0) << 43;
    uint32_t factor = 0, units = 0;
    std::memcpy(&factor, &s.offsetFactor, sizeof factor);
    std::memcpy(&units, &s.offsetUnits, sizeof units);
    return {uint64_t(program), fixed, uint64_t(factor) << 32 | units};
}

struct DeviceState {
    bool available = false;
    bool stateKnown = false;
    RenderState current;
    int viewport[4] = {-1, -1, -1, -1};
    bool scissorLimited = false; ///< by `LimitScissor`, until the next viewport
    int scissor[4] = {0, 0, 0, 0};
    /// Framebuffers bound without the depth and stencil they are made with, each with what makes
    /// them (see `NoteDepthless`).
    std::vector<std::pair<uint32_t, std::function<void()>>> depthless;
    bool preparing = false;
    DrawStatistics stats;
    DeviceWork work;
    int maxSamples = 0;
    /// What BindFramebuffer bound last: the framebuffer drawn into and read from.
    uint32_t framebuffer = 0;
    bool recording = false;
    std::vector<RecordedCall> calls;
    /// The program in use, and its name while recording.
    uint32_t programHandle = 0;
    std::string program;
    /// Each program, state and kind of target drawn with so far (see `DeviceWork`).
    std::set<DrawnKind> drawnKinds;
    /// What the drawer said of the next draw, taken by it.
    RecordedCall next;
    /// The depth and stencil that clears of `framebuffer` left over `rect` (x, y, width,
    /// height), as long as nothing has drawn into them since.
    struct {
        uint32_t framebuffer = 0;
        int rect[4] = {0, 0, 0, 0};
        bool depth = false, stencil = false;
        float depthValue = 1;
    } cleared;
    /// Framebuffers cleared whole to transparent and not drawn into since.
    std::vector<uint32_t> empty;
    /// Whether the rasteriser is the software one, the draws sent since it was last handed them
    /// and how often it was (see `HandOver`).
    bool software = false;
    int sentSinceHandOver = 0;
    int64_t handOvers = 0;
};

DeviceState& Device() {
    static DeviceState state;
    return state;
}

GLenum Compare(CompareFunction f) {
    switch (f) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum Op(StencilOp op) {
    switch (op) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::Zero: return GL_ZERO;
    case StencilOp::Replace: return GL_REPLACE;
    case StencilOp::IncrementSaturate: return GL_INCR;
    case StencilOp::DecrementSaturate: return GL_DECR;
    case StencilOp::Invert: return GL_INVERT;
    }
    return GL_KEEP;
}

GLenum Primitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Triangles: return GL_TRIANGLES;
    case PrimitiveType::Lines: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case PrimitiveType::Points: return GL_POINTS;
    }
    return GL_TRIANGLES;
}

/// A software rasteriser's threads start on the calls sent to them only when they are flushed,
/// at the present at the latest: until then they wait while this thread works out the frame's
/// draws and sends them, and that time is added to the frame's whole. Flushed after every eighth
/// draw (some half a millisecond of sending in the village's frames), they draw the first calls
/// while the later ones are sent; the pixels are the same. Counted in draws, not in time, the
/// flushes fall between the same calls in every run, however busy the machine. A tiling GPU
/// would store and load its tiles at each flush, so only the software rasteriser is flushed so.
void HandOver(DeviceState& d) {
    constexpr int Draws = 8;
    if (!d.software || ++d.sentSinceHandOver < Draws)
        return;
    glFlush();
    d.sentSinceHandOver = 0;
    ++d.handOvers;
}

/// Whether the viewport lies inside what the clears left (and the framebuffer is the same).
bool ViewportInCleared(const DeviceState& d) {
    const auto& c = d.cleared;
    return c.framebuffer == d.framebuffer && d.viewport[0] >= c.rect[0] && d.viewport[1] >= c.rect[1] &&
           d.viewport[0] + d.viewport[2] <= c.rect[0] + c.rect[2] &&
           d.viewport[1] + d.viewport[3] <= c.rect[1] + c.rect[3];
}

/// A draw with the state set may write depth or stencil: the clears no longer hold for them.
/// Counts the draw's kind when it is the first of it.
void NoteDrawn() {
    auto& d = Device();
    if (d.drawnKinds.insert(KindOf(d.programHandle, d.current, d.framebuffer)).second)
        ++d.work.statesFirstDrawn;
    std::erase(d.empty, d.framebuffer);
    if (!d.stateKnown || d.current.depthWrite)
        d.cleared.depth = false;
    if (!d.stateKnown || d.current.stencil.enabled)
        d.cleared.stencil = false;
}

/// Starts a recorded call of `kind` with the target and viewport it goes to; null when not recording.
RecordedCall* Record(RecordedCall::Kind kind) {
    auto& d = Device();
    if (!d.recording)
        return nullptr;
    RecordedCall& call = d.calls.emplace_back();
    call.kind = kind;
    call.framebuffer = d.framebuffer;
    for (int i = 0; i < 4; ++i)
        call.viewport[i] = d.viewport[i];
    return &call;
}

void RecordDraw(int64_t triangles, int instances) {
    auto& d = Device();
    RecordedCall* call = Record(RecordedCall::Kind::Draw);
    if (!call)
        return;
    call->program = d.program;
    call->state = d.current;
    call->triangles = triangles;
    call->instances = instances;
    call->what = std::move(d.next.what);
    call->coverage = d.next.coverage;
    call->textureWidth = d.next.textureWidth;
    call->textureHeight = d.next.textureHeight;
    d.next = {};
}

const char* BlendName(BlendMode mode) {
    switch (mode) {
    case BlendMode::Off: return "off";
    case BlendMode::Alpha: return "alpha";
    case BlendMode::Premultiplied: return "premultiplied";
    case BlendMode::Additive: return "additive";
    case BlendMode::Multiply: return "multiply";
    }
    return "?";
}

int64_t Triangles(PrimitiveType type, int count) { return type == PrimitiveType::Triangles ? count / 3 : 0; }

void ApplyBlend(BlendMode mode) {
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    switch (mode) {
    case BlendMode::Alpha:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    case BlendMode::Off: break;
    }
}

void ApplyStencil(const StencilState& s) {
    if (!s.enabled) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(Compare(s.compare), s.reference, s.readMask);
    glStencilMask(s.writeMask);
    glStencilOp(Op(s.fail), Op(s.depthFail), Op(s.pass));
}

} // namespace

void GraphicsDevice::Initialize() {
    auto& d = Device();
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version)
        throw Error("No usable OpenGL ES context: the driver gave no version");
    int glVersion = epoxy_gl_version();
    if (epoxy_is_desktop_gl() || glVersion < 30)
        throw Error(
            Format("OpenGL ES 3.0 is needed, the driver offers {0}", reinterpret_cast<const char*>(version)));
    glGetIntegerv(GL_MAX_SAMPLES, &d.maxSamples);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    d.software = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    d.framebuffer = uint32_t(bound);
    d.available = true;
    d.stateKnown = false;
    d.cleared = {};
    d.empty.clear();
    d.depthless.clear();
    d.drawnKinds.clear(); // a new context makes its code anew
    d.programHandle = 0;
    for (int& v : d.viewport)
        v = -1;
    glFrontFace(GL_CW); // left-handed world: clockwise as seen is the front
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GraphicsDevice::Shutdown() {
    Device().available = false;
    Device().stateKnown = false;
}

bool GraphicsDevice::IsAvailable() { return Device().available; }

void GraphicsDevice::BindFramebuffer(uint32_t framebuffer) {
    auto& d = Device();
    if (!d.available)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // A framebuffer left may be deleted and its name given to a new one.
    if (framebuffer != d.framebuffer)
        d.cleared.depth = d.cleared.stencil = false;
    d.framebuffer = framebuffer;
}

uint32_t GraphicsDevice::BoundFramebuffer() { return Device().framebuffer; }

std::string GraphicsDevice::Description() {
    if (!IsAvailable())
        return {};
    return Format("{0} ({1})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

int GraphicsDevice::MaxSamples() { return Device().maxSamples; }

void GraphicsDevice::ApplyState(const RenderState& s) {
    auto& d = Device();
    if (!d.available)
        return;
    // A draw that tests or writes depth or stencil in a framebuffer made without them has them
    // made first (an always-passing test that writes nothing is no test; see below).
    if (!d.depthless.empty() &&
        (s.depthTest != CompareFunction::Always || s.depthWrite || s.stencil.enabled)) {
        const auto it = std::find_if(d.depthless.begin(), d.depthless.end(),
                                     [&](const auto& entry) { return entry.first == d.framebuffer; });
        if (it != d.depthless.end()) {
            const auto make = std::move(it->second);
            d.depthless.erase(it);
            make();
        }
    }
    const RenderState& c = d.current;
    bool all = !d.stateKnown;
    if (all || s.blend != c.blend)
        ApplyBlend(s.blend);
    if (all || s.depthWrite != c.depthWrite)
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (all || s.depthTest != c.depthTest || s.depthWrite != c.depthWrite) {
        // An always-passing test that writes nothing is the same as no depth test, and cheaper.
        if (s.depthTest == CompareFunction::Always && !s.depthWrite)
            glDisable(GL_DEPTH_TEST);
        else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(Compare(s.depthTest));
        }
    }
    if (all || s.cull != c.cull) {
        if (s.cull == CullMode::Off)
            glDisable(GL_CULL_FACE);
        else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (all || s.colorMask != c.colorMask)
        glColorMask(s.colorMask & 1, (s.colorMask >> 1) & 1, (s.colorMask >> 2) & 1, (s.colorMask >> 3) & 1);
    if (all || s.offsetFactor != c.offsetFactor || s.offsetUnits != c.offsetUnits) {
        if (s.offsetFactor == 0 && s.offsetUnits == 0)
            glDisable(GL_POLYGON_OFFSET_FILL);
        else {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(s.offsetFactor, s.offsetUnits);
        }
    }
    if (all || !(s.stencil == c.stencil))
        ApplyStencil(s.stencil);
    d.current = s;
    d.stateKnown = true;
}

void GraphicsDevice::SetViewport(int x, int y, int width, int height) {
    auto& d = Device();
    if (!d.available)
        return;
    if (d.viewport[0] == x && d.viewport[1] == y && d.viewport[2] == width && d.viewport[3] == height &&
        !d.scissorLimited)
        return;
    glViewport(x, y, width, height);
    d.scissor[0] = x, d.scissor[1] = y;
    d.scissor[2] = d.preparing ? std::min(width, 1) : width;
    d.scissor[3] = d.preparing ? std::min(height, 1) : height;
    glScissor(d.scissor[0], d.scissor[1], d.scissor[2], d.scissor[3]);
    d.viewport[0] = x, d.viewport[1] = y, d.viewport[2] = width, d.viewport[3] = height;
    d.scissorLimited = false;
}

void GraphicsDevice::LimitScissor(int x, int y, int width, int height) {
    auto& d = Device();
    if (!d.available || d.preparing)
        return;
    d.scissor[0] = x, d.scissor[1] = y, d.scissor[2] = std::max(width, 0), d.scissor[3] = std::max(height, 0);
    glScissor(d.scissor[0], d.scissor[1], d.scissor[2], d.scissor[3]);
    d.scissorLimited = true;
}

void GraphicsDevice::SetPreparing(bool preparing) {
    auto& d = Device();
    d.preparing = preparing;
    d.cleared.depth = d.cleared.stencil = false;
    for (int& v : d.viewport)
        v = -1; // the next viewport sets the scissor again
}

bool GraphicsDevice::IsPreparing() { return Device().preparing; }

void GraphicsDevice::CountFrom(const DrawStatistics& counts) { Device().stats = counts; }

const DeviceWork& GraphicsDevice::Work() { return Device().work; }
void GraphicsDevice::CountProgramLinked() { ++Device().work.programsLinked; }
void GraphicsDevice::CountPictureSent() { ++Device().work.picturesSent; }
void GraphicsDevice::CountTargetMade() { ++Device().work.targetsMade; }
void GraphicsDevice::CountBufferMade() { ++Device().work.buffersMade; }

void GraphicsDevice::Clear(bool color, bool depth, bool stencil, const Color& c, float clearDepth) {
    auto& d = Device();
    if (!d.available)
        return;
    // A frame being prepared clears one pixel of the viewport (the scissor): it is not tracked.
    // Depth and stencil are left out together or not at all: the two share one buffer, which a
    // clear of one of them alone has to read as well as write.
    const bool inCleared = !d.preparing && !d.scissorLimited && ViewportInCleared(d);
    if (inCleared && (!depth || (d.cleared.depth && d.cleared.depthValue == clearDepth)) &&
        (!stencil || d.cleared.stencil))
        depth = stencil = false;
    if (!(color || depth || stencil))
        return;
    GLbitfield bits = 0;
    if (color) {
        std::erase(d.empty, d.framebuffer); // until told it was cleared to transparent
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(clearDepth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        glStencilMask(0xFF);
        glClearStencil(0);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    d.stateKnown = false; // the masks changed behind the cache
    if (d.preparing) {
        d.cleared.depth = d.cleared.stencil = false;
    } else if (d.scissorLimited) {
        // A block of the viewport cleared: a clear of this framebuffer known before may no longer
        // hold (the value differs) and none is known for this one.
        if ((depth || stencil) && d.cleared.framebuffer == d.framebuffer)
            d.cleared.depth = d.cleared.stencil = false;
    } else if (depth || stencil) {
        // What was cleared before and is left as it was holds inside this viewport too.
        auto& left = d.cleared;
        const bool keepDepth = inCleared && left.depth, keepStencil = inCleared && left.stencil;
        left.framebuffer = d.framebuffer;
        std::copy(std::begin(d.viewport), std::end(d.viewport), std::begin(left.rect));
        if (depth)
            left.depthValue = clearDepth;
        left.depth = depth || keepDepth;
        left.stencil = stencil || keepStencil;
    }
    if (RecordedCall* call = Record(RecordedCall::Kind::Clear)) {
        call->color = color, call->depth = depth, call->stencil = stencil;
    }
}

void GraphicsDevice::ForgetClears() {
    auto& d = Device();
    d.cleared.depth = d.cleared.stencil = false;
}

void GraphicsDevice::NoteDepthless(uint32_t framebuffer, std::function<void()> make) {
    auto& d = Device();
    std::erase_if(d.depthless, [&](const auto& entry) { return entry.first == framebuffer; });
    if (make && framebuffer != 0)
        d.depthless.emplace_back(framebuffer, std::move(make));
}

void GraphicsDevice::ClearDepthAndStencilWhole(int width, int height) {
    auto& d = Device();
    if (!d.available)
        return;
    glScissor(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glScissor(d.scissor[0], d.scissor[1], d.scissor[2], d.scissor[3]);
    d.stateKnown = false; // the masks changed behind the cache
    // Cleared whole, so inside the viewport as well (a frame being prepared tracks no clears).
    d.cleared.framebuffer = d.framebuffer;
    std::copy(std::begin(d.viewport), std::end(d.viewport), std::begin(d.cleared.rect));
    d.cleared.depth = d.cleared.stencil = !d.preparing;
    d.cleared.depthValue = 1;
    if (RecordedCall* call = Record(RecordedCall::Kind::Clear)) {
        call->color = false, call->depth = true, call->stencil = true;
    }
}

void GraphicsDevice::NoteEmpty(uint32_t framebuffer, bool empty) {
    auto& d = Device();
    std::erase(d.empty, framebuffer);
    // A prepared frame clears one pixel.
    if (empty && d.available && !d.preparing && framebuffer != 0)
        d.empty.push_back(framebuffer);
}

bool GraphicsDevice::IsKnownEmpty(uint32_t framebuffer) {
    const auto& d = Device();
    return framebuffer != 0 && std::find(d.empty.begin(), d.empty.end(), framebuffer) != d.empty.end();
}

void GraphicsDevice::DiscardColor() {
    auto& d = Device();
    if (!d.available)
        return;
    const GLenum color = d.framebuffer == 0 ? GL_COLOR : GL_COLOR_ATTACHMENT0;
    glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 1, &color);
    std::erase(d.empty, d.framebuffer);
    Record(RecordedCall::Kind::Discard);
}

int64_t GraphicsDevice::HandOvers() { return Device().handOvers; }

void GraphicsDevice::Finish() {
    if (Device().available)
        glFinish();
}

void GraphicsDevice::DrawIndexed(PrimitiveType type, int indexCount, bool wideIndices, size_t byteOffset,
                                 int instances) {
    auto& d = Device();
    if (!d.available || indexCount <= 0 || instances <= 0)
        return;
    GLenum indexType = wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const void* offset = reinterpret_cast<const void*>(byteOffset);
    if (instances == 1)
        glDrawElements(Primitive(type), indexCount, indexType, offset);
    else
        glDrawElementsInstanced(Primitive(type), indexCount, indexType, offset, instances);
    NoteDrawn();
    d.stats.drawCalls++;
    d.stats.triangles += Triangles(type, indexCount) * instances;
    d.stats.vertices += int64_t(indexCount) * instances;
    RecordDraw(Triangles(type, indexCount) * instances, instances);
    HandOver(d);
}

namespace {

/// Copies a block of `readFramebuffer`'s colour from (fromX, fromY) to (x, y) of the framebuffer
/// bound for drawing, and counts it as a call.
void CopyBlock(uint32_t readFramebuffer, int fromX, int fromY, int x, int y, int width, int height,
               bool inPlace) {
    auto& d = Device();
    if (!d.available || width <= 0 || height <= 0)
        return;
    std::erase(d.empty, d.framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glBlitFramebuffer(fromX, fromY, fromX + width, fromY + height, x, y, x + width, y + height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.framebuffer);
    d.stats.drawCalls++;
    if (RecordedCall* call = Record(RecordedCall::Kind::Copy)) {
        call->what =
            Format(inPlace ? "from framebuffer {0}, in place" : "from framebuffer {0}", readFramebuffer);
        call->coverage = float(width) * float(height) /
                         std::max(1.0f, float(call->viewport[2]) * float(call->viewport[3]));
    }
}

} // namespace

void GraphicsDevice::CopyColor(uint32_t readFramebuffer, int x, int y, int width, int height) {
    CopyBlock(readFramebuffer, 0, 0, x, y, width, height, false);
}

void GraphicsDevice::CopyColorInPlace(uint32_t readFramebuffer, int x, int y, int width, int height) {
    CopyBlock(readFramebuffer, x, y, x, y, width, height, true);
}

void GraphicsDevice::KnownCleared(bool& depth, float& depthValue, bool& stencil) {
    auto& d = Device();
    const bool inCleared = d.available && !d.preparing && ViewportInCleared(d);
    depth = inCleared && d.cleared.depth;
    stencil = inCleared && d.cleared.stencil;
    depthValue = d.cleared.depthValue;
}

bool GraphicsDevice::DrawsMultisampled() {
    if (!Device().available)
        return false;
    GLint buffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    return buffers > 0;
}

void GraphicsDevice::DrawArrays(PrimitiveType type, int first, int vertexCount, int instances) {
    auto& d = Device();
    if (!d.available || vertexCount <= 0 || instances <= 0)
        return;
    if (instances == 1)
        glDrawArrays(Primitive(type), first, vertexCount);
    else
        glDrawArraysInstanced(Primitive(type), first, vertexCount, instances);
    NoteDrawn();
    d.stats.drawCalls++;
    d.stats.triangles += Triangles(type, vertexCount) * instances;
    d.stats.vertices += int64_t(vertexCount) * instances;
    RecordDraw(Triangles(type, vertexCount) * instances, instances);
    HandOver(d);
}

void GraphicsDevice::RecordCalls(bool on) {
    auto& d = Device();
    d.recording = on;
    if (on)
        d.calls.clear();
    d.next = {};
}

bool GraphicsDevice::IsRecordingCalls() { return Device().recording; }

std::vector<RecordedCall> GraphicsDevice::TakeRecordedCalls() { return std::exchange(Device().calls, {}); }

void GraphicsDevice::ForgetProgram(uint32_t program) {
    auto& kinds = Device().drawnKinds;
    kinds.erase(kinds.lower_bound({program, 0, 0}), kinds.lower_bound({uint64_t(program) + 1, 0, 0}));
}

void GraphicsDevice::NoteProgram(uint32_t program, const std::string& name) {
    auto& d = Device();
    d.programHandle = program;
    if (d.recording)
        d.program = name;
}

void GraphicsDevice::NoteNextDraw(std::string what, float coverage, int textureWidth, int textureHeight) {
    auto& d = Device();
    if (!d.recording)
        return;
    d.next.what = std::move(what);
    d.next.coverage = coverage;
    d.next.textureWidth = textureWidth;
    d.next.textureHeight = textureHeight;
}

std::string RecordedCall::Describe() const {
    static const char* const kinds[] = {"clear", "discard", "draw", "copy"};
    std::string line = Format("{0} fb {1} viewport {2},{3} {4}x{5}", kinds[int(kind)], framebuffer,
                              viewport[0], viewport[1], viewport[2], viewport[3]);
    switch (kind) {
    case Kind::Clear:
        line += Format(" {0}{1}{2}", color ? "colour " : "", depth ? "depth " : "", stencil ? "stencil" : "");
        break;
    case Kind::Discard: line += " colour"; break;
    case Kind::Draw:
        line +=
            Format(" program {0} blend {1} depth {2}{3} triangles {4}", program.empty() ? "?" : program,
                   BlendName(state.blend), state.depthTest == CompareFunction::Always ? "always" : "tested",
                   state.depthWrite ? ", written" : "", triangles);
        if (instances > 1)
            line += Format(" in {0} copies", instances);
        break;
    case Kind::Copy: break;
    }
    if (!what.empty())
        line += " [" + what + "]";
    if (coverage >= 0)
        line += Format(" covers {0} %", int(coverage * 100 + 0.5f));
    if (textureWidth > 0)
        line += Format(" picture {0}x{1}", textureWidth, textureHeight);
    return line;
}

const DrawStatistics& GraphicsDevice::Statistics() { return Device().stats; }
void GraphicsDevice::ResetStatistics() { Device().stats = {}; }
void GraphicsDevice::CountBatched(int64_t objects) { Device().stats.batchedObjects += objects; }
void GraphicsDevice::CountSetPass() { Device().stats.setPassCalls++; }

void GraphicsDevice::CheckErrors(const char* what) {
    if (!IsAvailable())
        return;
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        throw Error(Format("GL error 0x{0} in {1}", std::to_string(error), what));
}

} // namespace Engine
