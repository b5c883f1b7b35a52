#pragma once

#include <string>
#include <string_view>

namespace Tech::Localisation {

/// UTF-8 to 16-bit units and back; malformed input becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

} // namespace Tech::Localisation
