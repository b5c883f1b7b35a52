#pragma once

#include <cstdint>
#include <string_view>

namespace Tech::General {

/// Reading numbers from stored text in the application's culture: "." is the decimal
/// separator whatever the device's locale; blanks around the number are allowed. Anything
/// else, or a value out of range, throws InvalidArgumentError.
class NumberText {
public:
    static int32_t ParseInt32(std::string_view text);
    static int64_t ParseInt64(std::string_view text);
    static float ParseSingle(std::string_view text);
    /// "true" or "false" in any letter case.
    static bool ParseBoolean(std::string_view text);
};

} // namespace Tech::General
