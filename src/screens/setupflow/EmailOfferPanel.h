#pragma once

#include "screens/setupflow/SetupFlowPanel.h"

#include "services/BuildManifest.h"

#include <string>

namespace Client::Screens::SetupFlow {

/// The address field and the error line of the e-mail offer.
class EmailOfferPanelContent
    : public Tech::Vexel::CloneableWrapper<EmailOfferPanelContent, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::SetupFlow::EmailOffer::EmailOfferLayout;
    explicit EmailOfferPanelContent(Tech::Vexel::Scope& scope);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

    std::string Email() const;
    std::string Error() const;
    void SetError(const std::string& error);
    void SetInteractable(bool interactable);
    void ReloadTextStyles();
    /// A space of any kind is dropped as it is typed or pasted.
    static char32_t ValidateInput(const std::string& text, int position, char32_t character);

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
};

/// The last question of the first run, for players in Thailand who chose to play offline:
/// news by e-mail. Send posts the address to the service; Skip goes on without it.
class EmailOfferPanel : public Tech::Vexel::CloneableWrapper<EmailOfferPanel, SetupFlowPanel> {
public:
    static constexpr const char* ThaiRegionCode = "TH";

    EmailOfferPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings,
                    Client::Product product);

    Tech::Flow::Routine Prepare() override;
    void SetInteractable(bool interactable) override;
    void SetContinueActive(bool active) override;
    void SetBackActive(bool active) override;
    bool ShouldDisplay() override;
    bool ShouldInstantiate() override;

    void OnSubmit();
    void OnSkip();
    bool Submitting() const;
    EmailOfferPanelContent& Content() const { return *_content; }

    /// The address rules: two characters or more before a single "@", and a domain with a
    /// dot whose last part has two characters or more; no spaces.
    static bool ValidateEmail(const std::string& email);
    /// The marketing address of the edition's service.
    static std::string MarketingUrl(Client::Product product);
    /// The request body: the address as typed and the interface language's number.
    static std::string MarketingBody(const std::string& email, int language);

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine RegisterEmailAddress();
    void SetAndRelocaliseText();

    Client::Product _product;
    Engine::Ref<EmailOfferPanelContent> _content;
    Engine::Ref<Tech::Flow::Transient> _submitCoroutine;
};

} // namespace Client::Screens::SetupFlow
