#pragma once

// Internal to the asset library.

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Engine::AssetKinds {
void RegisterBuiltIns();
/// Builds a not-yet-loaded scene from a decoded scene document.
Ref<Scene> BuildScene(Object& decoded, const std::string& address);
} // namespace Engine::AssetKinds
