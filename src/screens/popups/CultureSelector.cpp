/*
 * Offers one grid for the interface language and one for the English being taught, and reports
 * what was changed once the user confirms. LoadInternal loads the two grid masters,
 * PostInstantiate clones a grid from each into the layout, and after that a press in a grid only
 * updates the matching Selected field. Nothing leaves the popup until Accept compares those fields
 * with LocalisationManager and raises the events; Close on its own drops the choices unreported.
 */
#include "screens/popups/CultureSelector.h"

#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"

#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardButton.h"

#include "framework/flow/Barrier.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Client::Screens::Popups::CultureSelector {

using Client::Localisation::LocalisationManager;
using Tech::Localisation::LanguageExtensionsShared;

CultureSelector::CultureSelector(Tech::Vexel::Scope& scope, std::vector<Language> cultures)
    : CloneableWrapper(scope), _cultures(std::move(cultures)),
      _languageGridSelectorMaster(Engine::New<LanguageGrid>(scope)),
      _teachingLanguageGridSelectorMaster(Engine::New<TeachingGrid>(scope)) {}

// A clone shares the grid masters and copies the language list, but starts with no layout, no
// grids and empty events. Listeners therefore have to be added to the clone that is shown, not to
// the template.
CultureSelector::CultureSelector(const CultureSelector& other)
    : CloneableWrapper(other), SelectedUiLanguage(other.SelectedUiLanguage),
      SelectedTeachingLanguage(other.SelectedTeachingLanguage), _cultures(other._cultures),
      _languageGridSelectorMaster(other._languageGridSelectorMaster),
      _teachingLanguageGridSelectorMaster(other._teachingLanguageGridSelectorMaster) {}

CultureSelector::~CultureSelector() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CultureSelector::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::CultureSelector::CultureSelector);
}

Tech::Flow::Routine CultureSelector::LoadInternal() {
    co_yield Physical::LoadInternal();
    // The barrier holds this load until both masters are loaded, because PostInstantiate clones
    // from them.
    co_yield NewBarrier(_languageGridSelectorMaster->Load(), _teachingLanguageGridSelectorMaster->Load());
}

void CultureSelector::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->CloseButton->OnClick.Add(this, [this] { Close(); });
    _layout->CancelButton->OnClick.Add(this, [this] { Close(); });
    _layout->ConfirmButton->OnClick.Add(this, [this] { Accept(); });

    auto& languageHolder = *_layout->CultureButtonHolder;
    auto& teachingHolder = *_layout->CurriculumButtonHolder;
    _languageGrid =
        _languageGridSelectorMaster->CloneInstantiate<LanguageGrid>(languageHolder.GetTransform().Position());
    _languageGrid->SetParentAndReset(languageHolder);
    _teachingGrid = _teachingLanguageGridSelectorMaster->CloneInstantiate<TeachingGrid>(
        teachingHolder.GetTransform().Position());
    _teachingGrid->SetParentAndReset(teachingHolder);
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*_layout->CultureButtonHolderRect);

    // Buttons follow the order of the list given to the constructor. The current language is
    // preselected, so confirming without a press reports nothing.
    for (Language language : _cultures)
        _languageGrid->AddValue(LanguageExtensionsShared::GetCultureName(language), language);
    SelectedUiLanguage = LocalisationManager::CurrentLanguage();
    _languageGrid->SetSelectedValue(SelectedUiLanguage);

    boost::mp11::mp_for_each<boost::describe::describe_enumerators<TeachingCulture>>([&](auto entry) {
        // EnglishUk is labelled with the name of Language::English; whatever else the enum holds
        // takes the name of Language::EnglishUs.
        const Language named =
            entry.value == TeachingCulture::EnglishUk ? Language::English : Language::EnglishUs;
        _teachingGrid->AddValue(LanguageExtensionsShared::GetCultureName(named), entry.value);
    });
    SelectedTeachingLanguage = LocalisationManager::CurrentTeachingCulture();
    _teachingGrid->SetSelectedValue(SelectedTeachingLanguage);

    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&SceneNode().GetTransform()))
        rect->SetAnchoredPosition(glm::vec2(0));
    _languageGrid->ValueChanged.Add(this, [this](const Language& value) { SelectedUiLanguage = value; });
    _teachingGrid->ValueChanged.Add(
        this, [this](const TeachingCulture& value) { SelectedTeachingLanguage = value; });
    // The grid handlers capture this popup, so they are detached when it is deleted.
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (_languageGrid)
            _languageGrid->ValueChanged.RemoveAll(this);
        if (_teachingGrid)
            _teachingGrid->ValueChanged.RemoveAll(this);
    });
}

void CultureSelector::Close() {
    if (!IsDeleted())
        Delete();
}

void CultureSelector::Accept() {
    // Each choice is compared with the setting in force at this moment. With English and EnglishUk
    // in force, picking EnglishUs to learn raises TeacherCultureSelected alone. The event is
    // skipped when nobody listens.
    if (SelectedTeachingLanguage != LocalisationManager::CurrentTeachingCulture() &&
        !TeacherCultureSelected.Empty())
        TeacherCultureSelected.Raise(SelectedTeachingLanguage);
    if (SelectedUiLanguage != LocalisationManager::CurrentLanguage() && !CultureSelected.Empty())
        CultureSelected.Raise(SelectedUiLanguage);
    Close();
}

} // namespace Client::Screens::Popups::CultureSelector
