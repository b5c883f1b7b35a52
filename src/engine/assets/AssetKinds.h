#pragma once

// Internal to the asset library.

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace Engine::AssetKinds {
void RegisterBuiltIns();
/// Templates and scenes: documents whose named assets are decoded beside them.
bool IsDocument(const std::string& extension);
/// Every text in a decoded document that may be an address; empty for other kinds.
std::vector<std::string> NamedAddresses(const Object& decoded);
/// Builds a not-yet-loaded scene from a decoded scene document.
Ref<Scene> BuildScene(Object& decoded, const std::string& address);
} // namespace Engine::AssetKinds
