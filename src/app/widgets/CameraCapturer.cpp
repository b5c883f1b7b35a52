/*
 * Copies screen or target pixels after a camera has drawn. While enabled it listens to the camera
 * on its own object; a request only sets a flag, which the next finished render consumes.
 */
#include "app/widgets/CameraCapturer.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Client::UiExtensions {

// Defaults to the whole screen as sized now. A rectangle set earlier is overwritten, and later
// resizes are not followed.
void CameraCapturer::Awake() {
    _captureRect = Engine::Rect(0, 0, static_cast<float>(Engine::Screen::Width()),
                                static_cast<float>(Engine::Screen::Height()));
}

void CameraCapturer::OnEnable() {
    if (auto* camera = GetComponent<Engine::Camera>())
        _rendered = camera->PostRender.Add(this, [this](Engine::Camera& drawn) { CaptureNow(drawn); });
}

void CameraCapturer::OnDisable() {
    if (auto* camera = GetComponent<Engine::Camera>(); camera && _rendered)
        camera->PostRender.Remove(_rendered);
    _rendered = {};
}

void CameraCapturer::CaptureNow(Engine::Camera& camera) {
    if (!_capture)
        return;
    // Cleared before the listeners run, so one of them can ask for the next render.
    _capture = false;
    const int width = static_cast<int>(_captureRect.width), height = static_cast<int>(_captureRect.height);
    const int x = static_cast<int>(_captureRect.x), y = static_cast<int>(_captureRect.y);
    auto texture = Engine::New<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
    const auto& target = camera.TargetTexture();
    std::vector<uint8_t> rgba = target ? Engine::RenderTarget::ReadPixels(target, x, y, width, height)
                                       : Engine::RenderTarget::ReadActivePixels(x, y, width, height);
    // Four bytes per pixel are expected; on any other size no pixels are set, yet the texture is
    // still raised.
    if (rgba.size() == static_cast<size_t>(width) * height * 4) {
        std::vector<Engine::Color32> pixels(static_cast<size_t>(width) * height);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], 255};
        texture->SetPixels32(pixels);
    }
    texture->Apply(false);
    OnCaptured.Raise(texture);
}

} // namespace Client::UiExtensions
