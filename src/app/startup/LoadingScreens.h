#pragma once

#include "app/startup/StartupHooks.h"

#include "framework/flow/Future.h"

#include <optional>
#include <string>
#include <vector>

namespace Client::App {

/// The one loading screen of the stack, over everything else while the application gets ready.
class LoadingScreens {
public:
    using ScreenFuture = Engine::Ref<Tech::Flow::Future<Engine::Weak<Tech::Vexel::Screen>>>;
    /// An existing loading screen is brought to the front and given at once; otherwise a new one
    /// is put on top and given when it has loaded.
    static ScreenFuture Overlay();
    /// The loading screen on the stack; null when there is none.
    static ILoadingScreen* Current();
    static ILoadingScreen* Of(const ScreenFuture& future);
    /// Whether a loading screen is the top of the stack, covering everything beneath it.
    static bool OnTop();
    /// Stepped every frame: while a loading screen is on top, frames are drawn at most every
    /// `DrawInterval` seconds, so that the steps of loading, each of which waits for the next
    /// frame, are not held back by drawing a cover that hardly changes (its world still turns).
    static void PaceDrawing();
    static constexpr double DrawInterval = 0.1;
    /// Sets the lines given (none keeps a line) on the screen, when there is one.
    static void Show(ILoadingScreen* screen, std::optional<std::string> top,
                     std::optional<std::string> bottom);
    /// Every line the start-up sequences have put on a loading screen in this run, in order.
    static std::vector<std::string>& Shown();
};

} // namespace Client::App
