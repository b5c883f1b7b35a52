#pragma once

#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Engine {
class TemplateReader;
}

namespace Client::UiExtensions {

class TabControl;

/// The tabs of one bar: when one turns on, the others turn off. A blocking routine, when set,
/// runs before every change and may cancel it.
class TabGroup : public Engine::Cloneable<TabGroup, Engine::Component> {
public:
    /// When set, every tab change first runs this routine. The routine clears it (or sets
    /// SkipTabChange) before it ends, else the change waits for it again.
    std::function<Tech::Flow::Routine()> BlockInput;
    /// Cancels the change that waits for the blocking routine.
    bool SkipTabChange = false;
    /// The tabs share the group's height equally.
    bool ShouldFitTabsToSizeVertically = false;

    void RegisterTabControl(TabControl* toggle);
    void UnregisterTabControl(TabControl* toggle);
    /// Called by a tab that turned on: every other tab turns off. Throws InvalidArgumentError
    /// for a tab that is not registered.
    void NotifyTabControlOn(TabControl* toggle);
    bool HasTabActive() const;
    /// The first registered tab that is on; throws InvalidOperationError with none on.
    TabControl& ActiveToggle() const;
    void DisableAllControls();

protected:
    void Read(Engine::TemplateReader& reader) override;

private:
    void Refresh();

    std::vector<Engine::Weak<TabControl>> _tabControls;
};

} // namespace Client::UiExtensions
