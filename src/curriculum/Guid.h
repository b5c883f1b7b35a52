#pragma once

#include "curriculum/Errors.h"
#include "engine/core/Guid.h"

#include <string>
#include <string_view>

namespace Orvane::Curriculum::Data {

using Engine::Guid;

/// The curriculum's documents hold their identifiers as text; a text that is not one is a
/// FormatError naming it.
inline Guid ParseGuid(std::string_view text) {
    if (auto guid = Guid::Parse(text))
        return *guid;
    throw FormatError("Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx): " +
                      std::string(text));
}

} // namespace Orvane::Curriculum::Data
