#pragma once

#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Drive {

/// `in:A/B/C`: the shown object at B/C below an object named A, wherever that stands.
Engine::SceneObject* FindUnder(std::string_view path);

/// The commands of the overlay, the world map and the grown-ups' screens.
void RegisterOverlayCommands();

} // namespace Drive
