/*
 * Answers queries about the drawing surface from one process-wide ScreenState, without asking the
 * window. Update overwrites the sizes, DPI and full-screen flag; the setters pass a request to the
 * window only while the application runs, and record their flag either way.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/Application.h"

namespace Engine {

namespace {
struct ScreenState {
    glm::ivec2 Drawable{1152, 784};
    float PixelScale = 1.0f;
    float Dpi = 96.0f;
    bool FullScreen = false;
    bool NeverSleep = false;
};
ScreenState& TheScreen() {
    static ScreenState state;
    return state;
}
} // namespace

int Screen::Width() noexcept { return TheScreen().Drawable.x; }
int Screen::Height() noexcept { return TheScreen().Drawable.y; }
float Screen::PixelScale() noexcept { return TheScreen().PixelScale; }
float Screen::Dpi() noexcept { return TheScreen().Dpi; }
bool Screen::FullScreen() noexcept { return TheScreen().FullScreen; }
bool Screen::NeverSleep() noexcept { return TheScreen().NeverSleep; }

void Screen::SetFullScreen(bool fullScreen) {
    if (Application::IsRunning())
        Application::GetWindow().SetFullScreen(fullScreen);
    // Holds the state that was asked for until the next Update overwrites it.
    TheScreen().FullScreen = fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (Application::IsRunning()) {
        Application::GetWindow().SetFullScreen(fullScreen);
        // A size is passed on only for a windowed state, after full screen has been left. It is
        // not stored here: Width() and Height() change with Update.
        if (!fullScreen)
            Application::GetWindow().SetSize(width, height);
    }
    TheScreen().FullScreen = fullScreen;
}

void Screen::SetNeverSleep(bool neverSleep) {
    TheScreen().NeverSleep = neverSleep;
    if (Application::IsRunning())
        Application::GetWindow().KeepAwake(neverSleep);
}

void Screen::Update(glm::ivec2 drawable, float pixelScale, float dpi, bool fullScreen) {
    auto& s = TheScreen();
    s.Drawable = drawable;
    s.PixelScale = pixelScale;
    s.Dpi = dpi;
    s.FullScreen = fullScreen;
}

} // namespace Engine
