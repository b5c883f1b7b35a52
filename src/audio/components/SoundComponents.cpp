/*
 * Connects scene objects, animations and timelines to sound events. RegisterSoundComponents must
 * run first: it makes the components known by name and installs the camera listener and the
 * timeline's audio callbacks. Templates then fill the components through Read, and key texts
 * become keys through ParseKeyText. The components create their events with those keys, mostly in
 * the runtime scope. Since events load over time, callbacks hold weak references and check that
 * the component or event still exists before they act.
 */
#include "audio/components/SoundComponents.h"

#include "AnimationTables.h"
#include "SoundKeys.h"
#include "audio/FMODListenerObjects.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/Camera.h"
#include "engine/scene/TemplateReader.h"
#include "engine/timeline/Timeline.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Timer.h"
#include "framework/scene/ScopeOwnership.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Client::FMOD {

namespace {
// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element, and callers may read the first without a check.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}
// A name absent from the JSON leaves the field at its default; a value of the wrong type makes the
// JSON library throw.
template <class T>
void ReadField(const nlohmann::json& json, const char* name, T& field) {
    if (auto it = json.find(name); it != json.end())
        field = it->get<T>();
}

constexpr const char* MiscSounds = "Client.FMOD.Banks.World.sfx.World._Misc_";

} // namespace

bool SceneObjectSoundTransform::Alive() const {
    auto* object = _object.Get();
    return object && !object->IsDestroyed();
}

Engine::Sound::Attributes3D SceneObjectSoundTransform::Attributes() const {
    Engine::Sound::Attributes3D attributes;
    // Once the object has gone the attributes keep their default values, so callers that care must
    // ask Alive first.
    if (auto* object = _object.Get()) {
        auto& transform = object->GetTransform();
        auto vector = [](glm::vec3 v) { return Engine::Sound::Vector{v.x, v.y, v.z}; };
        attributes.Position = vector(transform.Position());
        attributes.Forward = vector(transform.Forward());
        attributes.Up = vector(transform.Up());
    }
    return attributes;
}

Engine::EnumKey ParseKeyText(std::string_view text) {
    // The last dot parts the member from the enumeration: "A.B.Waterfall" looks for the member
    // "Waterfall" in the enumeration "A.B".
    auto dot = text.rfind('.');
    if (dot == std::string_view::npos)
        throw Engine::InvalidArgumentError("Key text has no member: '" + std::string(text) + "'");
    auto typeName = text.substr(0, dot);
    const auto* type = Engine::EnumRegistry::Find(typeName);
    // Comparing the full name makes the match exact, whatever looser match the registry may
    // accept.
    if (!type || type->FullName() != typeName)
        return {};
    auto value = type->ValueOf(text.substr(dot + 1), true);
    if (!value)
        throw Engine::InvalidArgumentError("Requested value '" + std::string(text.substr(dot + 1)) +
                                           "' was not found in " + type->Name());
    return Engine::EnumKey(*type, *value);
}

void AnimationEventFMODPlayer::PlayFMODEvent(const std::string& text) {
    // Without an assigned scope there is nothing to run the delayed start on, so no event is
    // created either.
    const auto* type = Engine::EnumRegistry::Find(FMODEventKeyRootFullName);
    if (!type || type->FullName() != FMODEventKeyRootFullName || !_scope)
        return;
    auto parts = Split(text, ',');
    std::string name = parts[0];
    std::optional<std::string> refer;
    if (parts.size() >= 2)
        refer = parts[1];
    // This lookup ignores letter case but the comparison after it does not, so a name that differs
    // in case alone passes here and is turned away there.
    if (!type->ValueOf(name, true))
        return;
    // Only the dog's idle sound is played this way, whatever enumeration the author named.
    if (name != "sfx_IW_dog_idle")
        return;
    auto event = Engine::New<FMODEvent>(SoundKey(Banks::World::sfx::World::_Misc_::sfx_IW_dog_idle),
                                        RuntimeScope::Get(), true, false, true);
    Engine::Weak<FMODEvent> weak(event);
    // The event belongs to the runtime scope but its start is timed by the assigned scope. The
    // weak reference lets the timer fire harmlessly if the event has gone by then.
    _scope->NewScheduleOnce(1000, [weak] {
        if (auto* e = weak.Get())
            e->Play(false);
    });
    if (refer) {
        Engine::Weak<AnimationEventFMODPlayer> self(this);
        std::string key = *refer;
        event->Deleted.Add(this, [self, key, weak](Tech::Flow::Transient&) {
            if (auto* player = self.Get()) {
                auto it = player->_list.find(key);
                // The same refer key may since have been given to a newer event, so the entry is
                // erased only if it still holds the one being deleted.
                if (it != player->_list.end() && it->second.Get() == weak.Get())
                    player->_list.erase(it);
            }
        });
        _list[key] = event;
    }
}

// For "dog,Speed=0.5,Loud" the event held under "dog" gets Speed set to 0.5, and "Loud" is skipped
// because it has no value. An unknown refer key changes nothing.
void AnimationEventFMODPlayer::SetFMODEventParam(const std::string& key) {
    auto parts = Split(key, ',');
    auto it = _list.find(parts[0]);
    if (it == _list.end())
        return;
    for (size_t i = 1; i < parts.size(); ++i) {
        auto pair = Split(parts[i], '=');
        if (pair.size() < 2)
            continue; // a pair without a value sets nothing
        float value = 0;
        // Parsing does not depend on the locale and stops at the first character that does not
        // fit, so "1.5x" gives 1.5, while text that does not begin with a number is skipped.
        auto [end, error] = std::from_chars(pair[1].data(), pair[1].data() + pair[1].size(), value);
        if (error != std::errc())
            continue;
        it->second->SetFloat(pair[0], value);
    }
}

void AnimationEventFMODPlayer::AssignScope(Engine::SceneObject& object, Scope* scope) {
    for (auto* player : object.GetComponents<AnimationEventFMODPlayer>())
        player->AssignScope(scope);
}

void AnimationEventFMODPlayer::OnEnable() {
    auto* animator = Owner().GetComponent<Engine::Animator>();
    // Kept so that OnDisable removes the handler from the same animator that received it, even if
    // the object's components have changed.
    _animator = Engine::Weak<Engine::Animator>(animator);
    if (animator)
        animator->EventFired.Add(this, &AnimationEventFMODPlayer::OnAnimationEvent);
}

void AnimationEventFMODPlayer::OnAnimationEvent(const Engine::AnimationEvent& event,
                                                const Engine::AnimationClip&) {
    if (event.functionName == "PlayFMODEvent")
        PlayFMODEvent(event.stringParameter);
    else if (event.functionName == "SetFMODEventParam")
        SetFMODEventParam(event.stringParameter);
}

// Also runs from OnDestroy. A second run does no harm, because the animator reference and the list
// are already empty.
void AnimationEventFMODPlayer::OnDisable() {
    if (auto* animator = _animator.Get())
        animator->EventFired.RemoveAll(this);
    _animator = {};
    // Deleting an event can call the handler that erases its entry from the list, which would
    // invalidate a loop over the list itself. The copy also keeps the events referenced until the
    // loop is done.
    auto held = _list;
    for (auto& [key, event] : held)
        event->Delete();
    _list.clear();
}

void AnimationEventFMODPlayer::Read(Engine::TemplateReader& reader) {
    ReadField(reader.Json(), "fmodEventKeyRootFullName", FMODEventKeyRootFullName);
}

void MiscSound::Read(Engine::TemplateReader& reader) {
    const auto& json = reader.Json();
    if (auto it = json.find("fmodEventKey"); it != json.end()) {
        auto text = it->get<std::string>();
        try {
            // A text without a dot is taken as a member of the miscellaneous group, so "X" is read
            // as that enumeration's full name followed by ".X".
            FmodEventKey = ParseKeyText(
                text.find('.') == std::string::npos ? std::string(MiscSounds) + "." + text : text);
        } catch (const Engine::InvalidArgumentError& error) {
            reader.Fail(error.what());
        }
        // An unknown enumeration gives an empty key and no exception, so it needs its own report
        // beside the catch above.
        if (FmodEventKey.Empty())
            reader.Fail("no sound key enumeration for '" + text + "'");
    }
    ReadField(json, "playOnAwake", PlayOnAwake);
    ReadField(json, "mute", Mute);
}

void PlaySound::Read(Engine::TemplateReader& reader) {
    ReadField(reader.Json(), "playOnAwake", PlayOnAwake);
    ReadField(reader.Json(), "mute", Mute);
}

void SceneFMODEvent::Read(Engine::TemplateReader& reader) {
    ReadField(reader.Json(), "keyString", KeyString);
}

void PlayFMODEvent::Read(Engine::TemplateReader& reader) {
    ReadField(reader.Json(), "eventName", _fmodEventReference._FMODEventName);
    ReadField(reader.Json(), "event", _fmodEventReference._FMODEventKeyName);
}

void MiscSound::Start() {
    if (PlayOnAwake)
        Engine::New<FMODEvent>(FmodEventKey, RuntimeScope::Get(), true, true, true);
}

void MiscSound::Play(bool play) {
    // The event is not stored here; each call makes a new one-shot event in the runtime scope.
    if (play && !Mute)
        Engine::New<FMODEvent>(FmodEventKey, RuntimeScope::Get(), true, true, true);
}

void PlaySound::Start() {
    if (PlayOnAwake)
        Play(true);
}

// A call with play false or on a muted component passes quietly. Start goes through here too, so
// PlayOnAwake fails in the same way unless Mute is set.
void PlaySound::Play(bool play) {
    if (play && !Mute)
        throw Engine::InvalidOperationError("Obsoleted, please use WorldUISound instead of PlaySound.");
}

void PlayFMODEvent::Start() {
    auto key = _fmodEventReference.FMODEventKey();
    if (key.Empty())
        return;
    // Created without a scope, so no scope deletes it with a screen; OnDestroy does that instead.
    _event = Engine::New<FMODEvent>(key, nullptr, false, false, true,
                                    Engine::New<SceneObjectSoundTransform>(Owner()));
    SubscribeOnce();
}

// The flag stays set until the load callback has run. Disabling and enabling the component several
// times during loading thus leaves one callback waiting, not one for each enabling.
void PlayFMODEvent::SubscribeOnce() {
    if (_subscribed)
        return;
    _subscribed = true;
    Engine::Weak<PlayFMODEvent> self(this);
    _event->AddOnFinishedLoad([self] {
        if (auto* c = self.Get()) {
            c->_subscribed = false;
            c->TryPlay();
        }
    });
}

void PlayFMODEvent::TryPlay() {
    // The component may have been disabled while the sound loaded, in which case the start is left
    // to the next OnEnable.
    if (_event && IsActiveAndEnabled())
        _event->Play(false);
}

void PlayFMODEvent::OnEnable() {
    if (!_event)
        return; // the first enabling comes before Start, which plays once the event has loaded
    if (_event->IsLoaded)
        _event->Play(false);
    else
        SubscribeOnce();
}

void PlayFMODEvent::OnDisable() {
    // An event still loading has not started, so there is nothing to stop; the check in TryPlay
    // keeps it silent when loading ends.
    if (_event && _event->IsLoaded)
        _event->StopEvent();
}

void PlayFMODEvent::OnDestroy() {
    if (_event)
        _event->Delete();
}

namespace {

/// A timeline's audio clip: a sound event in the scope that the director's object goes with (the
/// runtime scope for one that no scope owns), started from the playhead's place in the clip once
/// it has loaded, and fading out by itself when the clip ends.
Ref<Engine::Object> StartTimelineSound(const std::string& sound, double offset,
                                       const Engine::SceneObject& at) {
    Engine::EnumKey key;
    try {
        key = ParseKeyText(sound);
    } catch (const Engine::InvalidArgumentError& error) {
        // The key stays empty after this, so the check below reports the clip as well and ends the
        // call with null.
        Engine::Diagnostics::Report(Engine::Severity::Error, "FMOD", error.what());
    }
    if (key.Empty()) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "FMOD",
                                    "a timeline's audio clip names no sound event: '" + sound + "'");
        return nullptr;
    }
    auto* scope = Tech::Vexel::ScopeOwnership::Of(at);
    auto event = Engine::New<FMODEvent>(key, scope ? scope : RuntimeScope::Get(), true, false, true);
    Engine::Weak<FMODEvent> weak(event);
    // Weak, because a strong reference inside the event's own callback would make the event hold
    // itself.
    event->AddOnFinishedLoad([weak, offset] {
        if (auto* e = weak.Get()) {
            // The position is set before playing, so the sound does not begin at its start: an
            // offset of 2.5 seconds becomes 2500 milliseconds.
            e->SetTimelinePositionInMilliSeconds(int(offset * 1000));
            e->Play(true);
        }
    });
    return event;
}

// The timeline hands back the plain object that StartTimelineSound returned. Another type or an
// already deleted event gives null, so the stop and pause callbacks can ignore it.
FMODEvent* LiveEvent(Engine::Object& handle) {
    auto* event = dynamic_cast<FMODEvent*>(&handle);
    return event && !event->IsDeleted() ? event : nullptr;
}

} // namespace

void RegisterSoundComponents() {
    // The camera listener hears from the main camera, looking where it looks.
    Tech::FMOD::CameraFMODListener::Camera = []() -> std::optional<Engine::Sound::Attributes3D> {
        auto* camera = Engine::Camera::Main();
        // No main camera gives no value, which the listener can tell apart from a camera standing
        // at the origin.
        if (!camera)
            return std::nullopt;
        return SceneObjectSoundTransform(camera->Owner()).Attributes();
    };
    Engine::Timeline::SetAudioPlayer({StartTimelineSound,
                                      [](Engine::Object& handle) {
                                          auto* event = LiveEvent(handle);
                                          // A loaded event fades out. One still loading is
                                          // deleted, since its load callback would otherwise start
                                          // it after the clip had ended.
                                          if (event && event->IsLoaded)
                                              event->StopEvent(true);
                                          else if (event)
                                              event->Delete(); // left before it could start
                                      },
                                      [](Engine::Object& handle, bool paused) {
                                          if (auto* event = LiveEvent(handle))
                                              event->Pause(paused);
                                      }});
    using Engine::ComponentTypes;
    ComponentTypes::Register<AnimationEventFMODPlayer>("AnimationEventFMODPlayer");
    ComponentTypes::Register<MiscSound>("MiscSound");
    ComponentTypes::Register<PlaySound>("PlaySound");
    ComponentTypes::Register<AnimationSoundScript>("AnimationSoundScript");
    ComponentTypes::Register<SceneFMODEvent>("SceneFMODEvent");
    ComponentTypes::Register<PlayFMODEvent>("PlayFMODEvent");
    RegisterAnimationTables();
}

// The scope serves both as this service's dependency and as the event's owner. A one-shot instance
// deletes itself when its sound stops, so holders must not count on it after that; other instances
// stay and can be played again.
FMODEventInstance::FMODEventInstance(Engine::EnumKey key, Scope* scope, bool isOneShot,
                                     Ref<Tech::FMOD::ISoundTransform> transform)
    : Service("service"), Transform(std::move(transform)) {
    DependsOn(scope);
    Event = Engine::New<FMODEvent>(key, scope, isOneShot, false, true);
    if (isOneShot)
        Event->OnStopped.Add(this, [this] { Delete(); });
}

Tech::Flow::Routine FMODEventInstance::LoadInternal() {
    // The service's loading waits on the event's own, so it does not finish before the sound is
    // ready to play.
    auto barrier = NewBarrier(Event->Loading);
    co_yield barrier;
}

void FMODEventInstance::Step() {
    Service::Step();
    // The place is sent on every step during play, so the sound follows a moving transform; an
    // instance without a transform is left where it is.
    if (Transform && Event->IsPlaying())
        Event->Update3DAttributes(*Transform);
}

} // namespace Client::FMOD
