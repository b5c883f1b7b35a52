#pragma once

#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

/// The names of a type kept as a type index, as the type's own information gives them.
std::string_view ShortTypeName(std::type_index type);
std::string FullTypeName(std::type_index type);

} // namespace Engine
