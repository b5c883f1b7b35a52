#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <utility>

namespace Engine {
class SceneObject;
}

namespace Drive {

/// A shown object named as `in:` names it, on the game canvas or, failing that, anywhere in the
/// loaded scenes (the teacher's screens have canvases of their own).
Engine::SceneObject* FindShown(std::string_view path);

/// Where a shown canvas object draws, lower-left and upper-right in world units: a text by the
/// characters it draws, another graphic by its rectangle. Empty when it draws nothing.
std::optional<std::pair<glm::vec3, glm::vec3>> DrawnBox(const Engine::SceneObject& object);

/// `dialogue FILE` plays a conversation of the file in the dialogue box; targets named
/// `ui:PATH` are the canvas objects at that path; `apart` and `label-clear` measure a layout.
void RegisterWidgetCommands();

} // namespace Drive
