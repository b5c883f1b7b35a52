#pragma once

#include "engine/platform/Application.h"

#include <string>

namespace Engine::Testing {

/// A small real window that draws nothing and steps at a fixed rate, for the tests of what a
/// desktop does to it.
inline ApplicationOptions ProbeWindow(std::string title) {
    ApplicationOptions options;
    options.FixedStep = 1.0 / 60.0;
    options.SkipDrawing = true;
    options.Window.Title = std::move(title);
    options.Window.Width = 400;
    options.Window.Height = 300;
    options.Window.Graphics = false;
    options.Window.Resizable = false;
    options.Window.HighDpi = false;
    return options;
}

} // namespace Engine::Testing
