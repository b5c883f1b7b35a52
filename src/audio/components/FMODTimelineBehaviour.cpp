/*
 * Ties one sound event to a timeline clip. OnBehaviourPlay subscribes to scrubs, then either
 * resumes a paused event or starts a coroutine that creates the event, waits for it to load and
 * plays it from the clip's current time. Scrubs and pauses act on that same event, which is kept
 * for reuse until OnPlayableDestroy deletes it. Because loading spans several steps, the event and
 * the playable are checked again after the wait.
 */
#include "audio/components/FMODTimelineBehaviour.h"

namespace Client::FMOD {

Engine::Event<double>& TimelineScrub::PostScrub() {
    static Engine::Event<double> event;
    return event;
}

FMODTimelineBehaviour::~FMODTimelineBehaviour() { Unsubscribe(); }

void FMODTimelineBehaviour::SetOwner(Scope* scope) {
    _owner = Engine::Weak<Scope>(scope);
    // Remembered apart from the weak reference, so that an owner that has gone can be told from
    // one that was not set.
    _hasOwner = scope != nullptr;
}

Scope* FMODTimelineBehaviour::SoundScope() const {
    // An owner that has gone gives null and does not fall back to the runtime scope, which would
    // let the sound outlive its screen.
    if (_hasOwner)
        return _owner.Get() && !_owner->IsDeleted() ? _owner.Get() : nullptr;
    return PlayMode ? RuntimeScope::Get() : nullptr;
}

void FMODTimelineBehaviour::Unsubscribe() {
    if (_scrub)
        TimelineScrub::PostScrub().Remove(_scrub);
    _scrub = {};
}

void FMODTimelineBehaviour::OnBehaviourPlay(Ref<ITimelinePlayable> playable) {
    // One subscription at most, however often the clip plays and resumes.
    if (!_scrub)
        _scrub = TimelineScrub::PostScrub().Add(this, [this](double t) { PostScrub(t); });
    // A paused event carries on from where it stopped, so the key is not parsed and no coroutine
    // is started.
    if (EventIsValid() && _currentEvent->IsPaused()) {
        _currentEvent->Pause(false);
        return;
    }
    auto key = ParseKeyText(EnumPath);
    if (key.Empty())
        return;
    Engine::New<Tech::Flow::Coroutine>([self = Engine::Weak<FMODTimelineBehaviour>(this), key,
                                        playable] { return self->InternalPlayEvent(key, playable); },
                                       "", true);
}

Tech::Flow::Routine FMODTimelineBehaviour::InternalPlayEvent(Engine::EnumKey key,
                                                             Ref<ITimelinePlayable> playable) {
    // An event left from an earlier play is stopped without a fade and reused, which skips both
    // creation and the loading wait below.
    if (EventIsValid())
        _currentEvent->StopEvent(false);
    // The timeline may have ended before this first step ran.
    if (!playable->IsValid())
        co_return;
    if (!EventIsValid()) {
        _currentEvent = CreateFmodEvent(key);
        if (!_currentEvent)
            co_return;
        co_yield _currentEvent->Loading;
    }
    // The event may have been deleted during the wait, for instance by OnPlayableDestroy.
    if (!EventIsValid())
        co_return;
    if (!playable->IsValid()) {
        // Its timeline ended while the sound loaded: nobody is left to stop it.
        _currentEvent->Delete();
        co_return;
    }
    // The clip time is read after loading, so a late sound joins the timeline where it is now:
    // 1.25 seconds becomes 1250 milliseconds.
    _currentEvent->SetTimelinePositionInMilliSeconds(ToMilliseconds(playable->LocalTime()));
    _currentEvent->Play(true);
    co_yield _currentEvent;
}

void FMODTimelineBehaviour::OnBehaviourPause() {
    if (EventIsValid() && _currentEvent->IsPlaying())
        _currentEvent->Pause(true);
}

void FMODTimelineBehaviour::OnBehaviourEnd() {
    // The event itself is kept here; the next OnBehaviourPlay subscribes again.
    if (PlayMode)
        Unsubscribe();
}

void FMODTimelineBehaviour::OnPlayableDestroy() {
    Unsubscribe();
    if (EventIsValid())
        _currentEvent->Delete();
}

void FMODTimelineBehaviour::PostScrub(double t) {
    if (!EventIsValid())
        return;
    // Both ends belong to the clip. With a clip from 12 to 15 seconds, a jump to 13.5 sets the
    // event to 1500 milliseconds, while a jump to 16 stops it.
    if (t < ClipStart || t > ClipEnd) {
        _currentEvent->StopEvent(false);
        return;
    }
    _currentEvent->SetTimelinePositionInMilliSeconds(ToMilliseconds(t - ClipStart));
}

Ref<FMODEvent> FMODTimelineBehaviour::CreateFmodEvent(const Engine::EnumKey& key) {
    // A sound for a scope that has gone would belong to nobody and keep its bank for ever.
    if (_hasOwner && !SoundScope())
        return nullptr;
    // Weak, so that the callback stored with the event does not keep this behaviour alive, as this
    // behaviour already holds the event.
    Engine::Weak<FMODTimelineBehaviour> self(this);
    auto transform = CutsceneSounds::Get().PlayerTransform();
    return Engine::New<FMODEvent>(key, SoundScope(), false, false, true, transform, [self](FMODEvent& e) {
        if (auto* b = self.Get())
            b->SetFMODParameters(e);
    });
}

void FMODTimelineBehaviour::SetFMODParameters(FMODEvent& fmodEvent) {
    for (const auto& text : Parameters) {
        FMODEventDict::Parameter parameter(text);
        // A fixed number is stored in the parameter text itself; the other types are handed to the
        // installed CutsceneSounds, whose null form sets nothing.
        if (parameter.Type == FMODEventDict::ParameterType::FloatFixedValue)
            fmodEvent.SetFloat(parameter.Name, std::get<float>(parameter.Value));
        else
            CutsceneSounds::Get().SetRuntimeValue(fmodEvent, parameter);
    }
}

} // namespace Client::FMOD
