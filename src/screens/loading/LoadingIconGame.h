#pragma once

#include "framework/flow/Coroutine.h"
#include "framework/scene/LoadingIcon.h"

#include "engine/core/Color.h"

#include <vector>

namespace Engine::UI {
class Image;
}

namespace Client::Screens::LoadingScreen {

/// The icon in the world: it shows only once a load has lasted half a second, and fades in and
/// out, so short loads never flash.
class LoadingIconGame : public Tech::Vexel::ILoadingIcon {
public:
    static constexpr float FadeTimeMs = 250;
    static constexpr int FadeDelayMs = 500;

    Tech::Vexel::Assets::AssetKey MouldKey() const override;
    void Initialize(Engine::SceneObject& instance) override;
    void SetProgress(float, bool) override {}
    void RefreshVisibility() override;
    void RefreshLocalisation() override {}
    void Disable() override;
    void Delete() override;

    void SetAlpha(float value);
    float Alpha() const noexcept { return _alpha; }
    Engine::SceneObject* SceneNode() const { return _sceneNode.Get(); }

private:
    Tech::Flow::Routine FadeInOut(bool fadeIn);

    Engine::Weak<Engine::SceneObject> _sceneNode;
    std::vector<Engine::Weak<Engine::UI::Image>> _images;
    std::vector<Engine::Color> _fadedOffColors;
    std::vector<Engine::Color> _fadedOnColors;
    bool _isVisible = false;
    Engine::Ref<Tech::Flow::Coroutine> _fadeCoro;
    float _alpha = 0;
};

} // namespace Client::Screens::LoadingScreen
