#pragma once

#include <glm/vec2.hpp>

namespace Engine {
class Transform;
}
namespace Engine::UI {
class RectTransform;
}

namespace Client::UiExtensions {

/// A rectangle's real size on each axis: its size delta where its anchors on that axis meet,
/// else its drawn width (height).
glm::vec2 GetRealSize(const Engine::UI::RectTransform& rectTransform);

/// The outermost rectangle above `rect` (itself when its parent is no rectangle): the canvas it
/// is laid out on.
const Engine::Transform& OutermostRect(const Engine::UI::RectTransform& rect);

} // namespace Client::UiExtensions
