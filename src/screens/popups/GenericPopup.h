#pragma once

#include "framework/general/Seam.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Screen.h"

#include <functional>
#include <optional>
#include <string>

namespace Client::Layouts::Screens {
namespace Popups::GenericPopup {
class GenericPopupLayout;
}
namespace Popups::ParentDashboardGenericPopup {
class ParentDashboardGenericPopupLayout;
}
namespace SetupFlow::SetupFlowPopup {
class SetupFlowPopupLayout;
}
namespace TeacherPlatform::Common::Moulds::GenericPopup {
class GenericPopupLayout;
}
} // namespace Client::Layouts::Screens

namespace Client::Screens::Popups {

/// The teacher's screen as the shared popups see it, installed by that screen: they take its
/// look and stand over it. The null form is no teacher's screen.
class TeacherPlatformPopups : public Tech::General::Seam<TeacherPlatformPopups> {
public:
    /// The running screen's highlights container, above its dimming, once its layout exists.
    virtual Engine::SceneObject* Highlights() { return nullptr; }
    /// The running screen's scope, where a message of a digital game with no run of its own goes.
    virtual Tech::Vexel::Scope* Scope() { return nullptr; }
};

/// Whether the parents' area is open, installed by it, so the popups take its look; the null
/// form is an area that is not open.
class ParentsAreaPopups : public Tech::General::Seam<ParentsAreaPopups> {
public:
    virtual bool Open() { return false; }
};

/// Every message box and yes/no question of the application: the look follows where the
/// application is (the first-run flow, the parents' area or the game world).
class GenericPopup {
public:
    enum class PopupDesign : int32_t {
        TeacherPlatform = 0,
        ParentDashboard = 1,
        GameWorld = 2,
        SetupFlow = 3
    };
    enum class ResponseState : int32_t { DidNotResponse = 0, Confirmed = 1, Canceled = 2 };

    static PopupDesign DetectPopupDesign();
    /// Shows a message; the screen is deleted when the popup closes, so callers wait on it.
    static Engine::Ref<Tech::Vexel::Screen> Show(const std::string& title, const std::string& text,
                                                 std::optional<PopupDesign> forcedDesign = std::nullopt,
                                                 bool forceOnTop = false);
    static Engine::Ref<Tech::Vexel::Screen> Confirm(const std::string& title, const std::string& text,
                                                    std::optional<std::string> confirmButtonLabel = {},
                                                    std::optional<std::string> cancelButtonLabel = {},
                                                    std::function<void(bool)> responded = {},
                                                    std::function<void()> confirmed = {},
                                                    std::function<void()> cancelled = {},
                                                    std::optional<PopupDesign> forcedDesign = std::nullopt);
    static Engine::Ref<Tech::Flow::Future<ResponseState>>
    ConfirmAsFuture(const std::string& title, const std::string& text,
                    std::optional<std::string> confirmButtonLabel = {},
                    std::optional<std::string> cancelButtonLabel = {});
};

/// The game world's message: a title band shown only for a title, the text and one button.
class GenericPopupGame : public Tech::Vexel::CloneableWrapper<GenericPopupGame, Tech::Vexel::PopupPhysical> {
public:
    using Layout = Client::Layouts::Screens::Popups::GenericPopup::GenericPopupLayout;
    explicit GenericPopupGame(Tech::Vexel::Scope& scope);
    GenericPopupGame(const GenericPopupGame& other);
    ~GenericPopupGame() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    std::string Title() const;
    void SetTitle(const std::string& title);
    std::string Text() const;
    void SetText(const std::string& text);
    std::string OkText() const;
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    /// The height the title band takes in the panel.
    static constexpr float TitleBandHeight = 100;
    std::unique_ptr<Layout> _layout;
    bool _titleBand = true; ///< as authored
};

/// The parents' area message: the text and an OK button, the box fitted to the text.
class GenericPopupParentDashboard
    : public Tech::Vexel::CloneableWrapper<GenericPopupParentDashboard, Tech::Vexel::PopupPhysical> {
public:
    using Layout =
        Client::Layouts::Screens::Popups::ParentDashboardGenericPopup::ParentDashboardGenericPopupLayout;
    explicit GenericPopupParentDashboard(Tech::Vexel::Scope& scope);
    GenericPopupParentDashboard(const GenericPopupParentDashboard& other);
    ~GenericPopupParentDashboard() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetText(const std::string& text);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
};

/// The teacher's message: the text and an OK button over the dimmed screen; the title is not
/// shown.
class GenericPopupTeacherPlatform
    : public Tech::Vexel::CloneableWrapper<GenericPopupTeacherPlatform, Tech::Vexel::PopupPhysical> {
public:
    using Layout =
        Client::Layouts::Screens::TeacherPlatform::Common::Moulds::GenericPopup::GenericPopupLayout;
    explicit GenericPopupTeacherPlatform(Tech::Vexel::Scope& scope);
    GenericPopupTeacherPlatform(const GenericPopupTeacherPlatform& other);
    ~GenericPopupTeacherPlatform() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetText(const std::string& text);
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
};

/// The first-run flow's message.
class GenericSetupFlowPopup
    : public Tech::Vexel::CloneableWrapper<GenericSetupFlowPopup, Tech::Vexel::PopupPhysical> {
public:
    using Layout = Client::Layouts::Screens::SetupFlow::SetupFlowPopup::SetupFlowPopupLayout;
    explicit GenericSetupFlowPopup(Tech::Vexel::Scope& scope);
    GenericSetupFlowPopup(const GenericSetupFlowPopup& other);
    ~GenericSetupFlowPopup() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetTitle(const std::string& title);
    void SetText(const std::string& text);

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
};

/// A popup with no behaviour of its own, such as a loading cover.
class GenericBlankPopup : public Tech::Vexel::CloneableWrapper<GenericBlankPopup, Tech::Vexel::Physical> {
public:
    GenericBlankPopup(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey)
        : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }

private:
    Tech::Vexel::Assets::AssetKey _mouldKey;
};

/// The base of popups that ask for a grown-up's agreement before something that cannot be undone.
class GenericConsentualPopup : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    bool HasConsent() const noexcept { return _hasConsent; }
    bool CanvasObject() const override { return true; }
    void CloseWindow();

protected:
    void SetHasConsent(bool consent) noexcept { _hasConsent = consent; }

private:
    bool _hasConsent = false;
};

} // namespace Client::Screens::Popups
