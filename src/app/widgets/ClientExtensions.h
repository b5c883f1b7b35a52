#pragma once

#include <glm/vec2.hpp>

namespace Client::ClientExtensions {

/// Whether a screen point (pixels, origin lower left) lies off the game's screen: true unless
/// 0 <= x <= the screen's width and 0 <= y <= its height.
bool IsOutsideScreenSpace(glm::vec2 point);

} // namespace Client::ClientExtensions
