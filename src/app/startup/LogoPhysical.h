#pragma once

#include "framework/scene/Physical.h"

namespace Client::App {

/// The logo on the sky while the application starts: the first thing a child sees.
class LogoPhysical : public Tech::Vexel::CloneableWrapper<LogoPhysical, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    /// A gentle bob from the next frame on, so the picture is alive.
    void StartBobbing();

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Bob();
};

} // namespace Client::App
