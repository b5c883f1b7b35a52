#include "activities/common/SpokenClips.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

namespace Client::Activities::Common {

Engine::Ref<Tech::Flow::Transient> PlayClipOnce(Tech::Vexel::Scope& scope,
                                                const Engine::Ref<Engine::Sound::AudioClip>& clip) {
    if (Tech::FMOD::FMODController::IsInitialised())
        return Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&scope, clip);
    return scope.NewTimerf(clip ? clip->Length() : 0.0f);
}

} // namespace Client::Activities::Common
