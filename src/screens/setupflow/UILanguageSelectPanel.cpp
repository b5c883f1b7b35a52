/*
 * Offers the interface languages in a grid and applies the choice when the panel is left. The grid
 * is created with the panel, filled at instantiation and read in Finish; until then a selection
 * changes nothing outside it. The stored language written at the end is also what
 * ShouldInstantiate tests, which keeps the question from returning on the next run.
 */
#include "screens/setupflow/UILanguageSelectPanel.h"

#include "screens/setupflow/SetupFlowDebug.h"

#include "app/localisation/LocalisationManager.h"

#include "framework/scene/LoadingIcon.h"

#include <boost/mp11/algorithm.hpp>

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;
using Tech::Localisation::Language;
using Tech::Localisation::LanguageExtensionsShared;

UILanguageSelectPanel::UILanguageSelectPanel(Tech::Vexel::Scope& scope,
                                             std::shared_ptr<const SetupFlowSettings> settings)
    : CloneableWrapper(scope, std::move(settings)), _gridSelector(Engine::New<Grid>(scope)) {}

bool UILanguageSelectPanel::ShouldInstantiate() {
    // A stored value of -1 means that no language has been chosen yet; either debug switch brings
    // the panel up regardless.
    return SetupFlowDebug::AlwaysShowAll() || SetupFlowDebug::AlwaysShowLanguageSelect() ||
           LocalisationManager::GetLastUserLanguage() == -1;
}

void UILanguageSelectPanel::PostInstantiate() {
    SetupFlowPanel::PostInstantiate();
    // The grid needs its own scene node before it can be placed under the panel's content, and the
    // base call must already have bound that layout.
    _gridSelector->Instantiate();
    _gridSelector->SetParentAndReset(_layout->Content->Owner());
    const Language first = LocalisationManager::GetSystemLanguage();
    _gridSelector->AddValue(LanguageExtensionsShared::GetCultureName(first), first);
    // Walks the enumerators through reflection, so a language added to the enum appears here by
    // itself. The system language was added above and is skipped, or it would be listed twice.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Language>>([&](auto entry) {
        if (entry.value != first)
            _gridSelector->AddValue(LanguageExtensionsShared::GetCultureName(entry.value), entry.value);
    });
    _gridSelector->SetSelectedValue(first);
}

void UILanguageSelectPanel::SetInteractable(bool interactable) {
    SetupFlowPanel::SetInteractable(interactable);
    // The grid exists from construction, so unlike the buttons it needs no check for a missing
    // layout.
    _gridSelector->SetInteractable(interactable);
}

Tech::Flow::Routine UILanguageSelectPanel::Prepare() {
    co_yield SetupFlowPanel::Prepare();
    SetHeader(LocalisationManager::GetLocalisation("SetupFlow/Language/Prompt"));
}

Tech::Flow::Routine UILanguageSelectPanel::Finish() {
    auto loading = NewTransient("language loading");
    // The icon is tied to this transient, which is why it is deleted only after the load has
    // finished and the choice is stored.
    Tech::Vexel::LoadingIcon::Show(loading.Get());
    co_yield SetupFlowPanel::Finish();
    // Waited for before storing, because the line that stores the choice reads the current
    // language back from the manager rather than from the grid.
    co_yield LocalisationManager::SetLanguageAndLoad(_gridSelector->SelectedValue(), false);
    // Stored even when the choice was the language already shown, so the panel is not asked again.
    LocalisationManager::SetLastUserLanguage(LocalisationManager::CurrentLanguage());
    loading->Delete();
}

} // namespace Client::Screens::SetupFlow
