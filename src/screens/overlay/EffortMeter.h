#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Color.h"

#include <memory>

namespace Client::Layouts::Screens::Common::EffortMeter {
class EffortMeterLayout;
}

namespace Client::Rewards {
class EffortTracker;
}

namespace Client::Screens::Common {

/// The developers' view of an activity's effort trackers, inside the overlay: a light in the
/// colour of the latest weighted confidence and, on a tap, a plot of every tracker's samples.
/// Hidden until the developer switch turns it on.
class EffortMeter : public Tech::Vexel::CloneableWrapper<EffortMeter, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::Common::EffortMeter::EffortMeterLayout;
    /// The shortest span of the plot, in seconds.
    static constexpr int HistoryLength = 90;

    EffortMeter(Tech::Vexel::Scope& scope, Client::Rewards::EffortTracker& tracker);
    EffortMeter(const EffortMeter& other);
    ~EffortMeter() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// The developer menu's switch: shows or hides the current run's meter.
    static void ToggleEffortMeter();
    static bool ToggleSetting() noexcept { return _toggleSetting; }
    void ToggleEffortVisualisation(bool showingEffort);
    /// The light's colour for a confidence: red at 0, yellow at 0.5, green at 1, either sign.
    static Engine::Color ConfidenceColour(float value);
    /// Opens the plot, or closes it when it is open.
    void OnConfidenceClicked();
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    void UpdateLight();
    void DrawGraph();

    static inline bool _toggleSetting = false;
    Engine::Weak<Client::Rewards::EffortTracker> _tracker;
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Screens::Common
