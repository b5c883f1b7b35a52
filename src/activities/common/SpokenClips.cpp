/*
 * Plays speech clips on a scope, singly or in sequence, and adds up their lengths. PlayClips runs
 * PlayInTurn as a coroutine of the scope, which passes clip after clip to PlayClipOnce and waits
 * for its end. A shared weak reference tells the sequence's delete handler which clip is sounding.
 */
#include "activities/common/SpokenClips.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

namespace Client::Activities::Common {

Engine::Ref<Tech::Flow::Transient> PlayClipOnce(Tech::Vexel::Scope& scope,
                                                const Engine::Ref<Engine::Sound::AudioClip>& clip) {
    // An empty result means that no sound was started, so a timer of the clip's length stands in
    // and callers can wait either way; a null clip gives 0 seconds.
    if (auto played = Tech::FMOD::FMODController::PlayOneShotIfRunning(&scope, clip))
        return played;
    return scope.NewTimerf(clip ? clip->Length() : 0.0f);
}

namespace {

using Playing = std::shared_ptr<Engine::Weak<Tech::Flow::Transient>>;

Tech::Flow::Routine PlayInTurn(Engine::Weak<Tech::Vexel::Scope> scope,
                               std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips, Playing playing) {
    for (const auto& clip : clips) {
        // The scope may go while a clip is being heard, so it is looked up again before the next
        // one.
        auto* owner = scope.Get();
        if (!owner || owner->IsDeleted())
            co_return;
        if (!clip)
            continue;
        auto played = PlayClipOnce(*owner, clip);
        *playing = Engine::Weak<Tech::Flow::Transient>(played.Get());
        co_yield played;
    }
}

} // namespace

Engine::Ref<Tech::Flow::Transient> PlayClips(Tech::Vexel::Scope& scope,
                                             std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips) {
    // The routine writes this and the delete handler reads it, so both share ownership beyond this
    // call.
    auto playing = std::make_shared<Engine::Weak<Tech::Flow::Transient>>();
    auto sequence =
        scope.NewCoroutine([weak = Engine::Weak<Tech::Vexel::Scope>(&scope), clips = std::move(clips),
                            playing] { return PlayInTurn(weak, clips, playing); });
    // Stopped early, the clip being heard stops too.
    sequence->Deleted.Add([playing](Tech::Flow::Transient&) {
        if (auto* clip = playing->Get(); clip && !clip->IsDeleted())
            clip->Delete();
    });
    return sequence;
}

float GetTotalLength(const SpokenAudio& clips) {
    float total = 0;
    for (const auto& clip : clips)
        total += clip ? clip->Length() : 0.0f;
    return total;
}

} // namespace Client::Activities::Common
