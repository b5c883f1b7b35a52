#pragma once

#include "framework/engine/GeTransform.h"
#include "world/data/AreaNames.h"

#include <optional>

namespace Client::Areas {

/// Where a child is put who is sent into the area with no doorway chosen: past its first
/// doorway, or, in an area with no way in (an arena, a game's garden, the shop), on the
/// player's spot of its tables; nothing when it has neither.
std::optional<Tech::Vexel::GeTransform> DefaultSpawnPoint(AreaNames area);

} // namespace Client::Areas
