#pragma once

#include "engine/core/Event.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Client::UiExtensions {

/// On request, copies a rectangle of what its camera has just drawn into a new texture, which
/// the listeners then own. Requests made before one render give one texture.
class CameraCapturer : public Engine::Cloneable<CameraCapturer, Engine::Component> {
public:
    Engine::Event<const Engine::Ref<Engine::Texture2D>&> OnCaptured;

    void Capture() { _capture = true; }
    void SetCaptureRect(Engine::Rect rect) { _captureRect = rect; }
    Engine::Rect CaptureRect() const noexcept { return _captureRect; }
    /// What the render's end does: the capture, when one is asked for.
    void CaptureNow(Engine::Camera& camera);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _capture = false;
    Engine::Rect _captureRect;
    Engine::Subscription _rendered{};
};

} // namespace Client::UiExtensions
