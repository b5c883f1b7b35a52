/*
 * Lets the user pick a region from a table in the interface language and stores the code of the
 * chosen row. Each Prepare reloads the table, waits for the location lookup, moves the detected
 * country to the front and refills the grid with that row selected. Finish writes the choice,
 * which later panels read when the flow asks whether they should be displayed. The rows are shared
 * between the grid and the panel's own list.
 */
#include "screens/setupflow/RegionSelectPanel.h"

#include "screens/setupflow/SetupFlowDebug.h"

#include "app/localisation/LocalisationManager.h"
#include "app/services/PlayerPrefKeys.h"
#include "services/accounts/TaskExtensions.h"
#include "services/accounts/UserRegion.h"

#include "assets/Screens.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"
#include "framework/text/CsvParser.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"

#include <algorithm>

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;
using Tech::Fernwick::UserRegion;
using Tech::Localisation::Language;
using RegionCSVs = Client::Assets::Screens::SetupFlow_::RegionCSVs;

RegionSelectPanel::RegionSelectPanel(Tech::Vexel::Scope& scope,
                                     std::shared_ptr<const SetupFlowSettings> settings)
    : CloneableWrapper(scope, std::move(settings)), _gridSelector(Engine::New<Grid>(scope)) {}

bool RegionSelectPanel::ShouldInstantiate() {
    if (SetupFlowDebug::AlwaysShowAll() || SetupFlowDebug::AlwaysShowRegionSelect())
        return true;
    // A region stored earlier makes the question unnecessary, while an empty one counts as not
    // set. The debug switches above override this.
    auto region = UserRegion::RegionSetByUser();
    return !region || region->empty();
}

void RegionSelectPanel::PostInstantiate() {
    SetupFlowPanel::PostInstantiate();
    _gridSelector->Instantiate();
    _gridSelector->SetParentAndReset(_layout->Content->Owner());
}

void RegionSelectPanel::SetInteractable(bool interactable) {
    SetupFlowPanel::SetInteractable(interactable);
    _gridSelector->SetInteractable(interactable);
}

Tech::Vexel::Assets::AssetKey RegionSelectPanel::GetRegionCsvAssetKey(Language language) {
    const std::string name = Engine::Format("{0}Regions", Engine::EnumName(language));
    if (auto key = Engine::TryParseEnum<RegionCSVs>(name, true))
        return Tech::Vexel::Assets::AssetKey(*key);
    Tech::General::Log::Error(
        Engine::Format("Couldn't locate a region CSV for language {0}, defaulting to {1}",
                       Engine::EnumName(language), Engine::EnumName(RegionCSVs::EnglishRegions)));
    return DefaultCsv();
}

Tech::Vexel::Assets::AssetKey RegionSelectPanel::DefaultCsv() {
    return Tech::Vexel::Assets::AssetKey(RegionCSVs::EnglishRegions);
}

std::vector<RegionSelectPanel::Row> RegionSelectPanel::ParseRows(std::string_view csv) {
    std::vector<Row> rows;
    for (auto& row : Tech::General::CsvParser::Parse<RegionCsvRow>(csv))
        rows.push_back(std::make_shared<const RegionCsvRow>(std::move(row)));
    return rows;
}

// A code made only of blanks counts as no location, and the output is then left untouched.
// Otherwise it is copied as it is, without trimming, so it must match a table id exactly to have
// an effect.
bool RegionSelectPanel::TryGetCountryCode(const std::optional<Tech::Fernwick::LocationData>& location,
                                          std::string& code) {
    if (!location || location->CountryCode.find_first_not_of(" \t\r\n") == std::string::npos)
        return false;
    code = location->CountryCode;
    return true;
}

void RegionSelectPanel::MoveToFront(std::vector<Row>& rows, const std::string& code) {
    auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row->id == code; });
    // Rotating shifts the rows before the match back by one and keeps their order: moving C in A,
    // B, C, D gives C, A, B, D. A plain swap would put A in third place.
    if (found != rows.end())
        std::rotate(rows.begin(), found, found + 1);
}

Tech::Flow::Routine RegionSelectPanel::LoadCSV(Language language) {
    auto future =
        Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(GetRegionCsvAssetKey(language), &GetScope());
    co_yield future;
    // Cleared before the result is looked at, so a failed load leaves an empty list and not the
    // rows of a previously used language.
    _regionRows.clear();
    if (future->Available() && future->Value())
        _regionRows = ParseRows(future->Value()->Text());
}

Tech::Flow::Routine RegionSelectPanel::Prepare() {
    // The language is read after this, on each entry, so going back and choosing another one
    // brings up that language's table.
    co_yield SetupFlowPanel::Prepare();
    SetHeader(LocalisationManager::GetLocalisation("SetupFlow/Region/Header"));
    co_yield LoadCSV(LocalisationManager::CurrentLanguage());
    auto task = UserRegion::GetLocation();
    co_yield Tech::Fernwick::TaskExtensions::AsTransient(task);
    std::optional<Tech::Fernwick::LocationData> found;
    // A failed lookup is not an error for the user: the table simply keeps its own order and its
    // first row is preselected.
    if (!task.IsFailed())
        found = task.Result();
    std::string code;
    if (TryGetCountryCode(found, code))
        MoveToFront(_regionRows, code);
    // The panel can be entered more than once, so the rows of the earlier visit are removed first.
    // The country has to be moved to the front before this, because the grid is filled in list
    // order.
    _gridSelector->Clear();
    for (const auto& row : _regionRows)
        _gridSelector->AddValue(row->value, row);
    if (!_regionRows.empty())
        _gridSelector->SetSelectedValue(_regionRows.front());
    // A table without rows leaves nothing to choose, so the user cannot move on from it.
    SetContinueActive(!_regionRows.empty());
}

Tech::Flow::Routine RegionSelectPanel::Finish() {
    co_yield SetupFlowPanel::Finish();
    const Row& selected = _gridSelector->SelectedValue();
    // Nothing is selected when the table had no rows; the stored region then stays as it was.
    if (!selected)
        co_return;
    UserRegion::SetRegionSetByUser(selected->id);
    // The mark follows the region in both directions: "CN" sets it, and any other choice clears
    // one that is set, for instance after the user came back and changed the answer.
    // EmailOfferPanel reads it to decide whether to appear.
    if (selected->id == "CN")
        Client::PlayerPrefKeys::SetIsPotentialB2B(true);
    else if (Client::PlayerPrefKeys::IsPotentialB2B())
        Client::PlayerPrefKeys::SetIsPotentialB2B(false);
}

} // namespace Client::Screens::SetupFlow
