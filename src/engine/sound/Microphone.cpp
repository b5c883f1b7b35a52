/*
 * Records from capture devices into clips of a fixed length. Start() opens a device, through
 * OpenAL or the installed factory, and adds a Recording to one shared state; Update() and End()
 * then drain the device into the clip through Collect(). The device name is the key: Start() first
 * ends a recording under the same name, so a name has at most one. The shared state has no lock,
 * so calls must not overlap across threads.
 */
#include "engine/sound/Microphone.h"

#include "engine/core/StaticReset.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstring>

namespace Engine::Sound {

namespace {

class OpenAlCapture final : public CaptureDevice {
public:
    explicit OpenAlCapture(std::string name) : _name(std::move(name)) {}
    ~OpenAlCapture() override { Stop(); }

    bool Start(int rate) override {
        // The last argument is the capture buffer's size in samples, so passing the rate asks for
        // one second of room: 16000 samples at 16000 Hz. Samples left waiting longer than the
        // buffer can hold may be lost.
        _device = alcCaptureOpenDevice(_name.empty() ? nullptr : _name.c_str(), ALCuint(rate),
                                       AL_FORMAT_MONO16, rate);
        if (!_device)
            return false;
        alcCaptureStart(_device);
        return true;
    }
    std::vector<float> Take() override {
        if (!_device)
            return {};
        ALCint available = 0;
        alcGetIntegerv(_device, ALC_CAPTURE_SAMPLES, 1, &available);
        std::vector<int16_t> raw(size_t(std::max(available, 0)));
        if (available > 0)
            alcCaptureSamples(_device, raw.data(), available);
        std::vector<float> out(raw.size());
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        for (size_t i = 0; i < raw.size(); ++i)
            out[i] = float(raw[i]) / 32768.0f;
        return out;
    }
    void Stop() override {
        if (_device) {
            alcCaptureStop(_device);
            alcCaptureCloseDevice(_device);
            // Clearing the pointer lets the destructor call Stop() again after End() already has.
            _device = nullptr;
        }
    }

private:
    std::string _name;
    ALCdevice* _device = nullptr;
};

struct Recording {
    std::string Device;
    std::unique_ptr<CaptureDevice> Capture;
    Ref<AudioClip> Clip;
    size_t Written = 0;
    bool Loop = false;
};

struct State {
    bool Platform = true;
    std::vector<std::string> Names;
    Microphone::Factory Make;
    std::vector<Recording> Recordings;
};

State& TheState() {
    static State state;
    // The initialiser runs once, so the reset is registered once. A reset drops the recordings and
    // the installed factory, and goes back to the platform's devices.
    static bool registered = [] {
        StaticReset::Register("Engine.Sound.Microphone", [] { TheState() = State(); });
        return true;
    }();
    (void)registered;
    return state;
}

std::vector<std::string> PlatformDevices() {
    std::vector<std::string> names;
    const ALCchar* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    // The names lie one after another, each ended by a zero byte, and an empty name ends the list.
    // A null list gives no names.
    for (const ALCchar* p = list; p && *p; p += std::strlen(p) + 1)
        names.emplace_back(p);
    return names;
}

void Collect(Recording& r) {
    auto samples = r.Capture->Take();
    auto& data = const_cast<std::vector<float>&>(r.Clip->Samples());
    // A full clip wraps to its start when looping and otherwise drops the rest. With 8 slots and
    // Written at 7, two samples go to slots 7 and 0 in a loop, but only the first is kept without
    // one.
    for (float s : samples) {
        if (r.Written >= data.size()) {
            if (!r.Loop)
                break;
            r.Written = 0;
        }
        data[r.Written++] = s;
    }
}

} // namespace

std::vector<std::string> Microphone::Devices() {
    auto& s = TheState();
    return s.Platform ? PlatformDevices() : s.Names;
}

Ref<AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    auto& s = TheState();
    // Ending the old recording first closes its device before the same one is opened again. This
    // happens even when the arguments are then refused.
    End(device);
    std::unique_ptr<CaptureDevice> capture;
    if (s.Platform)
        capture = std::make_unique<OpenAlCapture>(device);
    else if (s.Make)
        capture = s.Make(device);
    if (!capture || lengthSec <= 0 || frequency <= 0 || !capture->Start(frequency))
        return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->SampleRate = frequency;
    // The full length is laid out as silence at once: 2 s at 16000 Hz is 32000 zeros. Both factors
    // are positive here, so the list is not empty, which wrapping in Collect() depends on.
    pcm->Samples.assign(size_t(lengthSec) * size_t(frequency), 0.0f);
    Recording r;
    r.Device = device;
    r.Capture = std::move(capture);
    r.Clip = New<AudioClip>("Microphone", pcm);
    r.Loop = loop;
    s.Recordings.push_back(std::move(r));
    return s.Recordings.back().Clip;
}

void Microphone::End(const std::string& device) {
    auto& s = TheState();
    for (auto it = s.Recordings.begin(); it != s.Recordings.end(); ++it) {
        if (it->Device == device) {
            // Collected before the stop, because a closed OpenAL capture has no samples left to
            // give.
            Collect(*it);
            it->Capture->Stop();
            s.Recordings.erase(it);
            return;
        }
    }
}

bool Microphone::IsRecording(const std::string& device) {
    for (auto& r : TheState().Recordings)
        if (r.Device == device)
            return true;
    return false;
}

void Microphone::Update() {
    for (auto& r : TheState().Recordings)
        Collect(r);
}

void Microphone::SetDevices(std::vector<std::string> names, Factory factory) {
    auto& s = TheState();
    // Only later calls to Start() see the change; recordings already running keep the device they
    // opened.
    s.Platform = false;
    s.Names = std::move(names);
    s.Make = std::move(factory);
}

void Microphone::UsePlatformDevices() { TheState().Platform = true; }

} // namespace Engine::Sound
