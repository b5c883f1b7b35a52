#pragma once

#include "screens/common/GridSelector.h"

#include "framework/scene/Physical.h"
#include "framework/text/Language.h"

#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace Client::Layouts::Screens::Popups::CultureSelector::CultureSelector {
class CultureSelectorLayout;
}

namespace Client::Screens::Popups::CultureSelector {

/// The grown-ups' choice of the game's language and of the English it teaches. Confirming
/// reports only what differs from the current choices; applying them is the caller's business.
/// The settings page keeps one as a template and shows a fresh clone on each press.
class CultureSelector : public Tech::Vexel::CloneableWrapper<CultureSelector, Tech::Vexel::Physical> {
public:
    using Language = Tech::Localisation::Language;
    using TeachingCulture = Tech::Localisation::TeachingCulture;
    using Layout = Client::Layouts::Screens::Popups::CultureSelector::CultureSelector::CultureSelectorLayout;

    CultureSelector(Tech::Vexel::Scope& scope, std::vector<Language> cultures);
    CultureSelector(const CultureSelector& other);
    ~CultureSelector() override;

    Engine::Event<Language> CultureSelected;
    Engine::Event<TeachingCulture> TeacherCultureSelected;

    Language SelectedUiLanguage = Language::English;
    TeachingCulture SelectedTeachingLanguage = TeachingCulture::EnglishUk;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    bool CanvasMainContainer() const override { return true; }

    void Close();
    /// Reports the changed choices, the English to learn first, and closes.
    void Accept();

    using LanguageGrid = Common::GridSelector::GridSelector<Language>;
    using TeachingGrid = Common::GridSelector::GridSelector<TeachingCulture>;
    LanguageGrid* LanguageGridSelector() const { return _languageGrid.Get(); }
    TeachingGrid* TeachingGridSelector() const { return _teachingGrid.Get(); }
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    std::vector<Language> _cultures;
    Engine::Ref<LanguageGrid> _languageGridSelectorMaster;
    Engine::Ref<TeachingGrid> _teachingLanguageGridSelectorMaster;
    Engine::Ref<LanguageGrid> _languageGrid;
    Engine::Ref<TeachingGrid> _teachingGrid;
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Screens::Popups::CultureSelector
