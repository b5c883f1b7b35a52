/*
 * Declares a playable sound event and the description of the programmer sounds it prepares. An
 * event starts loading by itself when constructed; Loading ends when that is over, and IsLoaded
 * and IsSilent tell how it went. Playing, stopping and parameters work on the FMOD instance made
 * by the load. Stops and markers are noted by the static Callback and raised from Step, with
 * _threadLock guarding what the two share. Deletion ends a running load and releases the instance.
 */
#pragma once

#include "audio/FMODTypes.h"
#include "engine/sound/AudioClip.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace Tech::FMOD {

class FMODBank;

/// One programmer sound to prepare at load: a clip, or the asset key of one.
struct ProgrammerSoundData {
    // isAudioClip has to agree with what data holds: true for a clip, false for an asset key.
    // FMODEvent's constructors pass matching pairs.
    ProgrammerSoundData(std::variant<Ref<Sound::AudioClip>, EnumKey> data, bool isAudioClip)
        : Data(std::move(data)), IsAudioClip(isAudioClip) {}
    std::variant<Ref<Sound::AudioClip>, EnumKey> Data;
    bool IsAudioClip;
};

/// The one object through which the system plays a sound: an event instance named by a key
/// of the sound catalogue, usually owned by a scope and deleted with it.
class FMODEvent : public Flow::Service {
public:
    using SetParamFunc = std::function<void(FMODEvent&)>;
    /// Loads an audio clip for an asset key into a scope: through the asset layer, unless a test
    /// supplies its own source.
    using ClipSource =
        std::function<Ref<Flow::Future<Ref<Sound::AudioClip>>>(const EnumKey& key, Scope* scope)>;
    static ClipSource ClipLoader;

    static constexpr const char* MarkerPrefix = "Marker_";

    // The scope may be null, and then something else has to keep and delete the event. A one-shot
    // deletes itself after it stops. fadeOutOnStop sets how StopEvent without an argument ends the
    // sound; deletion does not look at it.
    FMODEvent(EnumKey key, Scope* scope, bool isOneShot, bool playOnLoad, bool fadeOutOnStop,
              Ref<ISoundTransform> transform = nullptr, SetParamFunc setParamFunc = nullptr);
    FMODEvent(EnumKey key, Scope* scope, bool isOneShot, bool playOnLoad, bool fadeOutOnStop,
              Ref<ISoundTransform> transform, std::vector<Ref<Sound::AudioClip>> programmerSoundClips);
    FMODEvent(EnumKey key, Scope* scope, bool isOneShot, bool playOnLoad, bool fadeOutOnStop,
              Ref<ISoundTransform> transform, std::vector<EnumKey> programmerSoundAssets);

    // Raised from Step and not from the audio callback, so it can come up to one step after the
    // sound ended. For a one-shot it comes just before the event is deleted.
    Engine::Event<> OnStopped;
    // Raised with _threadLock held, so handlers should be short and must not delete an event.
    Engine::Event<const std::string&> OnNewTimelineMarker;
    EnumKey EventKey;
    // True from Suspend to Resume if the event was not stopped when it was suspended.
    bool IsSuspended = false;
    // Stays false for a silent event and goes back to false on deletion.
    bool IsLoaded = false;
    // Wait on this for the load to end, be it in success or failure. After the event's deletion it
    // is an already deleted transient.
    Ref<Flow::Transient> Loading;
    bool HasProgrammerSounds = false;
    std::vector<ProgrammerSoundData> ProgrammerSoundsData;
    // The last position taken from a transform, used by Step when there is no live one.
    std::optional<Sound::Attributes3D> GeTransform;

    // Keyed by the id stored in the instance's user data. An event is listed from the making of
    // its instance until its deletion.
    static std::map<intptr_t, Weak<FMODEvent>>& AllEvents();
    static Engine::Event<FMODEvent&>& EventAdded();
    static Engine::Event<FMODEvent&>& EventRemoved();

    /// Adding a handler to a loaded event runs it at once.
    void AddOnFinishedLoad(std::function<void()> handler);

    // Without force, an event that is still playing is left to go on; with it, the sound starts
    // over.
    void Play(bool force = false);
    void StopEvent();
    void StopEvent(bool fadeOut);
    void DeleteWithForcedFadeOut();
    void Pause(bool pause);
    void Suspend() override;
    void Resume() override;
    using Service::Suspend;
    void Step() override;

    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool IsPlaying() const;
    bool IsPaused() const;
    Sound::PlaybackState GetPlaybackState() const;
    // Throws on an FMOD error, unlike GetLength.
    int LengthInMilliseconds() const;
    int GetLength() const;
    int TimelinePositionInMilliSeconds() const;
    void SetTimelinePositionInMilliSeconds(int milliseconds);
    float GetMaximumDistance() const;
    float GetDistance() const;
    void SetOverrides(bool overrideAttenuation, int minAttenuation, int maxAttenuation);

    void SetFloat(const FMODEventParameter& parameter, float value) { SetFloat(parameter.Key, value); }
    void SetFloat(const std::string& name, float value);
    // FMOD parameters are floats, so true is written as 1 and false as 0.
    void SetBool(const FMODEventParameter& parameter, bool value) {
        SetFloat(parameter.Key, value ? 1.0f : 0.0f);
    }
    void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    float GetFloat(const FMODEventParameter& parameter) const { return GetFloat(parameter.Key); }
    float GetFloat(const std::string& name) const;
    // Compares with exactly 1, so a parameter standing at 0.5 reads as false.
    bool GetBool(const FMODEventParameter& parameter) const { return GetFloat(parameter.Key) == 1.0f; }
    bool GetBool(const std::string& name) const { return GetFloat(name) == 1.0f; }

    const Ref<ISoundTransform>& EventTransform() const { return _eventTransform; }
    void SetEventTransform(Ref<ISoundTransform> transform);
    void Update3DAttributes(const ISoundTransform& transform, const Sound::Vector* velocity = nullptr);
    void Update3DAttributes(Sound::Vector position);

    // Markers, programmer sounds and one-shots.
    float ProgrammerSoundLength() const { return _firstProgrammerSoundLength; }
    static std::string RawMarkerNameToSafe(const std::string& rawMarkerName);
    static std::string SafeMarkerNameToRaw(const std::string& safeMarkerName);
    static bool CheckMarker(const std::string& rawMarker, const EnumKey& markerValue);
    static Ref<Flow::Future<Ref<FMODEvent>>> LoadProgrammerSound(Scope* scope,
                                                                 Ref<Sound::AudioClip> audioClip,
                                                                 Ref<ISoundTransform> transform,
                                                                 bool isOneShot);
    Ref<Flow::Transient> PlayOneShot();
    static Ref<FMODEvent> PlayOneShot(Scope* scope, EnumKey fmodEventKey,
                                      Ref<ISoundTransform> transform = nullptr,
                                      SetParamFunc setParamFunc = nullptr);
    static Ref<Flow::Coroutine> PlayOneShotWithAudioClip(Scope* scope, Ref<Sound::AudioClip> audioClip,
                                                         Ref<ISoundTransform> transform = nullptr);
    static Ref<Flow::Coroutine> PlayOneShotWithAudioClipNoAutoDelete(Scope* scope,
                                                                     Ref<Sound::AudioClip> audioClip);
    static Ref<Flow::Coroutine> PlayOneShotWithAsset(Scope* scope, EnumKey asset,
                                                     Ref<ISoundTransform> transform = nullptr);
    static Flow::Routine PlayOneShotWithAudioClipFunc(Ref<Scope> scope, Ref<Sound::AudioClip> audioClip,
                                                      Ref<ISoundTransform> transform,
                                                      Ref<Flow::Transient> stopSoundUponDeleted);
    static Flow::Routine PlayOneShotWithAssetFunc(Ref<Scope> scope, EnumKey assetKey,
                                                  Ref<ISoundTransform> transform);

    /// Whether the event's bank failed to load, leaving it without an instance for good.
    bool IsSilent() const { return _silent; }

protected:
    void OnConstructed() override;

private:
    Flow::Routine Load();
    Flow::Routine PrepareProgrammerSounds();
    void CreateInstance();
    Sound::EventDescription GetEventDescription(const Sound::Guid& guid);
    void CleanUp();
    void FinishLoad();
    // Static because FMOD takes a plain function; the event is found again through the instance's
    // user data.
    static void Callback(uint32_t type, Sound::EventInstance instance, void* parameters);

    bool _mute = false;
    Engine::Event<> _onFinishedLoad;
    Sound::EventInstance _eventInstance;
    Ref<FMODBank> _bank;
    // Counts the sounds handed out in the current play: the first request takes 0, the next 1. A
    // stop sets it back to 0.
    int _nextProgragrammerSoundIndex = 0;
    float _firstProgrammerSoundLength = 0;
    std::vector<Sound::Sound> _programmerSoundClips;
    Sound::Guid _eventGuid;
    EnumKey _bankKey;
    bool _isOneShot, _playOnLoad, _fadeOutOnStop;
    /// The scope the event lives in and dies with; held weakly, for a scope often keeps its events.
    Weak<Scope> _scope;
    // Makes deletion fade a looping event out; otherwise it is cut off at once.
    bool _forceFadeOutOnDelete = false;
    Ref<ISoundTransform> _eventTransform;
    SetParamFunc _setParamFunc;
    // Filled by Callback and emptied by Step, both under _threadLock.
    std::vector<std::string> _hitMarkers;
    // A flag and not a counter, so several stops between two steps raise OnStopped once.
    bool _shouldFireStopEvent = false;
    bool _is3D = false;
    bool _silent = false;
    // 0 until the instance is made, then the object's id.
    intptr_t _intPtr = 0;
    // Shared by all events, since it guards the common AllEvents map as well as the notes Callback
    // leaves on an event. It is not recursive.
    static std::mutex _threadLock;
};

} // namespace Tech::FMOD
