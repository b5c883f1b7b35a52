/*
 * Tells a clip behaviour when the timeline has run past its clip, and keeps a register of the
 * behaviours each running director has. Each processed frame starts a delayed check that holds a
 * number; a later processed frame raises the number, so only the last check can report the end.
 * Registration goes through a static map keyed by director address, and a coroutine per entry
 * removes it when the run is over. Lookups compare the stored weak reference with the address
 * before they trust an entry.
 */
#include "world/timeline/ImprovedTimelineBehaviour.h"

#include "world/timeline/GraphExtensions.h"

#include "framework/general/Assert.h"

#include "engine/core/StaticReset.h"

#include <map>

namespace Client::Timeline {

namespace {
// Both references are weak, so being registered keeps neither the director nor its behaviours
// alive.
struct Entry {
    Engine::Weak<Engine::PlayableDirector> director;
    std::vector<Engine::Weak<ImprovedTimelineBehaviour>> behaviours;
};

// The key is a bare address that a later director may reuse; dereference it only after the entry's
// weak reference has returned that same address.
std::map<const Engine::PlayableDirector*, Entry>& Map() {
    static std::map<const Engine::PlayableDirector*, Entry> map;
    return map;
}

/// Ends an entry once its run is over, tested once a step.
Tech::Flow::Routine RemoveGraphEntryAfterDone(const Engine::PlayableDirector* key,
                                              Engine::Weak<Engine::PlayableDirector> director) {
    while (!PlayableGraphExtensions::IsComplete(director.Get()))
        co_yield nullptr;
    Map().erase(key);
}
} // namespace

void ImprovedTimelineBehaviour::OnGraphStart(Engine::ClipPlayable& playable) {
    if (auto* director = TimelineBehaviourExtension::GetDirector(playable))
        TimelineEventListener::Add(*director, *this);
}

void ImprovedTimelineBehaviour::ProcessFrame(Engine::ClipPlayable& playable, const Engine::FrameData& frame,
                                             Engine::Object*) {
    auto* director = TimelineBehaviourExtension::GetDirector(playable);
    if (!director)
        return;
    // Each processed frame supersedes the check of the one before. The check is a number, not
    // an object: a run torn down in the middle of a clip leaves nothing behind.
    const uint64_t check = ++_endCheck;
    // The coroutine owns a reference to the behaviour, so members stay valid across its waits,
    // while the director is held weakly and may go in the meantime.
    Engine::New<Tech::Flow::Coroutine>([self = Engine::Ref<ImprovedTimelineBehaviour>(this),
                                        director = Engine::Weak<Engine::PlayableDirector>(director), frame,
                                        check] { return self->CheckNextFrame(director, frame, check); },
                                       std::string(), true);
}

Tech::Flow::Routine ImprovedTimelineBehaviour::CheckNextFrame(Engine::Weak<Engine::PlayableDirector> director,
                                                              Engine::FrameData frame, uint64_t check) {
    // The next frame, then its end: by then the director has evaluated that frame.
    co_yield nullptr;
    co_yield nullptr;
    auto* live = director.Get();
    // Everything may have changed during the two waits. An unequal number means the clip was
    // processed again and a newer check has taken over.
    if (!live || !Clip || !live->IsGraphValid() || check != _endCheck)
        co_return;
    // Leaving the clip backwards is no end. For a clip from 2 to 5 s, a jump to 1 s stops here,
    // while a time of 5.01 s, or exactly 5, goes on to OnBehaviourEnd.
    if (live->Time() < Clip->End())
        co_return;
    OnBehaviourEnd(*live, frame);
    ++_endCheck;
    // Set after OnBehaviourEnd returns, so EndedThisFrame is still false inside that call; it then
    // holds until the coroutine's next step.
    _endedThisFrame = true;
    co_yield nullptr;
    _endedThisFrame = false;
}

// Both bounds are exclusive: at exactly the clip's start or end this is false.
bool ImprovedTimelineBehaviour::IsWithinPlayBounds(const Engine::PlayableDirector& director) const {
    return Clip && director.Time() > Clip->start && director.Time() < Clip->End();
}

// Not clamped: with a clip starting at 2 s, time 3.5 gives 1.5 and time 1 gives -1.
double ImprovedTimelineBehaviour::GetCurrentRunTime(const Engine::PlayableDirector& director) const {
    return Clip ? director.Time() - Clip->start : 0.0;
}

void TimelineEventListener::Add(Engine::PlayableDirector& director, ImprovedTimelineBehaviour& behaviour) {
    Tech::General::Assert::False(PlayableGraphExtensions::IsComplete(&director),
                                 "[TimelineEventListener] Tried adding graph which is already done");
    Engine::StaticReset::Register("TimelineEventListener", [] { Map().clear(); });
    auto [found, added] = Map().try_emplace(&director);
    // An entry found under this address may belong to an earlier director. It is then replaced, so
    // its behaviours are not mixed with the new run's, and a new watcher is started.
    if (added || found->second.director.Get() != &director) {
        found->second = Entry{Engine::Weak<Engine::PlayableDirector>(&director), {}};
        Engine::New<Tech::Flow::Coroutine>(
            [key = &director, weak = Engine::Weak<Engine::PlayableDirector>(&director)] {
                return RemoveGraphEntryAfterDone(key, weak);
            },
            std::string(), true);
    }
    // Duplicates are not filtered: a behaviour added twice is listed twice.
    found->second.behaviours.emplace_back(&behaviour);
}

bool TimelineEventListener::HasBehaviourMap(const Engine::PlayableDirector& director) {
    auto found = Map().find(&director);
    return found != Map().end() && found->second.director.Get() == &director;
}

std::vector<ImprovedTimelineBehaviour*>
TimelineEventListener::GetBehaviours(const Engine::PlayableDirector& director) {
    // An unregistered director throws, whereas a registered one whose behaviours are all gone
    // gives an empty list.
    if (!HasBehaviourMap(director))
        throw Engine::InvalidOperationError("The director has no registered clip behaviours");
    std::vector<ImprovedTimelineBehaviour*> behaviours;
    for (const auto& weak : Map().at(&director).behaviours)
        if (auto* behaviour = weak.Get())
            behaviours.push_back(behaviour);
    return behaviours;
}

std::map<const Engine::PlayableDirector*, std::vector<ImprovedTimelineBehaviour*>>
TimelineEventListener::GraphBehaviourMap() {
    std::map<const Engine::PlayableDirector*, std::vector<ImprovedTimelineBehaviour*>> map;
    for (const auto& [key, entry] : Map())
        if (entry.director.Get() == key)
            map.emplace(key, GetBehaviours(*key));
    return map;
}

} // namespace Client::Timeline
