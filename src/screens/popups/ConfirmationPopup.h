#pragma once

#include "screens/popups/GenericPopup.h"

namespace Client::Layouts::Screens::Popups::ConfirmPopup {
class ConfirmPopupLayout;
}

namespace Client::Screens::Popups {

/// The game world's yes/no question: it loads off the stack and puts itself on top once
/// loaded; each button answers once and closes it.
class ConfirmationPopupGW : public Tech::Vexel::ScreenKind<ConfirmationPopupGW, Tech::Vexel::Screen> {
public:
    class PopupPhysical : public Tech::Vexel::CloneableWrapper<PopupPhysical, Tech::Vexel::PopupPhysical> {
    public:
        using Layout = Client::Layouts::Screens::Popups::ConfirmPopup::ConfirmPopupLayout;
        explicit PopupPhysical(Tech::Vexel::Scope& scope);
        PopupPhysical(const PopupPhysical& other);
        ~PopupPhysical() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
        bool CanvasObject() const override { return true; }

        std::string Title, Text;
        std::optional<std::string> OkText, CancelText;
        std::function<void(bool)> OnConfirmed;
        const Layout* GetLayout() const { return _layout.get(); }

    protected:
        void PostInstantiate() override;

    private:
        void Answer(bool yes);
        std::unique_ptr<Layout> _layout;
        bool _answered = false;
    };

    /// A label left out takes "OK" or "Cancel".
    ConfirmationPopupGW(std::string title, std::string text, std::optional<std::string> okText,
                        std::optional<std::string> cancelText, std::function<void(bool)> onConfirmed);
    /// Asks and gives the answer; a popup removed unanswered gives false.
    static Engine::Ref<Tech::Flow::Future<bool>> Show(const std::string& title, const std::string& text,
                                                      std::optional<std::string> okText = {},
                                                      std::optional<std::string> cancelText = {});
    PopupPhysical* GetPhysical() const { return _physical.Get(); }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    bool ManagerCheck() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    std::string _title, _text;
    std::optional<std::string> _okText, _cancelText;
    std::function<void(bool)> _onConfirmed;
    Engine::Ref<PopupPhysical> _physical;
};

} // namespace Client::Screens::Popups
