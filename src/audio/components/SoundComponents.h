#pragma once

#include "audio/FMODEvent.h"
#include "audio/FMODEventDict.h"

#include <map>

namespace Client::FMOD {

using Engine::Ref;
using Tech::FMOD::FMODEvent;
using Tech::FMOD::Scope;

/// The scope in which scene components make their sounds: the running application's
/// runtime scope. Start-up sets it.
class RuntimeScope {
public:
    static inline std::function<Scope*()> Current;
    static Scope* Get() { return Current ? Current() : nullptr; }
};

/// Key text ("Client.FMOD.Banks.World.sfx.Ambience.Waterfall") to a key: the enumeration by its
/// exact full name, the member with letter case ignored. No such enumeration gives no key; a
/// member the enumeration lacks, or text without a ".", fails with InvalidArgumentError.
Engine::EnumKey ParseKeyText(std::string_view text);

/// Plays a sound for the text of an animation event, and sets parameters on it later.
class AnimationEventFMODPlayer : public Engine::Object {
public:
    std::string FMODEventKeyRootFullName;

    void AssignScope(Scope* scope) { _scope = Engine::Weak<Scope>(scope); }
    /// "event name[,refer key]".
    void PlayFMODEvent(const std::string& text);
    /// "refer key,name=value,...".
    void SetFMODEventParam(const std::string& key);
    /// The component is disabled or destroyed: its held events go.
    void OnDisable();
    void OnDestroy() { OnDisable(); }
    const std::map<std::string, Ref<FMODEvent>>& Held() const { return _list; }

private:
    Engine::Weak<Scope> _scope;
    std::map<std::string, Ref<FMODEvent>> _list;
};

/// Plays one sound of the world's miscellaneous group on start or when told to.
class MiscSound : public Engine::Object {
public:
    Engine::EnumKey FmodEventKey;
    bool PlayOnAwake = false;
    bool Mute = false;

    void Start();
    void Play(bool play);
};

/// The obsolete sound component: using it is an error that names its successor.
class PlaySound : public Engine::Object {
public:
    bool PlayOnAwake = false;
    bool Mute = false;
    void Start();
    void Play(bool play);
};

/// Receives the animation event "PlaySound"; it takes its object's clip and goes no further.
class AnimationSoundScript : public Engine::Object {
public:
    Ref<Engine::Sound::AudioClip> Clip;
    void PlaySound() {}
};

/// A sound-event key text set in a scene; nothing reads it.
class SceneFMODEvent : public Engine::Object {
public:
    std::string KeyString;
};

/// Names a sound event by key text in a scene.
class FMODEventReference {
public:
    std::string _FMODEventName;
    std::string _FMODEventKeyName;
    Engine::EnumKey FMODEventKey() const { return ParseKeyText(_FMODEventKeyName); }
};

/// Plays its referenced sound at its object while the object is active.
class PlayFMODEvent : public Engine::Object {
public:
    FMODEventReference _fmodEventReference;
    Ref<Tech::FMOD::ISoundTransform> Transform;
    /// Whether the component's object is active in the scene.
    std::function<bool()> IsActive = [] { return true; };

    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    const Ref<FMODEvent>& Event() const { return _event; }

private:
    void TryPlay();
    void SubscribeOnce();
    Ref<FMODEvent> _event;
    bool _subscribed = false;
};

/// A placed object that holds one sound event and keeps the event at its place while it plays.
class FMODEventInstance : public Tech::Flow::Service {
public:
    FMODEventInstance(Engine::EnumKey fmodEventKey, Scope* scope, bool isOneShot,
                      Ref<Tech::FMOD::ISoundTransform> transform);
    Ref<FMODEvent> Event;
    Ref<Tech::FMOD::ISoundTransform> Transform;
    /// Waits until the sound event has loaded.
    Tech::Flow::Routine LoadInternal();
    void Play() { Event->Play(false); }
    void Stop(bool fadeOut) { Event->StopEvent(fadeOut); }
    void Step() override;
};

} // namespace Client::FMOD
