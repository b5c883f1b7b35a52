#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {

class Shader;

/// Registers `shader` under `name` too, so that look-ups by either name find it.
void RegisterShaderName(std::string_view name, const Ref<Shader>& shader);

} // namespace Engine
