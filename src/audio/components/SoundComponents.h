#pragma once

#include "audio/FMODEvent.h"
#include "audio/FMODEventDict.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/scene/RuntimeScope.h"

#include <map>

namespace Client::FMOD {

using Engine::Ref;
using Tech::FMOD::FMODEvent;
using Tech::FMOD::Scope;

/// Scene components make their sounds in the running application's runtime scope.
using Tech::Vexel::RuntimeScope;

/// Key text ("Client.FMOD.Banks.World.sfx.Ambience.Waterfall") to a key: the enumeration by its
/// exact full name, the member with letter case ignored. No such enumeration gives no key; a
/// member the enumeration lacks, or text without a ".", fails with InvalidArgumentError.
Engine::EnumKey ParseKeyText(std::string_view text);

/// Where a scene object is and how it is turned, for a sound placed on it. Gone with the object.
class SceneObjectSoundTransform : public Tech::FMOD::ISoundTransform {
public:
    explicit SceneObjectSoundTransform(Engine::SceneObject& object) : _object(&object) {}
    /// The object the sound follows; null once it is gone.
    Engine::SceneObject* Object() const { return _object.Get(); }
    bool Alive() const override;
    Engine::Sound::Attributes3D Attributes() const override;

private:
    Engine::Weak<Engine::SceneObject> _object;
};

/// Plays a sound for the text of an animation event of its object's animator ("PlayFMODEvent"),
/// and sets parameters on it later ("SetFMODEventParam").
class AnimationEventFMODPlayer : public Engine::Cloneable<AnimationEventFMODPlayer, Engine::Component> {
public:
    AnimationEventFMODPlayer() = default;
    /// A copy keeps the settings; its scope and its held events are its own.
    AnimationEventFMODPlayer(const AnimationEventFMODPlayer& other)
        : Cloneable(other), FMODEventKeyRootFullName(other.FMODEventKeyRootFullName) {}

    std::string FMODEventKeyRootFullName;

    /// Gives every player on `object` itself (not on its children) the scope of its timers.
    static void AssignScope(Engine::SceneObject& object, Scope* scope);
    void AssignScope(Scope* scope) { _scope = Engine::Weak<Scope>(scope); }
    /// "event name[,refer key]".
    void PlayFMODEvent(const std::string& text);
    /// "refer key,name=value,...".
    void SetFMODEventParam(const std::string& key);
    const std::map<std::string, Ref<FMODEvent>>& Held() const { return _list; }

protected:
    void OnEnable() override;
    /// The component is disabled or destroyed: its held events go.
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Read(Engine::TemplateReader& reader) override;

private:
    void OnAnimationEvent(const Engine::AnimationEvent& event, const Engine::AnimationClip& clip);

    Engine::Weak<Scope> _scope;
    Engine::Weak<Engine::Animator> _animator;
    std::map<std::string, Ref<FMODEvent>> _list;
};

/// Plays one sound of the world's miscellaneous group on start or when told to.
class MiscSound : public Engine::Cloneable<MiscSound, Engine::Component> {
public:
    Engine::EnumKey FmodEventKey;
    bool PlayOnAwake = false;
    bool Mute = false;

    void Play(bool play);

protected:
    void Start() override;
    void Read(Engine::TemplateReader& reader) override;
};

/// The obsolete sound component: using it is an error that names its successor.
class PlaySound : public Engine::Cloneable<PlaySound, Engine::Component> {
public:
    bool PlayOnAwake = false;
    bool Mute = false;
    void Play(bool play);

protected:
    void Start() override;
    void Read(Engine::TemplateReader& reader) override;
};

/// Receives the animation event "PlaySound": it takes its object's clip and goes no further.
class AnimationSoundScript : public Engine::Cloneable<AnimationSoundScript, Engine::Component> {
public:
    Ref<Engine::Sound::AudioClip> Clip;
    void PlaySound() {}
};

/// A sound-event key text set in a scene; nothing reads it.
class SceneFMODEvent : public Engine::Cloneable<SceneFMODEvent, Engine::Component> {
public:
    std::string KeyString;

protected:
    void Read(Engine::TemplateReader& reader) override;
};

/// Names a sound event by key text in a scene.
class FMODEventReference {
public:
    std::string _FMODEventName;
    std::string _FMODEventKeyName;
    Engine::EnumKey FMODEventKey() const { return ParseKeyText(_FMODEventKeyName); }
};

/// Plays its referenced sound at its object while the object is active, and stops it when the
/// object is disabled. The component owns the event.
class PlayFMODEvent : public Engine::Cloneable<PlayFMODEvent, Engine::Component> {
public:
    PlayFMODEvent() = default;
    PlayFMODEvent(const PlayFMODEvent& other)
        : Cloneable(other), _fmodEventReference(other._fmodEventReference) {}

    FMODEventReference _fmodEventReference;
    const Ref<FMODEvent>& Event() const { return _event; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Read(Engine::TemplateReader& reader) override;

private:
    void TryPlay();
    void SubscribeOnce();
    Ref<FMODEvent> _event;
    bool _subscribed = false;
};

/// Joins the sound layer to the engine: registers the sound components by name, so templates and
/// scenes can carry them, places the camera listener at the main camera, and plays the audio clips of
/// timelines through the sound system (a clip names its sound by key text,
/// "Client.FMOD.Banks.World.sfx.Ambience.Waterfall").
void RegisterSoundComponents();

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
