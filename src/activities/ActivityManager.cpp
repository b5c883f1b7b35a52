#include "activities/ActivityManager.h"

#include "activities/ActivitySequence.h"

namespace Client::Activities {

namespace {
Engine::Ref<ActivityManager>& Live() {
    static Engine::Ref<ActivityManager> instance;
    return instance;
}

template <class... A>
void Fire(Engine::Event<A...> ActivityManager::* event, A... args) {
    if (ActivityManager::Enabled && Live())
        ((*Live()).*event).Raise(args...);
}
} // namespace

void ActivityManager::Initialize() { Live() = Engine::New<ActivityManager>(); }

ActivityManager& ActivityManager::Instance() {
    if (!Live())
        throw Engine::InvalidOperationError("The activity manager has not been initialised");
    return *Live();
}

bool ActivityManager::IsInitialised() noexcept { return static_cast<bool>(Live()); }

void ActivityManager::FireActivityPreStarted(ActivitySequence& sequence) {
    if (!sequence.IsTeacherPlatformActivity())
        Fire<ActivitySequence&>(&ActivityManager::ActivityPreStarted, sequence);
}
void ActivityManager::FireActivityStarted(ActivitySequence& sequence) {
    if (!sequence.IsTeacherPlatformActivity())
        Fire<ActivitySequence&>(&ActivityManager::ActivityStarted, sequence);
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
    if (!sequence.IsTeacherPlatformActivity())
        Fire<ActivitySequence&>(&ActivityManager::ActivityFinished, sequence);
}
void ActivityManager::FireNextRoundVisible() { Fire<>(&ActivityManager::NextRoundVisible); }
void ActivityManager::FireManualVocalisation() { Fire<>(&ActivityManager::ManualVocalisation); }

} // namespace Client::Activities
