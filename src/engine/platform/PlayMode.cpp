/*
 * Holds one process-wide flag, true at first, which a registered reset puts back to true.
 */
#include "engine/platform/PlayMode.h"

#include "engine/core/StaticReset.h"

namespace Engine {

namespace {
bool& Playing() {
    static bool playing = true;
    // Runs once, on the first call.
    static const bool registered = (StaticReset::Register("PlayMode", [] { playing = true; }), true);
    (void)registered;
    return playing;
}
} // namespace

bool PlayMode::IsPlaying() noexcept { return Playing(); }
void PlayMode::SetPlaying(bool playing) noexcept { Playing() = playing; }

} // namespace Engine
