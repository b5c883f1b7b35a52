#pragma once

#include "framework/scene/CanvasLayoutWrapper.h"

#include <string>

namespace Client::Layouts::Screens::DevMenu::ProfilingOverlay {
class ProfilingOverlayLayout;
}

namespace Client::Screens::DevMenu {

/// The strip of the profiling overlay: the last frame's logic time, the last drawn frame's
/// drawing time, draw calls and triangles, and the live objects, written again every frame
/// while it shows, over every screen.
class ProfilingOverlay
    : public Tech::Vexel::CanvasLayoutWrapper<
          ProfilingOverlay, Client::Layouts::Screens::DevMenu::ProfilingOverlay::ProfilingOverlayLayout> {
public:
    explicit ProfilingOverlay(Tech::Vexel::Scope& scope);
    ProfilingOverlay(const ProfilingOverlay& other);
    ~ProfilingOverlay() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// The figures as the strip shows them.
    static std::string Figures();

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Refresh();
};

/// The profiling overlay's switch. Start-up makes the controller in builds that show debug
/// information; the overlay itself loads the first time it is switched on and lives in the
/// application's own scope, over every screen, until it is switched off.
class ProfilingController {
public:
    static void New();
    static bool Exists();
    static bool Shown();
    static void SetShown(bool shown);
    /// The overlay while it shows.
    static ProfilingOverlay* Overlay();
};

} // namespace Client::Screens::DevMenu
