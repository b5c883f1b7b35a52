#include "activities/common/SpokenClips.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

namespace Client::Activities::Common {

Engine::Ref<Tech::Flow::Transient> PlayClipOnce(Tech::Vexel::Scope& scope,
                                                const Engine::Ref<Engine::Sound::AudioClip>& clip) {
    if (auto played = Tech::FMOD::FMODController::PlayOneShotIfRunning(&scope, clip))
        return played;
    return scope.NewTimerf(clip ? clip->Length() : 0.0f);
}

namespace {

Tech::Flow::Routine PlayInTurn(Engine::Weak<Tech::Vexel::Scope> scope,
                               std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips) {
    for (const auto& clip : clips) {
        auto* owner = scope.Get();
        if (!owner || owner->IsDeleted())
            co_return;
        if (clip)
            co_yield PlayClipOnce(*owner, clip);
    }
}

} // namespace

Engine::Ref<Tech::Flow::Transient> PlayClips(Tech::Vexel::Scope& scope,
                                             std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips) {
    return scope.NewCoroutine([weak = Engine::Weak<Tech::Vexel::Scope>(&scope), clips = std::move(clips)] {
        return PlayInTurn(weak, clips);
    });
}

float GetTotalLength(const SpokenAudio& clips) {
    float total = 0;
    for (const auto& clip : clips)
        total += clip ? clip->Length() : 0.0f;
    return total;
}

} // namespace Client::Activities::Common
