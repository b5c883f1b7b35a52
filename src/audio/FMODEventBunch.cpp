/*
 * Loads the clips one at a time into events in one coroutine and plays those events in order in a
 * second. The two share _events: Load fills it and playback works from a copy. Construction starts
 * Load at once, and playback begins when a caller or the end of Load calls Play.
 */
#include "audio/FMODEventBunch.h"

namespace Tech::FMOD {

FMODEventBunch::FMODEventBunch(Scope* scope, bool playOnLoad, bool, Ref<ISoundTransform> transform,
                               std::vector<Ref<Sound::AudioClip>> clips)
    : Service("service"), _scope(scope), _playOneLoad(playOnLoad), _transform(std::move(transform)),
      _clips(std::move(clips)) {}

void FMODEventBunch::OnConstructed() {
    Service::OnConstructed();
    Loading = NewTransient("FMODEventBunch Loading");
    Deleted.Add(this, [this](Flow::Transient&) {
        for (auto& event : _events)
            if (event->IsPlaying())
                event->StopEvent();
    });
    NewCoroutine(&FMODEventBunch::Load, this, std::move(_clips), _transform);
}

Flow::Routine FMODEventBunch::Load(std::vector<Ref<Sound::AudioClip>> clips, Ref<ISoundTransform> transform) {
    for (auto& clip : clips) {
        auto future = FMODEvent::LoadProgrammerSound(_scope.Get(), clip, transform, true);
        co_yield future;
        // A clip whose future ends without a value is left out, and the remaining clips still
        // load.
        if (future->Available())
            _events.push_back(future->Value());
    }
    if (Loading) {
        Loading->Delete();
        Loading = nullptr;
    }
    if (_playOneLoad)
        Play();
}

void FMODEventBunch::Play() {
    if (_playingCoro)
        return;
    _playingCoro = NewCoroutine(&FMODEventBunch::PlayingCoroFunc, this);
}

Flow::Routine FMODEventBunch::PlayingCoroFunc() {
    // The copy keeps this loop valid if Load appends to _events during a wait.
    auto events = _events;
    for (auto& event : events)
        co_yield event->PlayOneShot();
    Delete();
}

} // namespace Tech::FMOD
