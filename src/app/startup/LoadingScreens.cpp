/*
 * Finds, creates and updates the loading screen, using the screen stack itself as the record of
 * whether one exists. Overlay gives a future because a new screen must load first, and Of turns
 * that future into a usable pointer once it has a value. Show also keeps a run-long list of the
 * lines it was given.
 */
#include "app/startup/LoadingScreens.h"

#include "app/startup/SplashScreen.h"

#include "app/config/WrenfoldApp.h"

#include "engine/platform/Application.h"

namespace Client::App {

using Tech::Vexel::Screen;
using Tech::Vexel::ScreenManager;

ILoadingScreen* LoadingScreens::Current() {
    for (const auto& screen : ScreenManager::Screens())
        if (screen && !screen->IsDeleted())
            if (auto* loading = dynamic_cast<ILoadingScreen*>(screen.Get()))
                return loading;
    return nullptr;
}

bool LoadingScreens::OnTop() {
    auto* top = ScreenManager::Current();
    return top && !top->IsDeleted() && dynamic_cast<ILoadingScreen*>(top) != nullptr;
}

// An interval of 0.0 lifts the limit as soon as another screen is on top.
void LoadingScreens::PaceDrawing() { Engine::Application::SetDrawInterval(OnTop() ? DrawInterval : 0.0); }

void LoadingScreens::Show(ILoadingScreen* screen, std::optional<std::string> top,
                          std::optional<std::string> bottom) {
    if (!screen)
        return;
    // Empty lines are not recorded, though they are still set on the screen below, where they
    // replace the old text.
    for (const auto* text : {&top, &bottom})
        if (*text && !(*text)->empty())
            Shown().push_back(**text);
    if (top)
        screen->SetTopText(*top);
    if (bottom)
        screen->SetBottomText(*bottom);
}

std::vector<std::string>& LoadingScreens::Shown() {
    static std::vector<std::string> shown;
    return shown;
}

// Null until the future has its value, and again once the screen is deleted.
ILoadingScreen* LoadingScreens::Of(const ScreenFuture& future) {
    if (!future || !future->Available())
        return nullptr;
    auto* screen = future->Value().Get();
    return screen && !screen->IsDeleted() ? dynamic_cast<ILoadingScreen*>(screen) : nullptr;
}

LoadingScreens::ScreenFuture LoadingScreens::Overlay() {
    // A loading screen supplied by the screens themselves takes precedence over the one made here.
    if (auto screens = StartupScreens::Get().OverlayLoadingScreen())
        return screens;
    auto future = Engine::New<Tech::Flow::Future<Engine::Weak<Screen>>>("loading screen");
    if (auto* existing = Current()) {
        ScreenManager::BringToFront(existing->AsScreen());
        future->SetValue(Engine::Weak<Screen>(&existing->AsScreen()));
        return future;
    }
    // Without a build manifest the classroom edition is shown.
    auto edition = Config::WrenfoldApp::BuildManifest &&
                           Config::WrenfoldApp::BuildManifest->Product == Client::Product::WrenfoldWorld
                       ? Edition::Home
                       : Edition::Classroom;
    Engine::Ref<Screen> screen = Engine::New<SplashScreen>(edition);
    ScreenManager::Overlay(*screen);
    // The future is completed when the screen's Loading step is deleted, which marks its end. The
    // handler holds the screen weakly, so it does not keep it alive.
    screen->Loading->Deleted.Add([future, weak = Engine::Weak<Screen>(screen.Get())](Tech::Flow::Transient&) {
        if (!future->IsDeleted())
            future->SetValue(weak);
    });
    return future;
}

} // namespace Client::App
