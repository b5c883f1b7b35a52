/*
 * Loads, plays and tears down the FMOD instance behind an FMODEvent. OnConstructed looks up the
 * event's id and bank and starts Load, which waits for the bank, makes the instance and hooks up
 * Callback. Callback notes stops and markers under _threadLock; Step picks them up, raises the
 * matching events and deletes a finished one-shot. CleanUp runs from Deleted and undoes this: it
 * ends the load, takes the event off its bank and out of AllEvents, and releases the instance. An
 * event whose bank fails to load turns silent and gets no instance, so Play has nothing to start.
 */
#include "audio/FMODEvent.h"

#include "audio/FMODBank.h"
#include "audio/FMODController.h"
#include "audio/FMODSoundBanks.h"
#include "audio/FMODUtils.h"
#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"

namespace Tech::FMOD {

std::mutex FMODEvent::_threadLock;
FMODEvent::ClipSource FMODEvent::ClipLoader = [](const EnumKey& key, Scope* scope) {
    return Vexel::Assets::Asset::LoadAsync<Sound::AudioClip>(key, scope);
};

// The function-local static is built on first use, whatever order the program's statics start in.
// Its references are weak, so being listed does not keep an event alive.
std::map<intptr_t, Weak<FMODEvent>>& FMODEvent::AllEvents() {
    static std::map<intptr_t, Weak<FMODEvent>> events;
    return events;
}
Engine::Event<FMODEvent&>& FMODEvent::EventAdded() {
    static Engine::Event<FMODEvent&> event;
    return event;
}
Engine::Event<FMODEvent&>& FMODEvent::EventRemoved() {
    static Engine::Event<FMODEvent&> event;
    return event;
}

FMODEvent::FMODEvent(EnumKey key, Scope* scope, bool isOneShot, bool playOnLoad, bool fadeOutOnStop,
                     Ref<ISoundTransform> transform, SetParamFunc setParamFunc)
    : Service("FMODEvent_" + key.ToString()), EventKey(key), _isOneShot(isOneShot), _playOnLoad(playOnLoad),
      _fadeOutOnStop(fadeOutOnStop), _scope(scope), _eventTransform(std::move(transform)),
      _setParamFunc(std::move(setParamFunc)) {}

// Passes on to the first constructor without a setParamFunc and then notes the clips, which are
// prepared later, in Load. An empty list leaves HasProgrammerSounds false, and Load then skips the
// programmer-sound callback and the preparation.
FMODEvent::FMODEvent(EnumKey key, Scope* scope, bool isOneShot, bool playOnLoad, bool fadeOutOnStop,
                     Ref<ISoundTransform> transform, std::vector<Ref<Sound::AudioClip>> clips)
    : FMODEvent(key, scope, isOneShot, playOnLoad, fadeOutOnStop, std::move(transform)) {
    HasProgrammerSounds = !clips.empty();
    for (auto& clip : clips)
        ProgrammerSoundsData.emplace_back(clip, true);
}

FMODEvent::FMODEvent(EnumKey key, Scope* scope, bool isOneShot, bool playOnLoad, bool fadeOutOnStop,
                     Ref<ISoundTransform> transform, std::vector<EnumKey> assets)
    : FMODEvent(key, scope, isOneShot, playOnLoad, fadeOutOnStop, std::move(transform)) {
    HasProgrammerSounds = !assets.empty();
    for (auto& asset : assets)
        ProgrammerSoundsData.emplace_back(asset, false);
}

void FMODEvent::OnConstructed() {
    Service::OnConstructed();
    SetEventTransform(_eventTransform);
    // The catalogue turns the event key into the id FMOD knows the event by and the key of its
    // bank; Load needs both.
    const auto& entry = Client::FMOD::FMODSoundBanks::Get(EventKey);
    _eventGuid = entry.A;
    _bankKey = entry.B;
    if (_scope)
        DependsOn(_scope.Get());
    // The event's death ends its load, so no instance is ever made that nobody owns.
    Deleted.Add(this, [this](Flow::Transient&) { CleanUp(); });
    // With a scope the load coroutine is the scope's; without one it stands alone and reaches the
    // event through a weak reference.
    if (_scope)
        Loading = _scope->NewCoroutine(&FMODEvent::Load, this);
    else
        Loading =
            Engine::New<Flow::Coroutine>([self = Weak<FMODEvent>(this)] { return self->Load(); }, "", true);
    // The end of the load is seen as the deletion of its coroutine. This handler is added before
    // the one that plays, because the parameters have to be in place when the sound starts.
    if (_setParamFunc)
        Loading->Deleted.Add(this, [this](Flow::Transient&) {
            if (!IsDeleted())
                _setParamFunc(*this);
        });
    // Also runs when the load has failed, which is how a silent one-shot reaches Play and gets
    // deleted. Play tests IsDeleted itself.
    if (_playOnLoad)
        Loading->Deleted.Add(this, [this](Flow::Transient&) { Play(false); });
}

Flow::Routine FMODEvent::Load() {
    const std::string bankName = General::AssetHelper::SanitizeMemberName(_bankKey.ToString());
    // Loops because the bank can change state while this routine waits. A missing bank is loaded
    // and looked for again; one caught unloading is waited out, and the next round loads it afresh
    // if it has gone. The loop ends with a usable bank in _bank or with the event deleted.
    while (!IsDeleted()) {
        if (!FMODBank::IsBankLoaded(bankName)) {
            _bank = Engine::New<FMODBank>(_bankKey, _scope.Get());
            if (auto loader = _bank->LoadBank(false))
                co_yield loader;
            if (!FMODBank::IsBankLoaded(bankName) && _bank->LoadFailed()) {
                // Its bank will not come: the event stays silent instead of asking for ever.
                _silent = true;
                _bank = nullptr;
                FinishLoad();
                co_return;
            }
            continue;
        }
        _bank = FMODBank::GetLoadedBank(bankName);
        // The test keeps a second event of the same scope from adding that scope again.
        if (!_bank->AnyScopeRef(_scope.Get()))
            _bank->AddWatchedScopeRef(_scope.Get());
        if (!_bank->IsUnloading())
            break;
        while (_bank->IsUnloading() && !IsDeleted())
            co_yield nullptr;
    }
    if (IsDeleted())
        co_return;
    // Has to follow the bank load, since FMOD finds an event by its id only once the event's bank
    // is loaded.
    CreateInstance();
    uint32_t mask = Sound::CallbackType::Stopped | Sound::CallbackType::TimelineMarker |
                    Sound::CallbackType::SoundStopped;
    if (HasProgrammerSounds)
        mask |= Sound::CallbackType::CreateProgrammerSound;
    _eventInstance.SetCallback(&FMODEvent::Callback, mask);
    if (HasProgrammerSounds)
        co_yield PrepareProgrammerSounds();
    // The event may have been deleted while its sounds were prepared, and IsLoaded must not turn
    // true again after CleanUp.
    if (IsDeleted())
        co_return;
    // Set before FinishLoad, so a handler that itself calls AddOnFinishedLoad gets an immediate
    // call instead of a place in a list that is not raised again.
    IsLoaded = true;
    FinishLoad();
}

void FMODEvent::FinishLoad() {
    auto handlers = std::move(_onFinishedLoad);
    _onFinishedLoad = {};
    handlers.Raise();
}

// A silent event counts as finished, so a handler may be given one without an instance; IsSilent
// tells the two apart.
void FMODEvent::AddOnFinishedLoad(std::function<void()> handler) {
    if (IsLoaded || _silent)
        handler();
    else
        _onFinishedLoad.Add(std::move(handler));
}

// A missing controller and an id unknown to FMOD end in the same exception.
Sound::EventDescription FMODEvent::GetEventDescription(const Sound::Guid& guid) {
    Sound::EventDescription description;
    auto* controller = FMODController::Instance();
    if (!controller || controller->StudioSystem().GetEventByID(guid, &description) != Sound::Result::Ok)
        throw EventNotFoundException(guid);
    return description;
}

void FMODEvent::CreateInstance() {
    auto description = GetEventDescription(_eventGuid);
    Sound::EventInstance instance;
    description.CreateInstance(&instance);
    description.Is3D(&_is3D);
    // The instance carries the object's id and not its address, so a callback that comes after the
    // event has gone finds no entry in AllEvents instead of reaching freed memory.
    _intPtr = Id();
    instance.SetUserData(uintptr_t(_intPtr));
    {
        // EventAdded is raised with the lock held, so a handler must not do anything that takes
        // _threadLock again, such as deleting an event.
        std::lock_guard lock(_threadLock);
        AllEvents()[_intPtr] = Weak<FMODEvent>(this);
        EventAdded().Raise(*this);
    }
    // Assigned after EventAdded, so a handler sees an event without an instance and a Play from
    // there starts nothing.
    _eventInstance = instance;
}

// FMOD calls this for the types in the mask set by Load, possibly from another thread. Apart from
// handing over a programmer sound it just leaves notes on the event, so that user handlers run in
// Step.
void FMODEvent::Callback(uint32_t type, Sound::EventInstance instance, void* parameters) {
    uintptr_t data = 0;
    instance.GetUserData(&data);
    std::lock_guard lock(_threadLock);
    auto it = AllEvents().find(intptr_t(data));
    if (it == AllEvents().end() || !it->second)
        return;
    FMODEvent& event = *it->second;
    switch (type) {
    case Sound::CallbackType::Stopped:
        // The next play starts again with the first prepared sound.
        event._nextProgragrammerSoundIndex = 0;
        event._shouldFireStopEvent = true;
        break;
    case Sound::CallbackType::SoundStopped:
        // A one-shot ends with its sound, even if the event itself has not stopped yet. If Stopped
        // follows before the next Step, the flag is already set and OnStopped is raised once.
        if (event._isOneShot)
            event._shouldFireStopEvent = true;
        break;
    case Sound::CallbackType::CreateProgrammerSound: {
        auto* props = static_cast<Sound::ProgrammerSoundProperties*>(parameters);
        // With two sounds prepared, the first two requests of a play get indices 0 and 1; a third
        // gets index 2, which is past the end, and receives null.
        size_t index = size_t(event._nextProgragrammerSoundIndex++);
        // One sound per play is the rule; a request past the prepared ones gets no sound.
        props->SoundHandle =
            index < event._programmerSoundClips.size() && event._programmerSoundClips[index].IsValid()
                ? &event._programmerSoundClips[index]
                : nullptr;
        break;
    }
    case Sound::CallbackType::TimelineMarker:
        // The name is copied into a string, because FMOD's parameters are valid only during the
        // callback.
        event._hitMarkers.push_back(static_cast<Sound::TimelineMarkerProperties*>(parameters)->Name);
        break;
    default: break;
    }
}

void FMODEvent::Step() {
    bool stopped = false;
    {
        std::lock_guard lock(_threadLock);
        // Markers that nobody listens for are dropped by the clear below, not saved for a later
        // handler. Handlers run with the lock held and must not delete an event.
        if (!OnNewTimelineMarker.Empty())
            for (const auto& marker : _hitMarkers)
                OnNewTimelineMarker.Raise(marker);
        _hitMarkers.clear();
        stopped = std::exchange(_shouldFireStopEvent, false);
    }
    // Dealt with after the lock is released, because Delete leads to CleanUp, which takes
    // _threadLock, and one thread must not lock a std::mutex twice.
    if (stopped) {
        if (_bank)
            _bank->RemoveEvent(*this);
        OnStopped.Raise();
        if (_isOneShot) {
            Delete();
            return;
        }
    }
    // A live transform is followed step by step; once it is gone, the position kept in GeTransform
    // holds the sound in place.
    if (_eventTransform && _eventTransform->Alive())
        Update3DAttributes(*_eventTransform);
    else if (GeTransform)
        Update3DAttributes(GeTransform->Position);
}

// A call made before the instance exists is dropped and not remembered, which is why playOnLoad
// waits for the end of the load. A paused instance does not count as stopped, so it takes force to
// start it over.
void FMODEvent::Play(bool force) {
    if (_mute || IsDeleted())
        return;
    if (!_eventInstance.IsValid()) {
        if (_silent && _isOneShot)
            Delete(); // a silent one-shot would otherwise never end
        return;
    }
    if (GetPlaybackState() != Sound::PlaybackState::Stopped && !force)
        return;
    auto result = _eventInstance.Start();
    if (_bank)
        _bank->AddEvent(*this);
    if (result != Sound::Result::Ok)
        LogError(std::string(FMODController::FMODLogPrefix) + "Failed to play event '" + EventKey.ToString() +
                 "' with error: " + CodeName(result));
}

void FMODEvent::StopEvent() { StopEvent(_fadeOutOnStop); }

void FMODEvent::StopEvent(bool fadeOut) {
    if (!_eventInstance.IsValid())
        return;
    auto result = _eventInstance.Stop(fadeOut ? Sound::StopMode::AllowFadeOut : Sound::StopMode::Immediate);
    if (result != Sound::Result::Ok)
        LogError(std::string(FMODController::FMODLogPrefix) + "Failed to stop event '" + ToString() +
                 "' with error: " + CodeName(result));
}

// The flag has to be set first, since CleanUp reads it while Delete is running.
void FMODEvent::DeleteWithForcedFadeOut() {
    _forceFadeOutOnDelete = true;
    Delete();
}

void FMODEvent::Pause(bool pause) {
    if (_eventInstance.IsValid())
        _eventInstance.SetPaused(pause);
}

// Muting stops the sound instead of turning it down, and Play refuses while the flag is set.
// Lifting the mute therefore brings nothing back until Play is called.
void FMODEvent::SetMute(bool mute) {
    _mute = mute;
    if (IsPlaying())
        StopEvent(_fadeOutOnStop);
}

// Can run at whatever stage the load has reached, so it tests for the bank, the instance and the
// sounds before it touches them; erasing an id that was not entered does nothing.
void FMODEvent::CleanUp() {
    if (Loading && !Loading->IsDeleted())
        Loading->Delete();
    // The load routine holds this event; letting go of it here frees both.
    Loading = Flow::Transient::DeletedTransient();
    if (_bank)
        _bank->RemoveEvent(*this);
    {
        // Leaving the map before the instance is stopped cuts Callback off, as it then finds no
        // entry. EventRemoved is raised even if the event got no instance, so a removal can come
        // without an earlier EventAdded.
        std::lock_guard lock(_threadLock);
        AllEvents().erase(_intPtr);
        EventRemoved().Raise(*this);
    }
    if (_eventInstance.IsValid()) {
        // A looping event stops with its owner whatever state it is in; one-shots play out.
        if (!_isOneShot && GetPlaybackState() != Sound::PlaybackState::Stopped)
            StopEvent(_forceFadeOutOnDelete);
        // FMOD destroys a released instance once it has stopped, which lets a one-shot or a
        // fade-out finish after this object is gone.
        _eventInstance.Release();
        _eventInstance = {};
    }
    for (auto& sound : _programmerSoundClips)
        if (sound.IsValid())
            sound.Release();
    _programmerSoundClips.clear();
    IsLoaded = false;
}

// IsSuspended records whether there was something to pause, so Resume leaves an event alone that
// was stopped at this point.
void FMODEvent::Suspend() {
    Service::Suspend();
    IsSuspended = false;
    if (IsPlaying()) {
        Pause(true);
        IsSuspended = true;
    }
}

void FMODEvent::Resume() {
    Service::Resume();
    if (IsSuspended && _eventInstance.IsValid())
        Pause(false);
    IsSuspended = false;
}

bool FMODEvent::IsPlaying() const {
    return _eventInstance.IsValid() && GetPlaybackState() != Sound::PlaybackState::Stopped;
}

bool FMODEvent::IsPaused() const {
    bool paused = false;
    return _eventInstance.IsValid() && _eventInstance.GetPaused(&paused) == Sound::Result::Ok && paused;
}

// The state starts as Stopped, so an event counts as not playing when the query fills nothing in.
Sound::PlaybackState FMODEvent::GetPlaybackState() const {
    auto state = Sound::PlaybackState::Stopped;
    _eventInstance.GetPlaybackState(&state);
    return state;
}

// Throws when FMOD reports an error, where GetLength ignores the result and keeps its starting
// value of 0. Without an instance the answer is 0.
int FMODEvent::LengthInMilliseconds() const {
    if (!_eventInstance.IsValid())
        return 0;
    Sound::EventDescription description;
    auto result = _eventInstance.GetDescription(&description);
    if (result != Sound::Result::Ok)
        throw Engine::Error("Failed to get timeline description with error: " + CodeName(result));
    int length = 0;
    result = description.GetLength(&length);
    if (result != Sound::Result::Ok)
        throw Engine::Error("Failed to get timeline length with error: " + CodeName(result));
    return length;
}

int FMODEvent::GetLength() const {
    Sound::EventDescription description;
    _eventInstance.GetDescription(&description);
    int length = 0;
    description.GetLength(&length);
    return length;
}

int FMODEvent::TimelinePositionInMilliSeconds() const {
    if (!_eventInstance.IsValid())
        return 0;
    int position = 0;
    auto result = _eventInstance.GetTimelinePosition(&position);
    if (result != Sound::Result::Ok)
        throw Engine::Error("Failed to get timeline Position with error: " + CodeName(result));
    return position;
}

void FMODEvent::SetTimelinePositionInMilliSeconds(int milliseconds) {
    if (_eventInstance.IsValid())
        _eventInstance.SetTimelinePosition(milliseconds);
}

float FMODEvent::GetMaximumDistance() const {
    Sound::EventDescription description;
    _eventInstance.GetDescription(&description);
    float distance = 0;
    description.GetMaximumDistance(&distance);
    return distance;
}

// Looks through the event's parameters for the one FMOD drives by distance and reads its present
// value. An event without such a parameter gives 0, the same as one right at the listener.
float FMODEvent::GetDistance() const {
    Sound::EventDescription description;
    _eventInstance.GetDescription(&description);
    int count = 0;
    description.GetParameterDescriptionCount(&count);
    for (int i = 0; i < count; ++i) {
        Sound::ParameterDescription parameter;
        description.GetParameterDescriptionByIndex(i, &parameter);
        if (parameter.Type == Sound::ParameterType::AutomaticDistance)
            return GetFloat(parameter.Name);
    }
    return 0;
}

// _is3D is false until CreateInstance has read it, so overrides set before that have no effect.
void FMODEvent::SetOverrides(bool overrideAttenuation, int minAttenuation, int maxAttenuation) {
    if (!_is3D || !overrideAttenuation)
        return;
    _eventInstance.SetProperty(Sound::EventProperty::MinimumDistance, float(minAttenuation));
    _eventInstance.SetProperty(Sound::EventProperty::MaximumDistance, float(maxAttenuation));
}

void FMODEvent::SetFloat(const std::string& name, float value) {
    _eventInstance.SetParameterByName(name, value);
}

// An unknown parameter reads as 0, so GetBool answers false for it.
float FMODEvent::GetFloat(const std::string& name) const {
    float value = 0;
    if (_eventInstance.GetParameterByName(name, &value) != Sound::Result::Ok)
        return 0;
    return value;
}

// Takes a snapshot for Step to fall back on when the transform dies. Passing null, or a transform
// already dead, leaves the earlier snapshot in use.
void FMODEvent::SetEventTransform(Ref<ISoundTransform> transform) {
    _eventTransform = std::move(transform);
    if (_eventTransform && _eventTransform->Alive())
        GeTransform = _eventTransform->Attributes();
}

void FMODEvent::Update3DAttributes(const ISoundTransform& transform, const Sound::Vector* velocity) {
    if (_eventInstance.IsValid() && _is3D)
        _eventInstance.Set3DAttributes(FMODUtils::To3DAttributes(transform, velocity));
}

void FMODEvent::Update3DAttributes(Sound::Vector position) {
    if (_eventInstance.IsValid())
        _eventInstance.Set3DAttributes(FMODUtils::To3DAttributes(position));
}

} // namespace Tech::FMOD
