#pragma once

#include "screens/setupflow/SetupFlowPanel.h"

#include "services/BuildManifest.h"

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

/// Starts the account: signed in through the identity server, or offline as a guest. It moves
/// on by itself once the service runs.
class AuthPromptPanel : public Tech::Vexel::CloneableWrapper<AuthPromptPanel, SetupFlowPanel> {
public:
    AuthPromptPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings,
                    Client::Product product);

    Tech::Flow::Routine Prepare() override;
    void SetContinueActive(bool) override {}
    void SetBackActive(bool) override {}
    bool ShouldInstantiate() override;
    std::string GetHeaderLocalisation() const;
    AuthPromptPanelContent& Content() const { return *_content; }

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine InternalNoClicked();
    Tech::Flow::Routine Login();
    Tech::Flow::Routine StartService();

    Client::Product _product;
    Engine::Ref<AuthPromptPanelContent> _content;
    bool _busy = false;
};

} // namespace Client::Screens::SetupFlow
