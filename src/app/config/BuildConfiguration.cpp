/*
 * Turns the manifest's build configuration into the object that answers for it, and builds the
 * error for a value outside the enum.
 */
#include "app/config/BuildConfiguration.h"

namespace Client::Config {

// Returns the error instead of throwing it, so the throw stands at the call. The caller casts its
// enum to int64_t, which lets one helper serve different enums.
Engine::InvalidArgumentError ArgumentOutOfRange(const char* parameter, int64_t value) {
    return Engine::InvalidArgumentError(
        std::string("Specified argument was out of the range of valid values. "
                    "(Parameter '") +
        parameter + "') Actual value was " + std::to_string(value) + ".");
}

std::shared_ptr<IBuildConfiguration>
BuildConfigurationFactory::Create(BuildConfiguration buildConfiguration) {
    switch (buildConfiguration) {
    case BuildConfiguration::Release: return std::make_shared<ReleaseBuildConfiguration>();
    case BuildConfiguration::Debug:
    case BuildConfiguration::Profile: return std::make_shared<DebugBuildConfiguration>();
    }
    // The switch has no default, so a value that matches no case lands here.
    throw ArgumentOutOfRange("buildConfiguration", static_cast<int64_t>(buildConfiguration));
}

} // namespace Client::Config
