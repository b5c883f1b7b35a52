#pragma once

#include "engine/core/Ref.h"
#include "engine/sound/AudioClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sound {

/// Where recorded samples come from. The real one captures through the audio library; a test
/// or the play-through driver installs one that plays a file into the "microphone".
class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;
    virtual bool Start(int sampleRate) = 0;
    /// Mono samples captured since the last call.
    virtual std::vector<float> Take() = 0;
    virtual void Stop() = 0;
};

/// The microphone: a device list, and recordings into clips of a fixed length. Samples arrive
/// as Update() or End() collects them; a clip that is not filled stays silent at its end.
class Microphone {
public:
    /// The capture devices by name; empty when there is no microphone.
    static std::vector<std::string> Devices();
    /// Starts recording `lengthSec` seconds at `frequency` Hz on the named device (empty:
    /// the default); null when the device cannot start.
    static Ref<AudioClip> Start(const std::string& device, bool loop, int lengthSec, int frequency);
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    /// Moves captured samples into the clip being recorded.
    static void Update();

    /// Replaces the platform's microphone; with a null factory there is no microphone at all.
    using Factory = std::function<std::unique_ptr<CaptureDevice>(const std::string& device)>;
    static void SetDevices(std::vector<std::string> names, Factory factory);
    static void UsePlatformDevices();
};

} // namespace Engine::Sound
