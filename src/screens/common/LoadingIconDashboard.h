#pragma once

#include "framework/scene/LoadingIcon.h"

#include "framework/flow/Transient.h"

#include "engine/core/Color.h"

#include <memory>

namespace Client::Layouts::Screens::Popups::LoadingIconDashboard {
class LoadingIconDashboardLayout;
}

namespace Engine {
class Sprite;
}

namespace Client::Screens::LoadingScreen {

/// A panel with a filling bar and a loading line, for sign-in, start-up and the parents' area.
class LoadingIconDashboard : public Tech::Vexel::ILoadingIcon {
public:
    using Layout = Client::Layouts::Screens::Popups::LoadingIconDashboard::LoadingIconDashboardLayout;
    LoadingIconDashboard();
    ~LoadingIconDashboard() override;

    Tech::Vexel::Assets::AssetKey MouldKey() const override;
    void Initialize(Engine::SceneObject& instance) override;
    /// With `isParentDashboard` the panel stands on the shared canvas. With `teacherPlatformHighlights` it
    /// stands above that screen's dimming, writes in the screen's own style and takes the taps
    /// meant for what lies under it; while `teacherPlatform` lives, it shows the brand's logo.
    void Initialize(Engine::SceneObject& instance, bool isParentDashboard,
                    Engine::SceneObject* teacherPlatformHighlights,
                    Tech::Flow::Transient* teacherPlatform = nullptr);
    void SetProgress(float progress, bool assetBundles) override;
    void RefreshVisibility() override;
    void RefreshLocalisation() override;
    void Disable() override;
    void Delete() override;
    /// Tints everything in the panel, each graphic keeping its own alpha.
    void SetColor(Engine::Color colour);

    Engine::SceneObject* SceneNode() const { return _sceneNode.Get(); }
    const Layout* GetLayout() const { return _layout.get(); }

private:
    /// Puts our own logo on the card as it shows, when nothing else stands there, and gives
    /// it back as the card hides: the card is made at start-up and kept for the whole run,
    /// though it shows only while something loads.
    void ShowLogo(bool visible);

    Engine::Weak<Engine::SceneObject> _sceneNode;
    std::unique_ptr<Layout> _layout;
    /// Our own logo while the card shows it.
    Engine::Ref<Engine::Sprite> _ownLogo;
};

} // namespace Client::Screens::LoadingScreen
