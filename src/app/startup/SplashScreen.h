#pragma once

#include "app/startup/Boot.h"
#include "app/startup/LogoPhysical.h"
#include "app/startup/StartupHooks.h"

#include "framework/scene/Screen.h"

namespace Client::App {

/// The two lines of the loading screen.
class LoadingPanelPhysical
    : public Tech::Vexel::CloneableWrapper<LoadingPanelPhysical, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void Show(const std::string& top, const std::string& bottom);

protected:
    void PostInstantiate() override;

private:
    std::string _top, _bottom;
};

/// The logo bobbing on the sky with a line of what is being got ready: start-up's own loading
/// screen, used until the screens bring theirs.
class SplashScreen : public Tech::Vexel::ScreenKind<SplashScreen, Tech::Vexel::Screen>,
                     public ILoadingScreen {
public:
    explicit SplashScreen(Edition edition) : _edition(edition) {}
    Edition GetEdition() const noexcept { return _edition; }

    void SetTopText(const std::string& text) override;
    void SetBottomText(const std::string& text) override;
    const std::string& TopText() const override { return _top; }
    const std::string& BottomText() const override { return _bottom; }
    Tech::Vexel::Screen& AsScreen() override { return *this; }
    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(ILoadingScreen)) || ScreenKind::IsKindOf(type);
    }

protected:
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    void Refresh();
    Edition _edition;
    std::string _top, _bottom;
    Engine::Ref<LogoPhysical> _logo;
    Engine::Ref<LoadingPanelPhysical> _panel;
};

} // namespace Client::App
