#pragma once

#include "screens/popups/GenericPopup.h"

namespace Client::Layouts::Screens::Popups::ConfirmPopup {
class ConfirmPopupLayout;
}
namespace Client::Layouts::Screens::TeacherPlatform::Common::Moulds::TPConfirmationPopup {
class TPConfirmationPopupLayout;
}
namespace Client::Layouts::Activities::DigitalActivities::Common::Physicals::DigitalActivityConfirmation {
class DigitalActivityConfirmationLayout;
}

namespace Client::UiExtensions {
class TeacherDashboardText;
}
namespace Client::Screens::Popups {

/// The window of a yes-or-no question: its title, text and button labels, and its two buttons,
/// the first press of either answering once and taking the window away. Each kind binds its own
/// template and hands its parts to `Fill`.
class ConfirmationPhysical : public Tech::Vexel::PopupPhysical {
public:
    using Tech::Vexel::PopupPhysical::PopupPhysical;
    bool CanvasObject() const override { return true; }

    std::string Title, Text;
    /// Left out, the template's label stays.
    std::optional<std::string> OkText, CancelText;

protected:
    void Fill(Client::UiExtensions::TeacherDashboardText& title,
              Client::UiExtensions::TeacherDashboardText& text,
              Client::UiExtensions::TeacherDashboardText& okLabel,
              Client::UiExtensions::TeacherDashboardText& cancelLabel, Engine::Event<>& okClicked,
              Engine::Event<>& cancelClicked);
    /// Who hears the answer.
    virtual const std::function<void(bool)>& Answered() const = 0;

private:
    void Answer(bool yes);
    bool _answered = false;
};

/// The game world's yes/no question: it loads off the stack and puts itself on top once
/// loaded; each button answers once and closes it.
class ConfirmationPopupGW : public Tech::Vexel::ScreenKind<ConfirmationPopupGW, Tech::Vexel::Screen> {
public:
    class PopupPhysical : public Tech::Vexel::CloneableWrapper<PopupPhysical, ConfirmationPhysical> {
    public:
        using Layout = Client::Layouts::Screens::Popups::ConfirmPopup::ConfirmPopupLayout;
        explicit PopupPhysical(Tech::Vexel::Scope& scope);
        PopupPhysical(const PopupPhysical& other);
        ~PopupPhysical() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

        std::function<void(bool)> OnConfirmed;
        const Layout* GetLayout() const { return _layout.get(); }

    protected:
        void PostInstantiate() override;
        const std::function<void(bool)>& Answered() const override { return OnConfirmed; }

    private:
        std::unique_ptr<Layout> _layout;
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

/// The teacher's yes/no question, asked wherever the teacher platform runs: it loads off the
/// stack, stands over the platform's content once loaded and each button answers once and
/// closes it. The template's labels stay where none is given.
class ConfirmationPopupTP : public Tech::Vexel::ScreenKind<ConfirmationPopupTP, Tech::Vexel::Screen> {
public:
    class PopupPhysical : public Tech::Vexel::CloneableWrapper<PopupPhysical, ConfirmationPhysical> {
    public:
        using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Moulds::TPConfirmationPopup::
            TPConfirmationPopupLayout;
        explicit PopupPhysical(Tech::Vexel::Scope& scope);
        PopupPhysical(const PopupPhysical& other);
        ~PopupPhysical() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

        std::function<void(bool)> OnComfirmed;
        const Layout* GetLayout() const { return _layout.get(); }

    protected:
        void PostInstantiate() override;
        const std::function<void(bool)>& Answered() const override { return OnComfirmed; }

    private:
        std::unique_ptr<Layout> _layout;
    };

    ConfirmationPopupTP(std::string title, std::string blurb, std::optional<std::string> confirm,
                        std::optional<std::string> cancel, std::function<void(bool)> onRespond);
    PopupPhysical* GetPhysical() const { return _physical.Get(); }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    bool ManagerCheck() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    std::string _title, _blurb;
    std::optional<std::string> _confirm, _cancel;
    std::function<void(bool)> _onRespond;
    Engine::Ref<PopupPhysical> _physical;
};

/// A digital game's message with one button; the caller loads and instantiates it.
class ConfirmationPopupDA : public Tech::Vexel::CloneableWrapper<ConfirmationPopupDA, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::DigitalActivities::Common::Physicals::
        DigitalActivityConfirmation::DigitalActivityConfirmationLayout;
    ConfirmationPopupDA(Tech::Vexel::Scope& scope, std::string text, std::optional<std::string> okText,
                        std::function<void()> onConfirm);
    ConfirmationPopupDA(const ConfirmationPopupDA& other);
    ~ConfirmationPopupDA() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Made in the scope of the game that runs, or of the teacher's screen when none does; none
    /// when there is neither. An OK button when `okText` is left out.
    static Engine::Ref<ConfirmationPopupDA> Show(const std::string& text, std::optional<std::string> okText,
                                                 std::function<void()> onConfirmed);

    std::string Text;
    std::optional<std::string> ConfirmText;
    std::function<void()> OnConfirmed;
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    bool _answered = false;
};

} // namespace Client::Screens::Popups
