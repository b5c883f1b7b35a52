/*
 * Fades a loading icon in and out by changing the alpha of its images. Initialize has to come
 * first, since it records the images' own colours before making them transparent.
 * RefreshVisibility then compares the shared visible flag with the state it last acted on and
 * starts a FadeInOut when they differ; that routine waits, steps the alpha each frame and calls
 * RefreshVisibility again at its end.
 */
#include "screens/loading/LoadingIconGame.h"

#include "assets/Screens.h"

#include "framework/scene/GameCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Client::Screens::LoadingScreen {

Tech::Vexel::Assets::AssetKey LoadingIconGame::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::LoadingIconGame::LoadingIconGame);
}

void LoadingIconGame::Initialize(Engine::SceneObject& instance) {
    _sceneNode = Engine::Weak<Engine::SceneObject>(&instance);
    if (Tech::Vexel::GameCanvas::IsInitialized())
        Tech::Vexel::GameCanvas::ParentToCanvas(instance.GetTransform(), false, false);
    // The three lists are filled together and share one index, so they must be cleared together
    // too.
    _images.clear();
    _fadedOnColors.clear();
    _fadedOffColors.clear();
    for (auto* image : instance.GetComponentsInChildren<Engine::UI::Image>(true)) {
        _images.emplace_back(image);
        Engine::Color on = image->GetColor();
        Engine::Color off = on;
        off.a = 0;
        _fadedOnColors.push_back(on);
        _fadedOffColors.push_back(off);
    }
    SetAlpha(0);
    instance.SetActive(false);
}

// Blends towards each image's own alpha, not towards 1: an image designed at 0.8 gets 0.4 when the
// value is 0.5.
void LoadingIconGame::SetAlpha(float value) {
    _alpha = std::clamp(value, 0.0f, 1.0f);
    for (size_t i = 0; i < _images.size(); ++i) {
        auto* image = _images[i].Get();
        if (image == nullptr)
            continue;
        const Engine::Color& off = _fadedOffColors[i];
        const Engine::Color& on = _fadedOnColors[i];
        image->SetColor(Engine::Color(off.r + (on.r - off.r) * _alpha, off.g + (on.g - off.g) * _alpha,
                                      off.b + (on.b - off.b) * _alpha, off.a + (on.a - off.a) * _alpha));
    }
}

void LoadingIconGame::RefreshVisibility() {
    auto* node = _sceneNode.Get();
    const bool visible = Tech::Vexel::LoadingIcon::CurrentlyVisible();
    if (visible != _isVisible) {
        // The old fade is stopped first, or two would pull at _alpha at once. _alpha stays where
        // it was, and the new fade goes on from there.
        if (_fadeCoro && !_fadeCoro->IsDeleted())
            _fadeCoro->Delete();
        Engine::Weak<LoadingIconGame> self(this);
        _fadeCoro = Engine::New<Tech::Flow::Coroutine>(
            [self, visible] { return self.operator->()->FadeInOut(visible); }, std::string(), true);
        _isVisible = visible;
        if (visible && node)
            node->SetActive(true);
    } else if (_isVisible && node) {
        node->SetActive(true);
    }
}

Tech::Flow::Routine LoadingIconGame::FadeInOut(bool fadeIn) {
    co_yield FadeDelayMs;
    auto* node = _sceneNode.Get();
    if (fadeIn && node)
        node->SetActive(true);
    // Only the part still to go is timed: fading in from 0.25 takes three quarters of FadeTimeMs,
    // so a reversed fade keeps the same speed.
    const float distance = fadeIn ? 1 - _alpha : _alpha;
    float remaining = distance * FadeTimeMs;
    const float step = 1.0f / FadeTimeMs;
    while (remaining > 0) {
        const float frame = Tech::Flow::Transient::DeltaTimeMS;
        remaining -= frame;
        SetAlpha(_alpha + (fadeIn ? step : -step) * frame);
        co_yield nullptr;
    }
    // The last frame rarely lands exactly on the end, so the final value is set outright.
    SetAlpha(fadeIn ? 1.0f : 0.0f);
    if (!fadeIn && (node = _sceneNode.Get()) != nullptr)
        node->SetActive(false);
    // Catches a change of the flag that came during the fade without a call to RefreshVisibility.
    RefreshVisibility();
}

void LoadingIconGame::Disable() {
    if (_fadeCoro && !_fadeCoro->IsDeleted())
        _fadeCoro->Delete();
    if (auto* node = _sceneNode.Get())
        node->SetActive(false);
}

void LoadingIconGame::Delete() {
    // The fade is stopped before the node is destroyed, so it does not go on working on an icon
    // that is being removed.
    Disable();
    if (auto* node = _sceneNode.Get())
        Engine::SceneObject::Destroy(*node);
}

} // namespace Client::Screens::LoadingScreen
