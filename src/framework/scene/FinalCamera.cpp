#include "framework/scene/FinalCamera.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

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

void FinalCamera::OnRenderImage(const Engine::Ref<Engine::RenderTexture>&,
                                const Engine::Ref<Engine::RenderTexture>& destination) {
    if (_recompose) {
        if (CanDrawStraight()) {
            // The world is already in the target; the canvas goes over it there.
            if (DrawUI)
                if (auto* canvasCamera = GameCanvas::CanvasCamera())
                    canvasCamera->Render();
            return;
        }
        // A step was added during the frame: the rest of it is composed as usual.
        std::exchange(_recompose, nullptr)();
    }
    PreRender.Raise();
    if (DrawUI)
        if (auto* canvasCamera = GameCanvas::CanvasCamera())
            canvasCamera->Render();
    PostRender.Raise();
    OverlayRender.Raise();
    // The screen is cleared only now, next to the copy: a software rasteriser sends a target's
    // drawing off whenever another target is bound, and clearing the screen first cut the
    // composed picture's drawing in two.
    auto previous = Engine::RenderTexture::Active();
    Engine::Graphics::ClearRenderTarget(destination, true, true, Engine::Color::White());
    Engine::RenderTexture::SetActive(previous);
    if (Render) {
        Render();
        return;
    }
    if (const auto& composed = GameCanvas::RenderTexture())
        Engine::Graphics::Blit(composed, destination, _screenMaterial);
}

void FinalCamera::OnDestroy() {
    if (Instance() == this)
        SetInstance(nullptr);
}

} // namespace Tech::Vexel
