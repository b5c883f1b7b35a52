/*
 * Builds the message for a failed start of the sound system and passes the sound layer's log lines
 * to the engine's diagnostics.
 */
#include "audio/FMODTypes.h"

#include "engine/core/Diagnostics.h"

namespace Tech::FMOD {

// The base class is initialised first, so the message reads location before the last initialiser
// moves it away.
SystemNotInitializedException::SystemNotInitializedException(Sound::Result result, std::string location)
    : Engine::Error("FMOD Studio initialization failed : " + location + " : " +
                    std::string(Sound::ResultName(result)) + " : " + std::string(Sound::ResultText(result))),
      Result(result), Location(std::move(location)) {}

void LogError(const std::string& text) { Engine::Diagnostics::Report(Engine::Severity::Error, "FMOD", text); }
void LogWarning(const std::string& text) {
    Engine::Diagnostics::Report(Engine::Severity::Warning, "FMOD", text);
}

} // namespace Tech::FMOD
