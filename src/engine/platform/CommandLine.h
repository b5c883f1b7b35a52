#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Engine {

/// The program's arguments, and the links the system opens the application with: on phones
/// the platform reports them; on the desktop they arrive as arguments.
class CommandLine {
public:
    /// Every argument, the program's own path first.
    static const std::vector<std::string>& Arguments();
    static void SetArguments(int argc, const char* const* argv);
    static void SetArguments(std::vector<std::string> arguments);

    /// The link that started the application; empty when none did.
    static const std::string& LaunchUrl();
    static void SetLaunchUrl(std::string url);
    /// Raised with the link when the running application is opened through one.
    static Event<const std::string&>& LinkActivated();
};

} // namespace Engine
