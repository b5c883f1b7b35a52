#pragma once

#include "screens/setupflow/SetupFlowPanel.h"

#include "screens/common/GridSelector.h"

namespace Client::Screens::SetupFlow {

/// Asks for the interface language, the device's own first. The language changes only when
/// the user moves on.
class UILanguageSelectPanel : public Tech::Vexel::CloneableWrapper<UILanguageSelectPanel, SetupFlowPanel> {
public:
    using Grid = Common::GridSelector::GridSelector<Tech::Localisation::Language>;
    UILanguageSelectPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings);

    void SetInteractable(bool interactable) override;
    Tech::Flow::Routine Prepare() override;
    Tech::Flow::Routine Finish() override;
    bool ShouldInstantiate() override;
    Grid& GetGrid() const { return *_gridSelector; }

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<Grid> _gridSelector;
};

} // namespace Client::Screens::SetupFlow
