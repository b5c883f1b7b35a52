/*
 * Takes mixed stereo float blocks to the default playback device, to an offline render or nowhere.
 * OpenAlOutput queues each block on one streaming source; LoopbackOutput uses the same queue, then
 * at once renders as many frames as it was given and keeps them for TakeRendered(). Setup must
 * succeed before the first Write(), which the factory functions ensure by returning null
 * otherwise. The methods that drive the source make their own context current first, because
 * OpenAL calls act on whichever context is current.
 */
#include "engine/sound/Output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <utility>

#include <algorithm>

namespace Engine::Sound {

namespace {

class NullOutput final : public OutputDevice {
public:
    void Write(std::span<const float>) override {}
};

/// One streaming stereo source fed with float blocks.
class OpenAlOutput : public OutputDevice {
public:
    ~OpenAlOutput() override {
        if (_context) {
            alcMakeContextCurrent(_context);
            // Stopping marks the queued buffers as processed, which is what allows them all to be
            // unqueued and deleted.
            alSourceStop(_source);
            ALint queued = 0;
            alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
            Unqueue(queued);
            alDeleteSources(1, &_source);
            // A context should not be current when it is destroyed, and the device can be closed
            // only after its context is gone.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
        }
        if (_device)
            alcCloseDevice(_device);
    }

    bool Setup(ALCdevice* device, const ALCint* attributes, int rate) {
        // Stored before the checks, so the destructor closes the device even when a later step
        // fails.
        _device = device;
        _rate = rate;
        if (!_device)
            return false;
        _context = alcCreateContext(_device, attributes);
        if (!_context || !alcMakeContextCurrent(_context))
            return false;
        // Write() uploads 32-bit float stereo, a format that exists only with this extension.
        if (!alIsExtensionPresent("AL_EXT_FLOAT32"))
            return false;
        alGenSources(1, &_source);
        // The mix is already panned: it must reach the output channels unchanged.
        if (alIsExtensionPresent("AL_SOFT_direct_channels"))
            alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
        // OpenAL holds the first error until it is read, so this one check covers the source calls
        // above.
        return alGetError() == AL_NO_ERROR;
    }

    void Write(std::span<const float> samples) override {
        alcMakeContextCurrent(_context);
        ALint processed = 0;
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        // Played buffers are removed first, so the count below covers only blocks still to be
        // heard.
        Unqueue(processed);
        ALint queued = 0;
        alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
        // A late frame must not let latency grow without bound.
        if (queued > MaxQueued && !_loopback)
            return;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // OpenAL copies the data here, so the caller may reuse its block as soon as Write()
        // returns.
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, samples.data(),
                     ALsizei(samples.size() * sizeof(float)), _rate);
        alSourceQueueBuffers(_source, 1, &buffer);
        ALint state = 0;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        // A source that runs out of buffers stops by itself and needs starting again. While
        // suspended it stays paused, though blocks are still queued up to the limit.
        if (state != AL_PLAYING && !_suspended)
            alSourcePlay(_source);
    }

    void Suspend(bool suspend) override {
        _suspended = suspend;
        alcMakeContextCurrent(_context);
        if (suspend)
            alSourcePause(_source);
        else
            alSourcePlay(_source);
    }

protected:
    void Unqueue(ALint count) {
        // Buffers come back oldest first. The count must not exceed the processed ones, as OpenAL
        // refuses to unqueue a buffer that is still pending.
        while (count-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_source, 1, &buffer);
            alDeleteBuffers(1, &buffer);
        }
    }

    // A block is dropped once more than this many are queued, so the queue reaches 13 at most:
    // about 69 ms with blocks of 256 frames at 48000 Hz.
    static constexpr ALint MaxQueued = 12;
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    ALuint _source = 0;
    int _rate = 48000;
    // Lifts the queue limit for offline rendering, where a dropped block would be missing from the
    // result.
    bool _loopback = false;
    bool _suspended = false;
};

/// Renders each written block straight back through the offline device.
class LoopbackOutput final : public OpenAlOutput {
public:
    bool Open(int rate) {
        _loopback = true;
        // Loopback is an extension, so its functions are looked up at run time and may be absent.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        _render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !_render)
            return false;
        ALCdevice* device = open(nullptr);
        // Pairs of key and value, ended by 0. The format matches the interleaved float stereo that
        // Write() renders, and the limiter is off so that it does not alter the levels.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate,
                                     ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
        return Setup(device, attributes, rate);
    }

    void Write(std::span<const float> samples) override {
        OpenAlOutput::Write(samples);
        // New audio is appended until TakeRendered() empties the list. The render call counts
        // frames, not floats: a block of 512 floats is 256 frames.
        size_t at = _rendered.size();
        _rendered.resize(at + samples.size());
        _render(_device, _rendered.data() + at, ALCsizei(samples.size() / 2));
    }

    std::vector<float> TakeRendered() override { return std::exchange(_rendered, {}); }

private:
    LPALCRENDERSAMPLESSOFT _render = nullptr;
    std::vector<float> _rendered;
};

} // namespace

std::unique_ptr<OutputDevice> OutputDevice::OpenDefault(int sampleRate) {
    auto output = std::make_unique<OpenAlOutput>();
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    // A device that did not open arrives here as null, and Setup() turns it down.
    if (!output->Setup(alcOpenDevice(nullptr), attributes, sampleRate))
        return nullptr;
    return output;
}

std::unique_ptr<OutputDevice> OutputDevice::OpenLoopback(int sampleRate) {
    auto output = std::make_unique<LoopbackOutput>();
    if (!output->Open(sampleRate))
        return nullptr;
    return output;
}

std::unique_ptr<OutputDevice> OutputDevice::OpenNull() { return std::make_unique<NullOutput>(); }

} // namespace Engine::Sound
