/*
 * Turns transforms and bare positions into the runtime's 3D attributes, and keeps the live-update
 * switch in stored preferences. Reading and changing the switch share one key made from the data
 * folder's path. A changed data folder therefore means a separate setting.
 */
#include "audio/FMODUtils.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"

namespace Tech::FMOD {

Sound::Attributes3D FMODUtils::To3DAttributes(const ISoundTransform& transform,
                                              const Sound::Vector* velocity) {
    auto attributes = transform.Attributes();
    // Velocity is overwritten even when none is passed, so a null pointer gives zero and not
    // whatever the transform reported.
    attributes.Velocity = velocity ? *velocity : Sound::Vector{};
    return attributes;
}

Sound::Attributes3D FMODUtils::To3DAttributes(Sound::Vector position) {
    Sound::Attributes3D attributes;
    attributes.Position = position;
    return attributes;
}

void FMODUtils::EnforceLibraryOrder() {
    Sound::Guid unused;
    (void)Sound::ParseID("", &unused);
}

std::string FMODUtils::LiveUpdateEnabledPlayerPrefsKey() {
    return Engine::Storage::DataFolder().string() + "/LiveUpdateEnabled";
}

bool FMODUtils::IsLiveUpdateEnabled() {
    auto key = LiveUpdateEnabledPlayerPrefsKey();
    // The first query stores 0, so asking also writes; from then on a value other than 1 counts as
    // off.
    if (!Engine::Preferences::HasKey(key))
        Engine::Preferences::SetInt(key, 0);
    return Engine::Preferences::GetInt(key) == 1;
}

void FMODUtils::EnableLiveUpdate() { Engine::Preferences::SetInt(LiveUpdateEnabledPlayerPrefsKey(), 1); }
void FMODUtils::DisableLiveUpdate() { Engine::Preferences::SetInt(LiveUpdateEnabledPlayerPrefsKey(), 0); }

} // namespace Tech::FMOD
