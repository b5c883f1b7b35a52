#pragma once

#include "engine/core/BoundingBox.h"

namespace Engine {

/// Whether the straight line from `from` to `to` passes through the box (touching counts).
bool SegmentMeetsBox(const BoundingBox& box, const glm::vec3& from, const glm::vec3& to);

} // namespace Engine
