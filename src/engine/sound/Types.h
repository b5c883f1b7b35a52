#pragma once

#include "engine/sound/Guid.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine::Sound {

/// Engine coordinates pass unchanged: y up, metres, +z forward, left-handed.
struct Vector {
    float X = 0, Y = 0, Z = 0;
};

/// Where a source or a listener is and how it is turned.
struct Attributes3D {
    Vector Position;
    Vector Velocity;
    Vector Forward{0, 0, 1};
    Vector Up{0, 1, 0};
};

/// The numbers are those the callers store and compare.
enum class PlaybackState { Playing = 0, Sustaining = 1, Stopped = 2, Starting = 3, Stopping = 4 };
enum class StopMode { AllowFadeOut = 0, Immediate = 1 };
enum class LoadingState { Unloading, Unloaded, Loading, Loaded, Error };
/// Where the mix goes. Loopback renders through the audio library's offline device, so a
/// test can read back exactly what a speaker would have played.
enum class OutputType { AutoDetect, NoSound, Loopback };
enum class ParameterType { GameControlled = 0, AutomaticDistance = 1 };
enum class EventProperty { MinimumDistance = 3, MaximumDistance = 4 };

/// Callback kinds as bit flags; a mask of them selects what an instance reports.
namespace CallbackType {
inline constexpr uint32_t Started = 0x00000010;
inline constexpr uint32_t Stopped = 0x00000020;
inline constexpr uint32_t CreateProgrammerSound = 0x00000080;
inline constexpr uint32_t DestroyProgrammerSound = 0x00000100;
inline constexpr uint32_t TimelineMarker = 0x00000800;
inline constexpr uint32_t SoundPlayed = 0x00002000;
inline constexpr uint32_t SoundStopped = 0x00004000;
inline constexpr uint32_t All = 0xFFFFFFFF;
} // namespace CallbackType

struct ParameterDescription {
    std::string Name;
    float Minimum = 0, Maximum = 1, Default = 0;
    ParameterType Type = ParameterType::GameControlled;
};

struct UserProperty {
    std::string Name;
    std::string Value;
};

class Sound;
/// Filled by the callback of a programmer instrument: the sound to play for it.
struct ProgrammerSoundProperties {
    std::string Name;
    Sound* SoundHandle = nullptr;
    int SubsoundIndex = -1;
};

struct TimelineMarkerProperties {
    std::string Name;
    int Position = 0;
};

class EventInstance;
/// The instance callback. `parameters` points at a ProgrammerSoundProperties or a
/// TimelineMarkerProperties for those two kinds, and is null otherwise.
using EventCallback = std::function<void(uint32_t type, EventInstance instance, void* parameters)>;

/// Mixer set-up; a sample rate of 0 takes the default of 48000 Hz.
struct SoftwareFormat {
    int SampleRate = 0;
    int RealChannels = 32;
    int VirtualChannels = 128;
};

} // namespace Engine::Sound
