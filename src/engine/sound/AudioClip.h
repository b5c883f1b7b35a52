#pragma once

#include "engine/core/Object.h"
#include "engine/sound/Pcm.h"

#include <memory>
#include <string>

namespace Engine::Sound {

/// A piece of audio held in memory: what a recording or a loaded audio asset gives.
class AudioClip : public Engine::Object {
public:
    AudioClip(std::string name, std::shared_ptr<Pcm> data) : Name(std::move(name)), _data(std::move(data)) {}

    std::string Name;

    float Length() const { return float(_data->Seconds()); }
    int Frequency() const { return _data->SampleRate; }
    int Channels() const { return _data->Channels; }
    size_t SampleFrames() const { return _data->Frames(); }
    /// Interleaved samples from the first frame.
    const std::vector<float>& Samples() const { return _data->Samples; }
    const std::shared_ptr<Pcm>& Data() const { return _data; }

private:
    std::shared_ptr<Pcm> _data;
};

} // namespace Engine::Sound
