#pragma once

#include "audio/FMODEvent.h"

namespace Tech::FMOD {

/// Plays a list of clips one after another through the programmer-sound event: each starts
/// when the previous one's length has passed; after the last the bunch deletes itself.
class FMODEventBunch : public Flow::Service {
public:
    /// The clips are assets the scope has loaded already; `fadeOutOnStop` is kept for callers
    /// and not passed on: every event of a bunch fades out when stopped.
    FMODEventBunch(Scope* scope, bool playOnLoad, bool fadeOutOnStop, Ref<ISoundTransform> transform,
                   std::vector<Ref<Sound::AudioClip>> programmerSoundAssets);

    Ref<Flow::Transient> Loading;
    void Play();
    const std::vector<Ref<FMODEvent>>& Events() const { return _events; }

protected:
    void OnConstructed() override;

private:
    Flow::Routine Load(std::vector<Ref<Sound::AudioClip>> clips, Ref<ISoundTransform> transform);
    Flow::Routine PlayingCoroFunc();

    Ref<Scope> _scope;
    std::vector<Ref<FMODEvent>> _events;
    bool _playOneLoad;
    Ref<Flow::Coroutine> _playingCoro;
    Ref<ISoundTransform> _transform;
    std::vector<Ref<Sound::AudioClip>> _clips;
};

} // namespace Tech::FMOD
