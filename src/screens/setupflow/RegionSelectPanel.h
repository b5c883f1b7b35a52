#pragma once

#include "screens/setupflow/SetupFlowPanel.h"

#include "screens/common/GridSelector.h"

#include "framework/text/Language.h"

#include <boost/describe/class.hpp>

namespace Tech::Fernwick {
struct LocationData;
}

namespace Client::Screens::SetupFlow {

/// One row of a region table: the country code and the name shown for it.
struct RegionCsvRow {
    std::string id;
    std::string value;
    std::string ToString() const { return id + " - " + value; }
};
BOOST_DESCRIBE_STRUCT(RegionCsvRow, (), (id, value))

/// Asks where the user lives, from the region table of the interface language, with the country
/// the user seems to be in first.
class RegionSelectPanel : public Tech::Vexel::CloneableWrapper<RegionSelectPanel, SetupFlowPanel> {
public:
    /// Rows are told apart by identity: two countries may share a name in a table.
    using Row = std::shared_ptr<const RegionCsvRow>;
    using Grid = Common::GridSelector::GridSelector<Row>;
    RegionSelectPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings);

    void SetInteractable(bool interactable) override;
    Tech::Flow::Routine Prepare() override;
    Tech::Flow::Routine Finish() override;
    bool ShouldInstantiate() override;
    Tech::Flow::Routine LoadCSV(Tech::Localisation::Language language);

    /// The table's asset key for a language: "{Language}Regions", English's when none has that name.
    static Tech::Vexel::Assets::AssetKey GetRegionCsvAssetKey(Tech::Localisation::Language language);
    /// The English list of regions, for a language that has none of its own.
    static Tech::Vexel::Assets::AssetKey DefaultCsv();
    static bool TryGetCountryCode(const std::optional<Tech::Fernwick::LocationData>& location,
                                  std::string& code);
    /// The rows of a table's text; a table without rows gives none.
    static std::vector<Row> ParseRows(std::string_view csv);
    /// Moves the first row whose code is `code` to the front; no such row leaves the order.
    static void MoveToFront(std::vector<Row>& rows, const std::string& code);

    Grid& GetGrid() const { return *_gridSelector; }
    const std::vector<Row>& Rows() const noexcept { return _regionRows; }

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<Grid> _gridSelector;
    std::vector<Row> _regionRows;
};

} // namespace Client::Screens::SetupFlow
