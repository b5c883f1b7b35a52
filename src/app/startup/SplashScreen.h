#pragma once

#include "app/startup/Boot.h"
#include "app/startup/StartupHooks.h"

#include "framework/scene/Screen.h"

namespace Client::App {

/// The logo on the sky while the application starts: the first thing a child sees.
class LogoPhysical : public Tech::Vexel::CloneableWrapper<LogoPhysical, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }

protected:
    void PostInstantiate() override;
};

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
    Tech::Flow::Routine Bob();
    void Refresh();
    Edition _edition;
    std::string _top, _bottom;
    Engine::Ref<LogoPhysical> _logo;
    Engine::Ref<LoadingPanelPhysical> _panel;
};

/// The edition's runtime until the world and the teacher's screens plug theirs in: the logo on
/// the sky, alive, over which the later screens open.
class StandInRuntime : public Tech::Vexel::ScreenKind<StandInRuntime, Tech::Vexel::Screen>,
                       public IApplicationRuntime {
public:
    void InstantiatePhysicals() override;
    Tech::Flow::Routine Destroy(bool logout) override;
    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(IApplicationRuntime)) || ScreenKind::IsKindOf(type);
    }

protected:
    void CreatePhysicals() override;
    /// It is built and loaded before it joins the stack.
    bool ManagerCheck() const override { return false; }

private:
    Tech::Flow::Routine Bob();
    Engine::Ref<LogoPhysical> _logo;
};

} // namespace Client::App
