#pragma once

#include "screens/setupflow/SetupFlowPanel.h"

#include "services/BuildManifest.h"

#include "framework/general/Seam.h"

#include <functional>

namespace Client::Screens::SetupFlow {

/// The two choices of the sign-in panel: log in, or play as a guest.
class AuthPromptPanelContent
    : public Tech::Vexel::CloneableWrapper<AuthPromptPanelContent, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::SetupFlow::AuthPrompt::AuthPromptLayout;
    explicit AuthPromptPanelContent(Tech::Vexel::Scope& scope);

    Engine::Event<> YesClicked;
    Engine::Event<> NoClicked;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void ShowPrompt(bool show);
    void SetErrorMessage(const std::string& message);
    void SetInteractible(bool interactable);
    void RelocaliseContent();
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
};

/// What the sign-in question shows through screens built above the flow; the screens'
/// registration installs it. The null form has no gate (signing in goes straight on), no error
/// popup (the error shows on the question, which asks again) and no connection badge.
class SignInScreens : public Tech::General::Seam<SignInScreens> {
public:
    /// The parents' gate in its dashboard mode: it calls back with whether the grown-up got
    /// through, and gives none when no gate is needed.
    virtual Engine::Ref<Tech::Flow::Transient> ParentalGate(std::function<void(bool)> answered) { return {}; }
    /// A message over everything, titled and worded; it ends when the child closes it.
    virtual Engine::Ref<Tech::Flow::Transient> ErrorPopup(const std::string& title, const std::string& text) {
        return {};
    }
    /// The connection badge, made in the application's global scope so that it outlives the
    /// flow.
    virtual Engine::Ref<Tech::Flow::Transient> CreateConnectionIndicator() { return {}; }
    /// Shows the badge in a state (1 connecting, 2 connected, 3 failed).
    virtual void ShowConnection(Tech::Flow::Transient& badge, int state) {}
};

/// Starts the account: signed in through the identity server, or offline as a guest. It moves
/// on by itself once the service runs.
class AuthPromptPanel : public Tech::Vexel::CloneableWrapper<AuthPromptPanel, SetupFlowPanel> {
public:
    /// How long the badge stays once the panel has gone.
    static constexpr int IndicatorLingerMs = 5000;

    AuthPromptPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings,
                    Client::Product product);

    /// Desktop builds and the developer switch never ask: they sign in, and show errors as popups.
    static bool AlwaysHidePrompt();
    /// Whether the account is the wrong kind for this edition (a teacher's in the child's game).
    static bool UserIsNotAllowedToBeHere();
    /// True when the stored sign-in is likely to work without asking: an access token good for
    /// five more minutes, or a device that never asks.
    static bool ShouldAutoLogin();

    Tech::Flow::Routine Prepare() override;
    Tech::Flow::Routine Shown() override;
    void SetContinueActive(bool) override {}
    void SetBackActive(bool) override {}
    bool ShouldInstantiate() override;
    std::string GetHeaderLocalisation() const;
    AuthPromptPanelContent& Content() const { return *_content; }
    bool AutoLogin() const noexcept { return _autoLogin; }

    void OnYesClicked();
    void OnNoClicked();

protected:
    void PostInstantiate() override;

private:
    void DisplayConnecting(bool shouldModifyScreenVisibility);
    void ShowPrompt(bool shouldModifyScreenVisibility);
    Tech::Flow::Routine AttemptToLogin();
    Tech::Flow::Routine InternalNoClicked();
    Tech::Flow::Routine Login(bool breakOnNoRefreshToken);
    Tech::Flow::Routine HandleError(std::string errorMessage, bool breakOnNoRefreshToken);
    Tech::Flow::Routine StartService();
    void ShowConnectionState(int state);
    void Cleanup();

    Client::Product _product;
    Engine::Ref<AuthPromptPanelContent> _content;
    Engine::Ref<Tech::Flow::Transient> _connectionIndicator;
    bool _autoLogin = false;
    bool _busy = false;
};

} // namespace Client::Screens::SetupFlow
