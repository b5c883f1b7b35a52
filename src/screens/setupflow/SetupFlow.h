#pragma once

#include "screens/setupflow/LanguageBundleDownloader.h"
#include "screens/setupflow/SetupFlowBG.h"
#include "screens/setupflow/SetupFlowPanel.h"

#include "services/BuildManifest.h"

#include "framework/scene/Screen.h"

#include <functional>
#include <list>

namespace Client::Screens::SetupFlow {

/// The first-run questions over the loading screen: only the panels whose answer is missing,
/// in a fixed order, forward and back. It removes itself after the last one; whoever waits for
/// start-up to go on waits for its deletion.
class SetupFlow : public Tech::Vexel::ScreenKind<SetupFlow, Tech::Vexel::Screen> {
public:
    static constexpr const char* FirstTimeSetupCompletedPlayerPrefsKey = "SetupFlowPreviouslyEntered";
    enum class Direction { Right = 0, Left = 1 };

    explicit SetupFlow(Client::Product product) : _product(product) {}

    /// Raised whenever the main asset download may start; more than once when the user goes
    /// back to the language.
    std::function<void()> OnReadyToDownloadAssetBundles;

    static bool FirstTimeSetupCompleted();
    static void SetFirstTimeSetupCompleted(bool completed);

    const std::list<Engine::Ref<SetupFlowPanel>>& Panels() const noexcept { return _panels; }
    const SetupFlowSettings& Settings() const { return *_settings; }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;
    Tech::Flow::Routine LoadAllContent() override;

private:
    using Node = std::list<Engine::Ref<SetupFlowPanel>>::iterator;

    void CreatePanels();
    void HandlePanelCreation(const Engine::Ref<SetupFlowPanel>& panel);
    void InstantiatePanel(SetupFlowPanel& panel);
    void OnContinue();
    void OnBack();
    std::optional<Node> GetNext(std::optional<Node> node, Direction direction);
    Tech::Flow::Routine Navigate(Direction direction);
    /// The spinner over the panels until the returned transient (the screen's own) is deleted.
    Engine::Ref<Tech::Flow::Transient> ShowLoadingIcon();
    Tech::Flow::Routine Transition(Engine::Ref<SetupFlowPanel> from, Engine::Ref<SetupFlowPanel> to,
                                   Direction direction);
    void OnRequestShowSetupFlowScreen(bool shouldShow);
    void RaiseReady();
    void Close();

    Client::Product _product;
    Engine::Ref<SetupFlowBG> _bg;
    Engine::Ref<LanguageBundleDownloader> _bundleDownloader;
    std::shared_ptr<const SetupFlowSettings> _settings;
    std::list<Engine::Ref<SetupFlowPanel>> _panels;
    std::optional<Node> _currentNode;
};

} // namespace Client::Screens::SetupFlow
