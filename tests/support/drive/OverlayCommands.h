#pragma once

#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Drive {

/// `in:A/B/C`: the shown object at B/C below an object whose name starts with A, wherever that
/// stands on the game canvas, or below `root` where one is given.
Engine::SceneObject* FindUnder(std::string_view path, Engine::SceneObject* root = nullptr);

/// The commands of the overlay, the world map and the grown-ups' screens.
void RegisterOverlayCommands();

} // namespace Drive
