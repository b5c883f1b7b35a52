#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// Property names are interned once, so materials and globals are looked up by number.
using PropertyId = int;

PropertyId PropertyToId(std::string_view name);
const std::string& PropertyName(PropertyId id);

/// One value a material or the global table holds: a float, a vector (colours too), a
/// matrix, a texture, or an array of vectors or matrices.
using PropertyValue =
    std::variant<float, glm::vec4, glm::mat4, Ref<Texture>, std::vector<glm::vec4>, std::vector<glm::mat4>>;

/// The shader's declaration of a property: its default when a material does not set it.
struct ShaderPropertyDefault {
    std::string name;
    PropertyValue value;
    /// For textures: "white", "black" or "transparent", used while no texture is set.
    std::string defaultTexture = "white";
};

} // namespace Engine
