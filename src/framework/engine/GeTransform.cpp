/*
 * Writes a transform as one line of text, with two decimals for position and scale and five for
 * the quaternion, w last.
 */
#include "framework/engine/GeTransform.h"

#include "engine/core/Format.h"

namespace Tech::Vexel {

std::string GeTransform::ToString() const {
    return Engine::Format(
        "Position: ({0:F2}, {1:F2}, {2:F2}) Rotation: ({3:F5}, {4:F5}, {5:F5}, {6:F5}) Scale: "
        "({7:F2}, {8:F2}, {9:F2})",
        Position.x, Position.y, Position.z, Rotation.x, Rotation.y, Rotation.z, Rotation.w, Scale.x, Scale.y,
        Scale.z);
}

} // namespace Tech::Vexel
