/*
 * Passes lifecycle moments of an activity run on to subscribers of one process-wide manager and,
 * for three of them, to the world as well. Each static Fire method hands a member event to the
 * shared helper, which raises it on the live instance. Pre-start, start and finish first turn away
 * teacher platform runs, then raise the event, then tell the world's notice. The remaining ones
 * raise their event for every run and leave the world out.
 */
#include "activities/ActivityManager.h"

#include "activities/ActivityMainLoop.h"
#include "activities/ActivitySequence.h"

#include "world/data/ActivityNotice.h"

namespace Client::Activities {

namespace {
Engine::Ref<ActivityManager>& Live() {
    // The one manager of the process, made at start-up; it outlives every run.
    static Engine::Ref<ActivityManager> instance;
    return instance;
}

// The event comes as a pointer to member, so the instance is looked up only after the check that
// there is one. Callers spell out reference types such as ActivitySequence&, because arguments
// deduced by value would not match the event's own type.
template <class... A>
void Fire(Engine::Event<A...> ActivityManager::* event, A... args) {
    if (ActivityManager::Enabled && Live())
        ((*Live()).*event).Raise(args...);
}
} // namespace

// A second call swaps in a new object, so handlers subscribed on the earlier one hear nothing
// fired from then on.
void ActivityManager::Initialize() { Live() = Engine::New<ActivityManager>(); }

ActivityManager& ActivityManager::Instance() {
    // Asking for the manager too early throws, while firing too early is silently dropped.
    if (!Live())
        throw Engine::InvalidOperationError("The activity manager has not been initialised");
    return *Live();
}

bool ActivityManager::IsInitialised() noexcept { return static_cast<bool>(Live()); }

namespace {
/// The world hears of the run through its notice, after the framework's own listeners.
void TellTheWorld(Physicals::ActivityNotice::Phase phase, const ActivitySequence& sequence) {
    // This does not look at Enabled or the live instance, so the world is told even when the event
    // was not raised. A sequence without a main loop counts as not being in a custom area.
    Physicals::ActivityNotice::Tell(phase, sequence.MainLoop && sequence.MainLoop->IsCustomArea());
}
} // namespace

void ActivityManager::FireActivityPreStarted(ActivitySequence& sequence) {
    if (sequence.IsTeacherPlatformActivity())
        return;
    Fire<ActivitySequence&>(&ActivityManager::ActivityPreStarted, sequence);
    TellTheWorld(Physicals::ActivityNotice::Phase::PreStarted, sequence);
}
void ActivityManager::FireActivityStarted(ActivitySequence& sequence) {
    if (sequence.IsTeacherPlatformActivity())
        return;
    Fire<ActivitySequence&>(&ActivityManager::ActivityStarted, sequence);
    TellTheWorld(Physicals::ActivityNotice::Phase::Started, sequence);
}
void ActivityManager::FireActivityMainLoopStarted(ActivityMainLoop& mainLoop) {
    Fire<ActivityMainLoop&>(&ActivityManager::ActivityMainLoopStarted, mainLoop);
}
void ActivityManager::FireActivityMainLoopRestarting(ActivityMainLoop& mainLoop) {
    Fire<ActivityMainLoop&>(&ActivityManager::ActivityMainLoopRestarting, mainLoop);
}
void ActivityManager::FireActivityMainLoopRestarted(ActivityMainLoop& mainLoop) {
    Fire<ActivityMainLoop&>(&ActivityManager::ActivityMainLoopRestarted, mainLoop);
}
void ActivityManager::FireActivityMainLoopRunFinished(ActivitySequence& sequence) {
    Fire<ActivitySequence&>(&ActivityManager::ActivityMainLoopRunFinished, sequence);
}
void ActivityManager::FireActivityFinished(ActivitySequence& sequence) {
    if (sequence.IsTeacherPlatformActivity())
        return;
    Fire<ActivitySequence&>(&ActivityManager::ActivityFinished, sequence);
    TellTheWorld(Physicals::ActivityNotice::Phase::Finished, sequence);
}
void ActivityManager::FireNextRoundVisible() { Fire<>(&ActivityManager::NextRoundVisible); }
void ActivityManager::FireManualVocalisation() { Fire<>(&ActivityManager::ManualVocalisation); }

} // namespace Client::Activities
