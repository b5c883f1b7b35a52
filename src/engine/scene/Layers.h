#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 layer numbers and their names. Cameras and ray casts select layers by bit masks.
/// Layers 0 to 5 carry the engine's own names ("Default", "TransparentFX", "Ignore Raycast",
/// "Water", "UI" on 0, 1, 2, 4, 5); the application names the others.
class Layers {
public:
    /// The number of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or empty.
    static std::string LayerToName(int layer);
    /// Names a layer; a number outside 0 to 31 is refused.
    static void Define(int layer, std::string name);
    /// A mask with the bits of the named layers; unknown names add nothing.
    static uint32_t Mask(std::initializer_list<std::string_view> names);
};

} // namespace Engine
