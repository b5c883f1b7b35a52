/*
 * Tells whether a point falls off the game canvas, with the edges counting as on it.
 */
#include "app/widgets/ClientExtensions.h"

#include "framework/scene/GameCanvas.h"

namespace Client::ClientExtensions {

bool IsOutsideScreenSpace(glm::vec2 point) {
    using Tech::Vexel::GameCanvas;
    // Negating the inside test makes a NaN coordinate count as outside.
    return !(point.x >= 0 && point.y >= 0 && point.x <= GameCanvas::ScreenWidth() &&
             point.y <= GameCanvas::ScreenHeight());
}

} // namespace Client::ClientExtensions
