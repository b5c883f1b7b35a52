#pragma once

#include "engine/core/Event.h"
#include "engine/render/Camera.h"

#include <functional>

namespace Tech::Vexel {

/// The final pass of the composed frame. It sits on the last camera of the rig and, once that
/// camera has drawn, draws the canvas camera into the composed texture, clears the screen and
/// copies the texture to it through the screen material (or runs a custom render in place of
/// the copy). Its camera sees nothing, so the pass is handed no picture of its own.
///
/// A frame in which nothing draws into the composed texture or reads it but the rig's own
/// cameras is drawn straight into the pass's target instead (see `CanDrawStraight`): the same
/// pixels, without a copy of the whole screen.
class FinalCamera : public Engine::Cloneable<FinalCamera, Engine::ImageEffect> {
public:
    static FinalCamera* Instance();
    static void SetInstance(FinalCamera* instance);

    Engine::Camera* GetCamera() const { return _camera.Get(); }
    void SetCamera(Engine::Camera* camera) { _camera = Engine::Weak<Engine::Camera>(camera); }
    /// The screen material; none copies the composed texture unchanged.
    void Initialize(Engine::Ref<Engine::Material> material) { _screenMaterial = std::move(material); }

    /// Raised first, before the canvas camera draws (the screen is cleared after the overlay
    /// step, just before the copy or the custom render).
    Engine::Event<> PreRender;
    /// Raised once the canvas camera has drawn into the composed texture, before the overlay
    /// step and the copy: the moment for screen-space extras over the whole frame.
    Engine::Event<> PostRender;
    /// Raised after PostRender, for what lies over everything else.
    Engine::Event<> OverlayRender;
    /// Replaces the copy to the screen while set.
    std::function<void()> Render;
    bool DrawUI = true;
    /// Whether the rig's platform camera (`GameCanvas::PlatformCamera`, the teacher's screens),
    /// which the pass draws under the canvas in every frame, is drawn over it instead. Being
    /// one of the rig's cameras, it goes straight into the window with them, where a step on
    /// PreRender or PostRender would keep every frame composed.
    bool PlatformOverCanvas = false;
    float MatrixWidth = 500;
    float MatrixHeight = 500;

    /// Whether no step of the pass draws into the composed texture or reads it itself: no
    /// custom render and nothing on PreRender, PostRender or OverlayRender.
    bool CanDrawStraight() const {
        return !Render && PreRender.Empty() && PostRender.Empty() && OverlayRender.Empty();
    }
    /// Set by the rig while its cameras draw straight into the pass's target; `recompose` puts
    /// them back on the composed texture with what they drew so far, for a step that needs it
    /// after all. Empty in a composed frame.
    void SetStraight(std::function<void()> recompose) { _recompose = std::move(recompose); }

    void OnRenderImage(const Engine::Ref<Engine::RenderTexture>& source,
                       const Engine::Ref<Engine::RenderTexture>& destination) override;

protected:
    void OnDestroy() override;

private:
    /// The platform camera and the canvas camera, in their order.
    void DrawCanvas();

    Engine::Weak<Engine::Camera> _camera;
    Engine::Ref<Engine::Material> _screenMaterial;
    std::function<void()> _recompose;
};

} // namespace Tech::Vexel
