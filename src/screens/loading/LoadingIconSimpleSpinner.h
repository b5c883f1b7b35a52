#pragma once

#include "framework/scene/LoadingIcon.h"

namespace Client::Screens::LoadingScreen {

/// A bare turning spinner, for the first-run panels' own waits.
class LoadingIconSimpleSpinner : public Tech::Vexel::ILoadingIcon {
public:
    Tech::Vexel::Assets::AssetKey MouldKey() const override;
    void Initialize(Engine::SceneObject& instance) override;
    /// `overlay` is shown and hidden with the spinner. The teacher platform's own instances are
    /// made by the teacher platform, which this build lacks.
    void Initialize(Engine::SceneObject& instance, bool isTeacherPlatform, Engine::SceneObject* overlay);
    void SetProgress(float, bool) override {}
    void RefreshVisibility() override;
    void RefreshLocalisation() override {}
    void Disable() override;
    void Delete() override;

    Engine::SceneObject* SceneNode() const { return _sceneNode.Get(); }

private:
    Engine::Weak<Engine::SceneObject> _sceneNode;
    Engine::Weak<Engine::SceneObject> _overlay;
};

} // namespace Client::Screens::LoadingScreen
