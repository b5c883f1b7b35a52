/*
 * Compares the screen size with the last one seen on each update of the messages proxy and raises
 * an event when they differ. One shared checker, made by Initialize, holds that size.
 */
#include "app/startup/ScreenSizeChangeChecker.h"

#include "framework/flow/VexelMessagesProxy.h"

#include "engine/platform/Screen.h"

namespace Client::App {

namespace {
Engine::Ref<ScreenSizeChangeChecker>& TheChecker() {
    static Engine::Ref<ScreenSizeChangeChecker> checker;
    return checker;
}
} // namespace

// Null until Initialize has run.
ScreenSizeChangeChecker* ScreenSizeChangeChecker::Instance() { return TheChecker().Get(); }

void ScreenSizeChangeChecker::Initialize() {
    if (TheChecker())
        return;
    TheChecker() = Engine::New<ScreenSizeChangeChecker>();
    if (auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance())
        proxy->OnUpdate.Add(TheChecker().Get(), [checker = TheChecker().Get()] { checker->Check(); });
}

void ScreenSizeChangeChecker::Check() {
    int width = Engine::Screen::Width(), height = Engine::Screen::Height();
    if (width != _width || height != _height) {
        // Handlers run while _width and _height still hold the old size.
        OnScreenSizeChanged.Raise();
        _height = height;
        _width = width;
    }
}

} // namespace Client::App
