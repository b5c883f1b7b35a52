#include "engine/render/FrameDrawer.h"

#include "engine/core/FrameParts.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewRenderer.h"
#include "engine/scene/Time.h"

#include <utility>

namespace Engine {

namespace {
/// Runs `run`, timed as the part `name` of a drawn frame; a frame prepared is timed whole as a
/// part of its own, so its cameras are not counted again under their names.
template <class F>
void TimedWhenDrawn(std::string_view name, F&& run) {
    if (GraphicsDevice::IsPreparing())
        run();
    else
        FrameParts::Time(name, std::forward<F>(run));
}
} // namespace

FrameDrawer& FrameDrawer::Instance() {
    static FrameDrawer drawer;
    return drawer;
}

void FrameDrawer::Install() {
    auto& drawer = Instance();
    Application::SetRenderer(&drawer);
    if (Application::IsRunning() && Application::GetWindow().HasGraphics())
        drawer.InitializeDevice();
}

void FrameDrawer::InitializeDevice() {
    if (_initialized)
        return;
    GraphicsDevice::Initialize();
    _initialized = true;
}

void FrameDrawer::RenderFrame(int width, int height) {
    GraphicsDevice::ForgetClears();
    auto recorded = std::exchange(_recorded, nullptr);
    if (recorded)
        GraphicsDevice::RecordCalls(true);
    DrawCameras(width, height);
    if (recorded) {
        GraphicsDevice::RecordCalls(false);
        recorded(GraphicsDevice::TakeRecordedCalls());
    }
    // The counts run on between frames, so the frame's figures also hold what code drew since
    // the last one outside the cameras' turn (a transition's picture of the screen, a page
    // captured to be turned): that is drawing the frame waited for.
    _last = GraphicsDevice::Statistics();
    GraphicsDevice::ResetStatistics();
    Application::SetDrawStats(_last.drawCalls, _last.triangles);
    RenderTexture::DropUnusedTemporaries(UnusedTemporaryFrames);
}

void FrameDrawer::FinishFrame() { GraphicsDevice::Finish(); }

bool FrameDrawer::PrepareFrame(int width, int height, bool always) {
    if (!always && Renderer::EnabledCount() == _enabledSeen &&
        Renderer::WarmUpsEnabledCount() == _warmUpsSeen && !_prepareAgain)
        return false;
    _prepareAgain = false;
    _warmUpsSeen = Renderer::WarmUpsEnabledCount();
    // What the frame drew is not counted: the counts stay those of the drawing they follow.
    DrawStatistics counted = GraphicsDevice::Statistics();
    GraphicsDevice::SetPreparing(true);
    // Once straight into the window where the cameras can go, once composed: the rasteriser's
    // code for a program is made for the kind of target it draws into.
    try {
        _preparingStraight = true;
        DrawCameras(width, height);
        _preparingStraight = false;
        _preparingComposed = true;
        DrawCameras(width, height);
        Preparing.Raise(width, height);
    } catch (...) {
        _preparingStraight = _preparingComposed = false;
        GraphicsDevice::SetPreparing(false);
        throw;
    }
    _preparingComposed = false;
    GraphicsDevice::SetPreparing(false);
    GraphicsDevice::ResetStatistics();
    GraphicsDevice::CountFrom(counted);
    ++_prepared;
    return true;
}

void FrameDrawer::RenderCameras() const {
    const bool mayLeaveOut = Covered && !GraphicsDevice::IsPreparing();
    for (Camera* camera : Camera::AllCameras()) {
        if (mayLeaveOut && Covered(*camera))
            continue;
        // Each camera's time under its object's name (made in storage kept from frame to frame).
        static std::string part;
        part.assign("Camera ").append(camera->Name());
        TimedWhenDrawn(part, [camera] { camera->Render(); });
    }
}

void FrameDrawer::DrawCameras(int width, int height) {
    InitializeDevice();
    _enabledSeen = Renderer::EnabledCount();
    RenderTarget::SetScreen(0, width, height);
    ViewRenderer::SetTime(float(Time::TimeSinceStart()));
    // Cameras draw in depth order; one without a target draws on the screen.
    auto previous = RenderTexture::Active();
    RenderTexture::SetActive(nullptr);
    TimedWhenDrawn("BeforeCameras", [&] { BeforeCameras.Raise(width, height); });
    RenderCameras();
    TimedWhenDrawn("AfterCameras", [&] { AfterCameras.Raise(width, height); });
    RenderTexture::SetActive(previous);
}

} // namespace Engine
