#pragma once

#include "app/text/Style.h"
#include "app/text/TeacherPlatformStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Client::TeacherPlatform {

/// The shared table of named text styles. Callers share the instances.
class TeacherPlatformStyles {
public:
    /// `Custom` raises: a custom style is given to the widget by code.
    static TeacherPlatformStyle& GetStyle(Style style);
    /// By exact name; a name the table lacks is logged and raised.
    static TeacherPlatformStyle& GetStyle(std::string_view style);
    /// Every style's name in table order.
    static std::vector<std::string> GetStyleNames();
    /// The name of a style value, or empty for a value the table lacks.
    static std::string NameOf(Style style);
};

} // namespace Client::TeacherPlatform
