#include "framework/scene/FinalCamera.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/StaticReset.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <utility>

namespace Tech::Vexel {

namespace {
Engine::Weak<FinalCamera>& TheInstance() {
    static Engine::Weak<FinalCamera> instance;
    static bool registered = [] {
        Engine::StaticReset::Register("FinalCamera", [] { TheInstance() = {}; });
        return true;
    }();
    (void)registered;
    return instance;
}
} // namespace

FinalCamera* FinalCamera::Instance() { return TheInstance().Get(); }
void FinalCamera::SetInstance(FinalCamera* instance) { TheInstance() = Engine::Weak<FinalCamera>(instance); }

void FinalCamera::DrawCanvas() {
    auto* platform = GameCanvas::PlatformCamera();
    if (platform && !PlatformOverCanvas)
        platform->Render();
    if (DrawUI)
        if (auto* canvasCamera = GameCanvas::CanvasCamera())
            canvasCamera->Render();
    if (platform && PlatformOverCanvas)
        platform->Render();
}

void FinalCamera::OnRenderImage(const Engine::Ref<Engine::RenderTexture>&,
                                const Engine::Ref<Engine::RenderTexture>& destination) {
    if (_recompose) {
        // A prepared frame's straight form leaves the steps to its composed form.
        if (CanDrawStraight() || Engine::FrameDrawer::Instance().PreparingStraight()) {
            // The world is already in the target; the canvas goes over it there.
            DrawCanvas();
            return;
        }
        // A step was added during the frame: the rest of it is composed as usual.
        std::exchange(_recompose, nullptr)();
    }
    PreRender.Raise();
    DrawCanvas();
    PostRender.Raise();
    OverlayRender.Raise();
    // The screen is cleared only now, next to the copy: a software rasteriser sends a target's
    // drawing off whenever another target is bound, and clearing the screen first cut the
    // composed picture's drawing in two. A copy that paints over every pixel leaves its colour
    // nothing to clear: it is discarded, and only depth and stencil are cleared.
    const auto& composed = GameCanvas::RenderTexture();
    const bool covered = !Render && composed &&
                         (!_screenMaterial || Engine::Graphics::PaintsOver(*_screenMaterial->GetShader()));
    auto previous = Engine::RenderTexture::Active();
    Engine::Graphics::ClearRenderTarget(destination, true, !covered, Engine::Color::White());
    if (covered)
        Engine::GraphicsDevice::DiscardColor();
    Engine::RenderTexture::SetActive(previous);
    if (Render) {
        Render();
        return;
    }
    if (composed)
        Engine::Graphics::Blit(composed, destination, _screenMaterial);
}

void FinalCamera::OnDestroy() {
    if (Instance() == this)
        SetInstance(nullptr);
}

} // namespace Tech::Vexel
