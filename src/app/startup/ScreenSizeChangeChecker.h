#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Client::App {

/// Raises OnScreenSizeChanged on the first frame and whenever the screen's size changes.
class ScreenSizeChangeChecker : public Engine::Object {
public:
    static ScreenSizeChangeChecker* Instance();
    /// Makes the checker once; a second call does nothing.
    static void Initialize();
    Engine::Event<> OnScreenSizeChanged;
    void Check();

private:
    int _width = 0, _height = 0;
};

} // namespace Client::App
