#include "audio/components/FMODTimelineBehaviour.h"

namespace Client::FMOD {

Engine::Event<double>& TimelineScrub::PostScrub() {
    static Engine::Event<double> event;
    return event;
}

FMODTimelineBehaviour::~FMODTimelineBehaviour() { Unsubscribe(); }

void FMODTimelineBehaviour::Unsubscribe() {
    if (_scrub)
        TimelineScrub::PostScrub().Remove(_scrub);
    _scrub = {};
}

void FMODTimelineBehaviour::OnBehaviourPlay(Ref<ITimelinePlayable> playable) {
    // One subscription at most, however often the clip plays and resumes.
    if (!_scrub)
        _scrub = TimelineScrub::PostScrub().Add(this, [this](double t) { PostScrub(t); });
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
    if (EventIsValid())
        _currentEvent->StopEvent(false);
    if (!EventIsValid()) {
        _currentEvent = CreateFmodEvent(key);
        co_yield _currentEvent->Loading;
    }
    if (!playable->IsValid() || !EventIsValid())
        co_return;
    _currentEvent->SetTimelinePositionInMilliSeconds(ToMilliseconds(playable->LocalTime()));
    _currentEvent->Play(true);
    co_yield _currentEvent;
}

void FMODTimelineBehaviour::OnBehaviourPause() {
    if (EventIsValid() && _currentEvent->IsPlaying())
        _currentEvent->Pause(true);
}

void FMODTimelineBehaviour::OnBehaviourEnd() {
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
    if (t < ClipStart || t > ClipEnd) {
        _currentEvent->StopEvent(false);
        return;
    }
    _currentEvent->SetTimelinePositionInMilliSeconds(ToMilliseconds(t - ClipStart));
}

Ref<FMODEvent> FMODTimelineBehaviour::CreateFmodEvent(const Engine::EnumKey& key) {
    Engine::Weak<FMODTimelineBehaviour> self(this);
    auto transform = PlayerTransform ? PlayerTransform() : nullptr;
    return Engine::New<FMODEvent>(key, PlayMode ? RuntimeScope::Get() : nullptr, false, false, true,
                                  transform, [self](FMODEvent& e) {
                                      if (auto* b = self.Get())
                                          b->SetFMODParameters(e);
                                  });
}

void FMODTimelineBehaviour::SetFMODParameters(FMODEvent& fmodEvent) {
    for (const auto& text : Parameters) {
        FMODEventDict::Parameter parameter(text);
        if (parameter.Type == FMODEventDict::ParameterType::FloatFixedValue)
            fmodEvent.SetFloat(parameter.Name, std::get<float>(parameter.Value));
        else if (RuntimeValueSetter)
            RuntimeValueSetter(fmodEvent, parameter);
    }
}

} // namespace Client::FMOD
