#pragma once

#include "engine/sound/Result.h"
#include "engine/sound/Types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Sound {

namespace Detail {
struct SystemImpl;
struct BankImpl;
struct BusImpl;
struct DescriptionImpl;
struct InstanceImpl;
struct SoundImpl;
} // namespace Detail

/// Studio initialisation flags.
namespace StudioFlags {
inline constexpr uint32_t Normal = 0;
inline constexpr uint32_t LiveUpdate = 0x1;
inline constexpr uint32_t AllowMissingPlugins = 0x2;
inline constexpr uint32_t SynchronousUpdate = 0x4;
inline constexpr uint32_t DeferredCallbacks = 0x8;
} // namespace StudioFlags

namespace BankFlags {
inline constexpr uint32_t Normal = 0;
inline constexpr uint32_t NonBlocking = 0x1;
} // namespace BankFlags

/// How a user sound's samples are laid out (createSound with OpenUser).
struct CreateSoundInfo {
    uint32_t Length = 0; ///< bytes
    int Channels = 1;
    int DefaultFrequency = 48000;
    int Format = 5; ///< 5: 32-bit float PCM, the only layout taken
};
namespace SoundMode {
inline constexpr uint32_t OpenUser = 0x400;
}

/// A sound made at run time from samples; the caller releases it.
class Sound {
public:
    Sound() = default;
    bool IsValid() const;
    /// Gives the sample memory from `offset` for `length` bytes; the second region is unused.
    Result Lock(uint32_t offset, uint32_t length, void** ptr1, void** ptr2, uint32_t* len1, uint32_t* len2);
    Result Unlock(void* ptr1, void* ptr2, uint32_t len1, uint32_t len2);
    /// Length in milliseconds.
    Result GetLength(uint32_t* milliseconds) const;
    Result Release();
    bool operator==(const Sound& other) const {
        return !_impl.owner_before(other._impl) && !other._impl.owner_before(_impl);
    }

private:
    friend struct Detail::SystemImpl;
    friend class CoreSystem;
    friend struct Detail::InstanceImpl;
    std::weak_ptr<Detail::SoundImpl> _impl;
};

class Bus {
public:
    Bus() = default;
    bool IsValid() const;
    Result SetPaused(bool paused);
    Result GetPaused(bool* paused) const;
    Result SetVolume(float volume);
    Result GetVolume(float* volume) const;
    /// The volume set, and the one the bus plays at now: with the mix controls (snapshots) that
    /// play applied, as of the last mix, and none while muted.
    Result GetVolume(float* volume, float* finalVolume) const;
    Result SetMute(bool mute);
    Result GetMute(bool* mute) const;
    Result GetID(Guid* id) const;
    Result GetPath(std::string* path) const;

private:
    friend struct Detail::SystemImpl;
    friend class StudioSystem;
    std::weak_ptr<Detail::BusImpl> _impl;
};

class EventInstance;

class EventDescription {
public:
    EventDescription() = default;
    bool IsValid() const;
    Result GetID(Guid* id) const;
    Result GetPath(std::string* path) const;
    Result Is3D(bool* is3D) const;
    /// Length of the timeline in milliseconds.
    Result GetLength(int* milliseconds) const;
    Result GetMinimumDistance(float* distance) const;
    Result GetMaximumDistance(float* distance) const;
    Result GetParameterDescriptionCount(int* count) const;
    Result GetParameterDescriptionByIndex(int index, ParameterDescription* parameter) const;
    Result GetUserPropertyCount(int* count) const;
    Result GetUserPropertyByIndex(int index, UserProperty* property) const;
    Result CreateInstance(EventInstance* instance) const;
    Result GetInstanceCount(int* count) const;

private:
    friend struct Detail::SystemImpl;
    friend class EventInstance;
    friend class Bank;
    friend class StudioSystem;
    friend struct Detail::InstanceImpl;
    std::weak_ptr<Detail::DescriptionImpl> _impl;
};

class EventInstance {
public:
    EventInstance() = default;
    bool IsValid() const;
    Result GetDescription(EventDescription* description) const;
    /// Starts from the beginning of the timeline; a playing instance restarts.
    Result Start();
    Result Stop(StopMode mode);
    Result GetPlaybackState(PlaybackState* state) const;
    Result SetPaused(bool paused);
    Result GetPaused(bool* paused) const;
    Result GetTimelinePosition(int* milliseconds) const;
    Result SetTimelinePosition(int milliseconds);
    Result SetParameterByName(const std::string& name, float value, bool ignoreSeekSpeed = false);
    /// `value` is what was last set; `finalValue` what the instance uses now.
    Result GetParameterByName(const std::string& name, float* value, float* finalValue = nullptr) const;
    Result SetVolume(float volume);
    Result GetVolume(float* volume) const;
    Result Set3DAttributes(const Attributes3D& attributes);
    Result Get3DAttributes(Attributes3D* attributes) const;
    Result SetProperty(EventProperty property, float value);
    Result GetProperty(EventProperty property, float* value) const;
    Result SetUserData(uintptr_t data);
    Result GetUserData(uintptr_t* data) const;
    Result SetCallback(EventCallback callback, uint32_t mask = CallbackType::All);
    /// Lets a timeline held at a sustain point go on.
    Result KeyOff();
    /// The instance is freed once it has stopped; a playing one plays to its end.
    Result Release();
    bool operator==(const EventInstance& other) const {
        return !_impl.owner_before(other._impl) && !other._impl.owner_before(_impl);
    }

private:
    friend struct Detail::SystemImpl;
    friend struct Detail::InstanceImpl;
    friend class EventDescription;
    std::weak_ptr<Detail::InstanceImpl> _impl;
};

class Bank {
public:
    Bank() = default;
    bool IsValid() const;
    Result GetLoadingState(LoadingState* state) const;
    Result LoadSampleData();
    Result Unload();
    Result GetName(std::string* name) const;
    Result GetEventList(std::vector<EventDescription>* events) const;

private:
    friend struct Detail::SystemImpl;
    friend class StudioSystem;
    std::weak_ptr<Detail::BankImpl> _impl;
};

/// The mixer below the studio system: output, format and user sounds.
class CoreSystem {
public:
    CoreSystem() = default;
    bool IsValid() const;
    Result SetOutput(OutputType output);
    Result SetSoftwareChannels(int realChannels);
    Result SetSoftwareFormat(int sampleRate, int speakerChannels = 2);
    /// The loopback port live update listens on (9264 unless set); set before initialising.
    Result SetProfilePort(int port);
    Result CreateSound(const std::string& name, uint32_t mode, const CreateSoundInfo& info, Sound* sound);
    Result MixerSuspend();
    Result MixerResume();
    /// The mixer's rate in Hz, once initialised.
    int SampleRate() const;

private:
    friend class StudioSystem;
    std::weak_ptr<Detail::SystemImpl> _impl;
};

/// The runtime: banks, events, buses and listeners, advanced once per frame by Update.
/// Every callback arrives inside Update, on the caller's thread. With live update the system
/// holds its profile port; when another program has it, Update answers ErrNetSocketError.
class StudioSystem {
public:
    StudioSystem() = default;
    static Result Create(StudioSystem* system);
    bool IsValid() const;
    Result GetCoreSystem(CoreSystem* core) const;
    Result Initialize(int maxChannels, uint32_t studioFlags, uint32_t coreFlags = 0);
    /// Advances by the time since the previous update on the engine clock.
    Result Update();
    /// Advances by exactly `seconds`; tests and offline renders use this.
    Result Update(double seconds);
    Result FlushCommands();
    Result FlushSampleLoading();
    Result Release();

    Result LoadBankMemory(std::span<const uint8_t> data, uint32_t flags, Bank* bank);
    Result LoadBankFile(const std::string& path, uint32_t flags, Bank* bank);
    Result GetBankList(std::vector<Bank>* banks) const;
    Result GetEventByID(const Guid& id, EventDescription* description) const;
    Result GetEvent(const std::string& path, EventDescription* description) const;
    Result GetBusByID(const Guid& id, Bus* bus) const;
    Result GetBus(const std::string& path, Bus* bus) const;

    Result SetNumListeners(int count);
    Result GetNumListeners(int* count) const;
    Result SetListenerAttributes(int listener, const Attributes3D& attributes);
    Result GetListenerAttributes(int listener, Attributes3D* attributes) const;

    /// Seconds the mixer has advanced since initialisation.
    double Time() const;
    /// With loopback output: the interleaved stereo samples rendered since the last call.
    std::vector<float> TakeRendered();

private:
    std::weak_ptr<Detail::SystemImpl> _impl;
};

/// Reads the 36-character identifier form.
Result ParseID(std::string_view text, Guid* id);

} // namespace Engine::Sound
