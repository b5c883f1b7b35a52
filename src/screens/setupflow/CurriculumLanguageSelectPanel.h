#pragma once

#include "screens/setupflow/SetupFlowPanel.h"

#include "screens/common/GridSelector.h"

namespace Client::Screens::SetupFlow {

/// Asks which English the child learns, unless the chosen region decides it.
class CurriculumLanguageSelectPanel
    : public Tech::Vexel::CloneableWrapper<CurriculumLanguageSelectPanel, SetupFlowPanel> {
public:
    using Grid = Common::GridSelector::GridSelector<Tech::Localisation::TeachingCulture>;
    CurriculumLanguageSelectPanel(Tech::Vexel::Scope& scope,
                                  std::shared_ptr<const SetupFlowSettings> settings);

    void SetInteractable(bool interactable) override;
    Tech::Flow::Routine Prepare() override;
    Tech::Flow::Routine Finish() override;
    /// A region the settings map to a culture applies and stores that culture here, and the
    /// panel is stepped over.
    bool ShouldDisplay() override;
    bool ShouldInstantiate() override;
    Grid& GetGrid() const { return *_gridSelector; }

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<Grid> _gridSelector;
};

} // namespace Client::Screens::SetupFlow
