#pragma once

#include "audio/FMODPlugins.h"
#include "audio/FMODTypes.h"
#include "framework/flow/Coroutine.h"

#include "engine/sound/AudioClip.h"

#include <array>
#include <functional>
#include <optional>

namespace Tech::FMOD {

class FMODBank;
class FMODEvent;
class FMODListener;

/// Owns the studio system from start-up to quit: starts it (silently when no device opens),
/// advances it once a frame, keeps the listener slots and mutes effects, music or all.
class FMODController : public Flow::Service {
public:
    static constexpr int LiveUpdatePort = 9264;
    static constexpr const char* MainBusGUIDParamName = "MainBusGUID";
    static constexpr const char* FMODLogPrefix = "#FMOD# [FMOD] ";

    /// The start-up routine; the five keys name the strings bank and the mute, music,
    /// mute-everything and programmer-sound events.
    static Flow::Routine InitialiseAndLoad(EnumKey masterBankStringsKey, EnumKey sfxMuteEventsKey,
                                           EnumKey musicMuteEventsKey, EnumKey muteAllImmediateEventKey,
                                           EnumKey programmerSoundEventKey);
    static FMODController* Instance();
    static bool IsInitialised();
    static Engine::Event<>& OnInitialised();
    /// Plays a one-shot event once the sound system has started; before that nothing plays and
    /// the answer is empty. `setParameters` runs on the event before it starts.
    static Ref<FMODEvent> PlayOneShotIfRunning(Scope* scope, EnumKey key,
                                               std::function<void(FMODEvent&)> setParameters = nullptr);
    /// The same for a clip of its own, played through the programmer-sound event.
    static Ref<Flow::Coroutine> PlayOneShotIfRunning(Scope* scope, Ref<Sound::AudioClip> clip);
    /// Whether the build asks for live update; off unless start-up sets it.
    static inline bool LiveUpdateEnabled = false;
    /// Forces an output; tests render offline through the loopback device with it.
    static inline std::optional<Sound::OutputType> OutputOverride;

    bool IsSfxMuted = false;
    bool IsMusicMuted = false;
    EnumKey ProgrammerSoundEventKey, MasterBankStringsKey, SfxMuteEventsKey, MusicEventsKey,
        MuteAllImmediateEventKey;
    std::array<bool, 8> ActiveListeners{};

    Sound::StudioSystem& StudioSystem() { return _studioSystem; }
    Sound::CoreSystem& CoreSystem() { return _coreSystem; }

    void SetSfxMute(bool mute);
    void SetMusicMute(bool mute);
    void SetAllAudioMute(bool mute, Scope* specificScope, bool doMuteImmediate);
    void SetFMODSuspended(bool suspend);
    void Step() override;

    int RegisterListener();
    void DeregisterListener(int listenerID);
    void SetListenerLocation(FMODListener& listener);

    /// The engine's pause and quit messages.
    void ApplicationPausing(bool pauseStatus);
    void ApplicationQuitting();

    FMODController(EnumKey strings, EnumKey sfx, EnumKey music, EnumKey all, EnumKey programmer);

private:
    Flow::Routine Initialise();
    bool AttemptInitialisation(Sound::OutputType outputType, int realChannels, int sampleRate,
                               const Plugins::AdvancedSettings& advanced, int virtualChannels,
                               uint32_t flags);
    void CheckInitResult(Sound::Result result, const std::string& location);
    Plugins::AdvancedSettings CreateAdvancedSettings(int realChannels);
    Flow::Routine LoadMasterBankStrings();
    void SetMuteAllImmediate(bool mute);
    void SetAllAudioMuted(bool mute, bool doMuteImmediate);
    void SetAllEventsInScopeMuted(bool mute, Scope& scope);
    void SetMute(Ref<FMODEvent>& event, bool mute);
    Sound::Bus GetBus();
    void DeleteController();

    Sound::CoreSystem _coreSystem;
    Sound::StudioSystem _studioSystem;
    Ref<FMODBank> _masterBankStrings;
    Sound::Guid _mainBusGuid;
    Ref<FMODEvent> _sfxMuteEvent, _musicMuteEvent, _muteAllImmediateEvent;
    Sound::Bus _bus;
    std::unique_ptr<Plugins::IFMODPlugin> _fmodPlugin;
    bool _hasInitialisedOnce = false;
    Sound::Result _initResult = Sound::Result::Ok;
    std::array<Sound::Attributes3D, 8> _listenerAttributes{};
};

} // namespace Tech::FMOD
