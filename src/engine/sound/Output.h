#pragma once

#include "engine/sound/Types.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine::Sound {

/// Where the mixed stereo blocks go. Each device has a null form, so time advances and
/// callbacks come whether or not a speaker is attached.
class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    /// Takes `frames` interleaved stereo frames.
    virtual void Write(std::span<const float> samples) = 0;
    virtual void Suspend(bool suspend) {}
    /// What loopback rendered since the last call; empty for the other forms.
    virtual std::vector<float> TakeRendered() { return {}; }

    /// The default playback device; null when none opens.
    static std::unique_ptr<OutputDevice> OpenDefault(int sampleRate);
    /// The audio library's offline loopback device; null when it is unavailable.
    static std::unique_ptr<OutputDevice> OpenLoopback(int sampleRate);
    static std::unique_ptr<OutputDevice> OpenNull();
};

} // namespace Engine::Sound
