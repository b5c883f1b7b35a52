#pragma once

#include "framework/scene/Scope.h"

namespace Engine {
class Sprite;
}
namespace Engine::UI {
class Button;
}

namespace Client::Screens::Parents {

/// The two looks of the progress report's button: a plain one, and a golden one once the
/// child has learnt something since the application started.
class MiniReportButtonSprites {
public:
    explicit MiniReportButtonSprites(Tech::Vexel::Scope& scope) : _scope(&scope) {}

    /// Loads the four pictures (each look, normal and pressed) into the scope.
    Tech::Flow::Routine Initialise();
    void UpdateIcon(Engine::UI::Button& button);
    bool Loaded() const { return _progress && _noProgress; }

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Ref<Engine::Sprite> _progress, _progressPressed, _noProgress, _noProgressPressed;
};

} // namespace Client::Screens::Parents
