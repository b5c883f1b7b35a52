#pragma once

#include "framework/scene/LoadingIcon.h"

namespace Client::Screens::LoadingScreen {

/// A bare turning spinner, for the first-run panels' own waits and the teacher's screen.
class LoadingIconSimpleSpinner : public Tech::Vexel::ILoadingIcon {
public:
    Tech::Vexel::Assets::AssetKey MouldKey() const override;
    void Initialize(Engine::SceneObject& instance) override;
    /// `overlay` is shown while the spinner is, and a shared overlay stays for whoever else
    /// shows it. With `teacherPlatformHighlights` the spinner stands above that screen's dimming and takes
    /// the taps meant for what lies under it; otherwise it stands on the shared canvas.
    void Initialize(Engine::SceneObject& instance, Engine::SceneObject* teacherPlatformHighlights,
                    Engine::SceneObject* overlay);
    void SetProgress(float, bool) override {}
    void RefreshVisibility() override;
    void RefreshLocalisation() override {}
    void Disable() override;
    void Delete() override;

    Engine::SceneObject* SceneNode() const { return _sceneNode.Get(); }
    Engine::SceneObject* Overlay() const { return _overlay.Get(); }

private:
    void ShowOverlay(bool shown);

    Engine::Weak<Engine::SceneObject> _sceneNode;
    Engine::Weak<Engine::SceneObject> _overlay;
};

} // namespace Client::Screens::LoadingScreen
