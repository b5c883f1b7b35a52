#include "world/timeline/TimelineExtensions.h"

#include "world/timeline/CutsceneTracks.h"

#include "framework/general/AssemblyUtil.h"
#include "framework/scene/Scope.h"
#include "framework/scene/ScopeOwnership.h"

#include <vector>

namespace Client::Timeline {

Tech::Flow::Routine
TimelineExtensions::BlockUnlessDirectorDies(Engine::Weak<Engine::PlayableDirector> director) {
    while (director.Get() && !director->IsDestroyed())
        co_yield nullptr;
}

Engine::Ref<Tech::Flow::Coroutine>
TimelineExtensions::WaitFor(Engine::PlayableDirector& director, Tech::Flow::Transient& owner,
                            Engine::Event<Engine::PlayableDirector&>& event) {
    Engine::Weak<Engine::PlayableDirector> weak(&director);
    auto wait = owner.NewCoroutine([weak] { return BlockUnlessDirectorDies(weak); }, true);
    Engine::Weak<Tech::Flow::Coroutine> waiting(wait.Get());
    auto subscription = event.Add(wait.Get(), [waiting](Engine::PlayableDirector&) {
        if (auto* live = waiting.Get(); live && !live->IsDeleted())
            live->Delete();
    });
    wait->Deleted.Add([weak, &event, subscription](Tech::Flow::Transient&) {
        if (weak.Get())
            event.Remove(subscription);
    });
    return wait;
}

Engine::Ref<Tech::Flow::Coroutine> TimelineExtensions::WaitUntilFinished(Engine::PlayableDirector& director,
                                                                         Tech::Flow::Transient& owner) {
    return WaitFor(director, owner, director.Stopped);
}

Engine::Ref<Tech::Flow::Coroutine>
TimelineExtensions::PlayAndWaitUntilFinished(Engine::PlayableDirector& director,
                                             Tech::Flow::Transient& owner) {
    auto wait = WaitUntilFinished(director, owner);
    director.Play();
    return wait;
}

Engine::Ref<Tech::Flow::Coroutine> TimelineExtensions::WaitUntilPaused(Engine::PlayableDirector& director,
                                                                       Tech::Flow::Transient& owner) {
    return WaitFor(director, owner, director.Paused);
}

Engine::Ref<Tech::Flow::Coroutine>
TimelineExtensions::PlayAndWaitUntilPaused(Engine::PlayableDirector& director, Tech::Flow::Transient& owner) {
    auto wait = WaitUntilPaused(director, owner);
    director.Play();
    return wait;
}

void TimelineExtensions::AddEventToSignal(Engine::SignalReceiver& receiver, std::string_view signal,
                                          std::function<void()> action) {
    auto& reaction = receiver.Reaction(signal);
    if (action)
        reaction.Add([action](const Engine::Signal&) { action(); });
}

Tech::Flow::Routine TimelineExtensions::PreLoadFmodEvents(Engine::Weak<Engine::PlayableDirector> director,
                                                          Engine::Weak<Tech::Flow::Transient> owner) {
    auto barrier = owner ? owner->NewBarrier() : Engine::New<Tech::Flow::Barrier>();
    director->Play();
    director->Pause();
    // The clips' sounds belong to the owner when it is a scope (the game whose film this is),
    // or else to the scope that the director's object belongs to.
    Tech::Vexel::Scope* scope = dynamic_cast<Tech::Vexel::Scope*>(owner.Get());
    if (!scope)
        scope = Tech::Vexel::ScopeOwnership::Of(director->Owner());
    size_t blocks = 0;
    std::vector<Engine::Ref<FMOD::FMODEvent>> loading;
    if (TimelineEventListener::HasBehaviourMap(*director)) {
        for (auto* behaviour : TimelineEventListener::GetBehaviours(*director)) {
            auto* sound = dynamic_cast<FMODTimelineClipBehaviour*>(behaviour);
            if (!sound)
                continue;
            // A key whose type names no enumeration of the app is skipped.
            auto key = Tech::General::AssemblyUtil::EnumParse(sound->Template->EnumPath);
            if (!key)
                continue;
            if (scope)
                sound->Template->SetOwner(scope);
            auto event = sound->Template->CreateFmodEvent(*key);
            if (!event)
                continue;
            loading.push_back(event);
            if (barrier->Add(event->Loading))
                blocks++;
        }
    }
    if (blocks == 0)
        barrier->Delete();
    co_yield barrier;
    // These only brought the banks in, which their scope now holds: each clip makes its own
    // sound when it plays.
    for (auto& event : loading)
        if (!event->IsDeleted())
            event->Delete();
}

void TimelineSignalListener::OnNotify(const Engine::Signal& signal) {
    if (!SignalEmitted.Empty())
        SignalEmitted.Raise(signal);
}

} // namespace Client::Timeline
