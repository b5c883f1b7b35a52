#pragma once

#include "app/startup/StartupHooks.h"

#include "layouts/MainMenuAndLearningJourney.h"

#include "framework/scene/Screen.h"

#include "engine/render/Sprite.h"

namespace Client::UiExtensions {
class TeacherDashboardText;
}

namespace Client::Screens::LoadingScreen {

/// The view of the loading screen: the sky, the logo over a turning world, two lines of text.
class LoadingScreenPhysical : public Tech::Vexel::Physical {
public:
    using Layout = Client::Layouts::Screens::LoadingScreen::LoadingScreen::LoadingScreenLayout;
    explicit LoadingScreenPhysical(Tech::Vexel::Scope& scope);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const std::string& TopText() const noexcept { return _top; }
    void SetTopText(const std::string& text);
    const std::string& BottomText() const noexcept { return _bottom; }
    void SetBottomText(const std::string& text);
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);
    bool ShowNonBrandedSpinner() const;
    void SetShowNonBrandedSpinner(bool show);
    void RelocaliseText();
    void SetLogo(const Engine::Ref<Engine::Sprite>& sprite);
    /// The two lines' styled texts, for callers that set a text and the font that suits it.
    Client::UiExtensions::TeacherDashboardText* TopTeacherDashboardText() const;
    Client::UiExtensions::TeacherDashboardText* BottomTeacherDashboardText() const;
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
    std::string _top;
    std::string _bottom;
};

/// The cover over everything while the application gets ready. There is one at most; start-up
/// asks for it, writes into it and takes it away when the first screen is ready.
class LoadingScreen : public Tech::Vexel::ScreenKind<LoadingScreen, Tech::Vexel::Screen>,
                      public Client::App::ILoadingScreen {
public:
    using ScreenFuture = Engine::Ref<Tech::Flow::Future<Engine::Weak<Tech::Vexel::Screen>>>;

    /// The loading screen on the stack, brought to the front, at once; otherwise a new one once
    /// it has loaded and been put on top. Asking again while that one loads waits for the same.
    static ScreenFuture Overlay();
    /// Makes a loading screen, lets it load off the stack, puts it on top and hands it over.
    static Tech::Flow::Routine
    CreateLoadingScreen(std::function<void(LoadingScreen*)> overlayCompleteCallback);

    void SetTopText(const std::string& text) override;
    void SetBottomText(const std::string& text) override;
    const std::string& TopText() const override;
    const std::string& BottomText() const override;
    Tech::Vexel::Screen& AsScreen() override { return *this; }
    LoadingScreenPhysical* View() const { return _loadingScreenPhysical.Get(); }
    Client::UiExtensions::TeacherDashboardText* TopTeacherDashboardText() const;
    Client::UiExtensions::TeacherDashboardText* BottomTeacherDashboardText() const;

protected:
    /// The edition's logo first, then the view.
    Tech::Flow::Routine LoadAllContent() override;
    void CreatePhysicals() override;
    void PostLoad() override;
    /// It loads before it is put on the stack.
    bool ManagerCheck() const override { return false; }

private:
    Tech::Flow::Routine Turn();
    Engine::Ref<LoadingScreenPhysical> _loadingScreenPhysical;
    Engine::Ref<Engine::Sprite> _loadingLogo;
    std::string _none;
};

} // namespace Client::Screens::LoadingScreen
