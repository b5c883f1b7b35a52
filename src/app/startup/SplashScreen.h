#pragma once

#include "app/startup/Boot.h"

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

class SplashScreen : public Tech::Vexel::ScreenKind<SplashScreen, Tech::Vexel::Screen> {
public:
    explicit SplashScreen(Edition edition) : _edition(edition) {}
    Edition GetEdition() const noexcept { return _edition; }

protected:
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    Tech::Flow::Routine Bob();
    Edition _edition;
    Engine::Ref<LogoPhysical> _logo;
};

} // namespace Client::App
