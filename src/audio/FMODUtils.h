#pragma once

#include "audio/FMODTypes.h"

namespace Tech::FMOD {

/// Conversions to the runtime's 3D attributes; engine coordinates pass unchanged.
class FMODUtils {
public:
    static Sound::Vector ToFMODVector(float x, float y, float z) { return {x, y, z}; }
    /// Position, forward and up of a transform, with zero velocity unless one is given.
    static Sound::Attributes3D To3DAttributes(const ISoundTransform& transform,
                                              const Sound::Vector* velocity = nullptr);
    /// A bare position, facing +z with +y up.
    static Sound::Attributes3D To3DAttributes(Sound::Vector position);
    /// The runtime is linked into the program, so there is no library to load first; this
    /// only checks that the runtime answers.
    static void EnforceLibraryOrder();

    /// The developer's live-update switch, kept per project folder in stored preferences.
    static std::string LiveUpdateEnabledPlayerPrefsKey();
    static bool IsLiveUpdateEnabled();
    static bool CanEnableLiveUpdate() { return !IsLiveUpdateEnabled(); }
    static bool CanDisableLiveUpdate() { return IsLiveUpdateEnabled(); }
    static void EnableLiveUpdate();
    static void DisableLiveUpdate();
};

} // namespace Tech::FMOD
