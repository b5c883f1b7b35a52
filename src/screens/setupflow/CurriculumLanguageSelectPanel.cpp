/*
 * Lets the user pick the teaching culture from a grid, or picks it from the user's region without
 * showing the panel. ShouldInstantiate and ShouldDisplay decide whether the choice is needed, and
 * Finish stores what the grid has selected.
 */
#include "screens/setupflow/CurriculumLanguageSelectPanel.h"

#include "screens/setupflow/SetupFlowDebug.h"

#include "app/localisation/LocalisationManager.h"
#include "services/accounts/UserRegion.h"

#include <boost/mp11/algorithm.hpp>

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;
using Tech::Localisation::LanguageExtensionsShared;
using Tech::Localisation::TeachingCulture;

CurriculumLanguageSelectPanel::CurriculumLanguageSelectPanel(
    Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings)
    : CloneableWrapper(scope, std::move(settings)), _gridSelector(Engine::New<Grid>(scope)) {}

bool CurriculumLanguageSelectPanel::ShouldInstantiate() {
    // A stored value of -1 means no culture has been chosen yet; the debug switches show the panel
    // regardless.
    return SetupFlowDebug::AlwaysShowAll() || SetupFlowDebug::AlwaysShowCurriculumLanguage() ||
           LocalisationManager::PlayerPrefsTeachingCulture() == -1;
}

// This is more than a query: when the region has a mapping, it sets that culture and returns
// false, so the grid's selection is not needed. No settings, no region or no match leaves the
// choice to the user.
bool CurriculumLanguageSelectPanel::ShouldDisplay() {
    if (!_settings || _settings->AutoSelectTeachingCultureMapping.empty())
        return true;
    const auto region = Tech::Fernwick::UserRegion::RegionSetByUser();
    for (const auto& entry : _settings->AutoSelectTeachingCultureMapping) {
        if (region && entry.CountryCode == *region) {
            LocalisationManager::SetTeachingCulture(entry.TeachingCulture, true, false, true);
            return false;
        }
    }
    return true;
}

void CurriculumLanguageSelectPanel::PostInstantiate() {
    SetupFlowPanel::PostInstantiate();
    _gridSelector->Instantiate();
    _gridSelector->SetParentAndReset(_layout->Content->Owner());
    // Walks the described enumerators, so a culture added to that description gets a grid entry
    // without a change here.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<TeachingCulture>>([&](auto entry) {
        _gridSelector->AddValue(LanguageExtensionsShared::GetCultureName(entry.value), entry.value);
    });
    // A preselected value gives Finish something to store even if the user touches nothing.
    _gridSelector->SetSelectedValue(TeachingCulture::EnglishUk);
}

void CurriculumLanguageSelectPanel::SetInteractable(bool interactable) {
    SetupFlowPanel::SetInteractable(interactable);
    _gridSelector->SetInteractable(interactable);
}

Tech::Flow::Routine CurriculumLanguageSelectPanel::Prepare() {
    co_yield SetupFlowPanel::Prepare();
    SetHeader(LocalisationManager::GetLocalisation("SetupFlow/CurriculumLanguage/Header"));
}

Tech::Flow::Routine CurriculumLanguageSelectPanel::Finish() {
    co_yield SetupFlowPanel::Finish();
    LocalisationManager::SetTeachingCulture(_gridSelector->SelectedValue(), true, false, true);
}

} // namespace Client::Screens::SetupFlow
