#pragma once

// The runtime's inner state, shared by its source files only.

#include "engine/sound/LiveUpdatePort.h"
#include "engine/sound/Output.h"
#include "engine/sound/Pcm.h"
#include "engine/sound/Studio.h"

#include <array>
#include <future>
#include <limits>
#include <map>
#include <random>
#include <unordered_map>

namespace Engine::Sound::Detail {

struct SoundImpl {
    std::shared_ptr<Pcm> Data;
    std::string Name;
    std::weak_ptr<SystemImpl> System;
};

/// A range of one parameter; with no parameter it always holds.
struct Condition {
    std::string Parameter;
    float Minimum = -std::numeric_limits<float>::infinity();
    float Maximum = std::numeric_limits<float>::infinity();
};

struct Instrument {
    int64_t Start = 0;   ///< frames on the timeline
    int64_t Length = -1; ///< frames; -1 plays the whole sound
    std::vector<std::string> Sounds;
    /// The parameters that pick the sound, empty to pick at random. One picks the sound of its
    /// rounded value; with more, each value of a parameter from its minimum up holds a block of
    /// the sounds, which the next parameter picks within (the first is the slowest to change).
    std::vector<std::string> Select;
    bool Programmer = false;
    bool Async = false; ///< plays to its end whatever the timeline does
    float Volume = 1;
};

struct Region {
    int64_t Start = 0, End = 0;
    Condition While;
};
struct Jump {
    int64_t At = 0, To = 0;
    Condition When;
};
struct Marker {
    std::string Name;
    int64_t At = 0;
};
struct SnapshotTarget {
    Guid Bus;
    float Volume = 1;
};

struct DescriptionImpl {
    Guid Id;
    std::string Path;
    std::weak_ptr<BankImpl> Bank;
    Guid Bus;
    bool Is3D = false;
    float MinDistance = 1, MaxDistance = 20;
    int64_t Length = 0; ///< frames
    int64_t FadeIn = 0, FadeOut = 0;
    float Volume = 1;
    std::vector<ParameterDescription> Parameters;
    std::vector<UserProperty> Properties;
    std::vector<Marker> Markers;
    std::vector<Region> Loops;
    std::vector<Jump> Jumps;
    std::vector<int64_t> Sustains;
    std::vector<Instrument> Instruments;
    std::vector<SnapshotTarget> Snapshot;
    std::vector<std::weak_ptr<InstanceImpl>> Instances;
};

struct Voice {
    std::shared_ptr<Pcm> Data;
    std::shared_ptr<PcmReader> Reader;  ///< made the first time an encoded sound is heard
    std::weak_ptr<SoundImpl> UserSound; ///< a programmer sound falls silent once released
    bool FromUser = false;
    double Position = 0; ///< source frames
    int Instrument = -1;
    bool Async = false;
    bool Tail = false;
    float Volume = 1;
    int64_t FadeLeft = 0, FadeTotal = 0;
    float FadeFrom = 1, FadeTo = 1;
    bool Finished = false;
    int64_t UnheardFrames = 0; ///< mixed unheard since last heard
};

struct InstanceImpl : std::enable_shared_from_this<InstanceImpl> {
    std::shared_ptr<DescriptionImpl> Description;
    std::weak_ptr<SystemImpl> System;
    PlaybackState State = PlaybackState::Stopped;
    bool StartPending = false, Paused = false, Released = false, Held = false;
    int64_t Cursor = 0;
    int64_t StartAt = 0;
    std::unordered_map<std::string, float> Parameters;
    Attributes3D Attributes;
    float MinDistance = -1, MaxDistance = -1, Volume = 1;
    uintptr_t UserData = 0;
    EventCallback Callback;
    uint32_t Mask = 0;
    std::vector<Voice> Voices;
    float Envelope = 0, EnvelopeStep = 0;
    float LastLeft = -1, LastRight = -1;
    std::map<int, int64_t> FadeIns; ///< per instrument, after a jump of the timeline
    /// The decoders of sounds a loop's turn ends at their last frames, for the voices the turn
    /// starts of the same sounds; given up once those have started.
    std::vector<std::pair<const Pcm*, std::shared_ptr<PcmReader>>> SpareReaders;
    float Distance = 0;
    std::vector<char> Begun; ///< per instrument, since the last move of the timeline
    int64_t HandledAt = -1;
    bool SustainPassed = false;

    float Parameter(const std::string& name) const;
    /// Which of the instrument's sounds its select parameters pick now.
    size_t SelectedSound(const Instrument& instrument) const;
    bool Holds(const Condition& condition) const;
    void Raise(uint32_t type, void* parameters);
};

struct BusImpl {
    Guid Id;
    std::string Path;
    Guid Parent;
    float Volume = 1, Scale = 1;
    bool Mute = false, Paused = false;
};

struct BankImpl {
    std::string Name;
    LoadingState State = LoadingState::Loading;
    std::future<bool> Pending;
    std::vector<uint8_t> Bytes;
    std::unordered_map<std::string, std::shared_ptr<Pcm>> Sounds;
    std::vector<std::shared_ptr<DescriptionImpl>> Events;
    std::vector<std::shared_ptr<BusImpl>> Buses;
    std::weak_ptr<SystemImpl> System;
};

struct SystemImpl : std::enable_shared_from_this<SystemImpl> {
    bool Initialized = false;
    OutputType Output = OutputType::AutoDetect;
    SoftwareFormat Format;
    int Rate = 48000;
    std::unique_ptr<OutputDevice> Device;
    std::vector<std::shared_ptr<BankImpl>> Banks;
    std::unordered_map<Guid, std::vector<std::shared_ptr<DescriptionImpl>>> Events;
    std::unordered_map<Guid, std::vector<std::shared_ptr<BusImpl>>> Buses;
    std::vector<std::shared_ptr<InstanceImpl>> Instances;
    std::vector<std::shared_ptr<SoundImpl>> Sounds;
    std::array<Attributes3D, 8> Listeners{};
    int ListenerCount = 1;
    bool Suspended = false;
    double LastClock = -1;
    double Carry = 0;
    int64_t Frames = 0;
    std::vector<float> Rendered;
    std::mt19937 Random{12345};
    int ProfilePort = 9264;
    LiveUpdatePort LiveUpdate;
    bool LiveUpdatePortTaken = false;

    std::shared_ptr<BusImpl> FindBus(const Guid& id) const;
    std::shared_ptr<DescriptionImpl> FindEvent(const Guid& id) const;
    void PollBanks();
    void Register(const std::shared_ptr<BankImpl>& bank);
    void Unregister(BankImpl& bank);
    void Advance(int64_t frames);
    void MixInstance(InstanceImpl& instance, float* out, int64_t frames);
    float BusGain(const Guid& bus, bool* paused) const;
    void ApplySnapshots();
    void Cleanup();
};

/// Reads a bank file's metadata and decodes its sounds; false on a damaged bank.
bool ParseBank(BankImpl& bank, int outputRate);
/// Checks the header only, so that a bad bank fails at once.
bool LooksLikeBank(std::span<const uint8_t> data, std::string* name);

int64_t MsToFrames(double ms, int rate);

} // namespace Engine::Sound::Detail
