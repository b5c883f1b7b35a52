#pragma once

#include "screens/common/CultureDisplayButton.h"
#include "screens/popups/CultureSelector.h"
#include "screens/popups/GenericPopup.h"

#include "framework/text/Language.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Screen.h"

namespace Client::Layouts::Screens::ParentDashboard {
namespace ParentDashboardScreen {
class ParentDashboardScreenLayout;
}
namespace ParentDashboardHeader {
class ParentDashboardHeaderLayout;
}
namespace ParentDashboardSettingsPage {
class ParentDashboardSettingsPageLayout;
}
namespace ParentDashboardReportsPage {
class ParentDashboardReportsPageLayout;
}
} // namespace Client::Layouts::Screens::ParentDashboard

namespace Client::Screens::Parents {

class TimeSetter;

/// The parents' area: the child's report and the settings, with the play time a grown-up
/// allows. Its back button returns to play.
class ParentDashboardScreen : public Tech::Vexel::ScreenKind<ParentDashboardScreen, Tech::Vexel::Screen> {
public:
    enum class Page : int32_t { Reports = 0, Settings = 1 };

    class Dashboard : public Tech::Vexel::CloneableWrapper<Dashboard, Tech::Vexel::Physical> {
    public:
        using Layout =
            Client::Layouts::Screens::ParentDashboard::ParentDashboardScreen::ParentDashboardScreenLayout;
        using Header =
            Client::Layouts::Screens::ParentDashboard::ParentDashboardHeader::ParentDashboardHeaderLayout;
        using Settings = Client::Layouts::Screens::ParentDashboard::ParentDashboardSettingsPage::
            ParentDashboardSettingsPageLayout;
        using Reports = Client::Layouts::Screens::ParentDashboard::ParentDashboardReportsPage::
            ParentDashboardReportsPageLayout;
        explicit Dashboard(Tech::Vexel::Scope& scope);
        Dashboard(const Dashboard& other);
        ~Dashboard() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
        bool CanvasObject() const override { return true; }

        std::unique_ptr<Layout> Main;
        std::unique_ptr<Header> Top;
        std::unique_ptr<Settings> SettingsPage;
        std::unique_ptr<Reports> ReportsPage;
        Engine::Weak<Engine::SceneObject> SettingsRoot, ReportsRoot;

    protected:
        void PostInstantiate() override;
    };

    ParentDashboardScreen();
    ~ParentDashboardScreen() override;

    /// Puts the parents' area on top; the overlay shows again when it is left.
    static Engine::Ref<ParentDashboardScreen> Open();

    void ShowPage(Page page);
    Page CurrentPage() const noexcept { return _page; }
    TimeSetter* PlayTime() const { return _playTime.get(); }
    Common::CultureDisplayButton* CultureButton() const { return _cultureButton.Get(); }
    /// The language choice shown now, if any.
    Popups::CultureSelector::CultureSelector* ShownCultureSelector() const { return _shownSelector.Get(); }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    void SaveSettings();
    void OpenCultureSelector();
    /// Asks, then changes the language and starts the game again in it.
    Tech::Flow::Routine ChangeLanguage(Tech::Localisation::Language language);

    Engine::Ref<Dashboard> _dashboard;
    std::unique_ptr<TimeSetter> _playTime;
    Engine::Ref<Common::CultureDisplayButton> _cultureButton;
    Engine::Ref<Popups::CultureSelector::CultureSelector> _cultureSelector;
    Engine::Weak<Popups::CultureSelector::CultureSelector> _shownSelector;
    /// The master of the area's loading veil.
    Engine::Ref<Popups::GenericBlankPopup> _loadingPopup;
    Page _page = Page::Reports;
};

} // namespace Client::Screens::Parents
