#pragma once

#include "engine/core/Guid.h"

namespace Engine::Sound {

/// Events and buses are named by the engine's identifier.
using Engine::Guid;

} // namespace Engine::Sound
