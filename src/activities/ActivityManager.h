#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Client::Activities {

class ActivityMainLoop;
class ActivitySequence;

/// The current activity run and the lifecycle of every run. The events that a classroom run
/// does not raise are the ones about the world around it: pre-start, start and finish.
class ActivityManager : public Engine::Object {
public:
    static inline bool Enabled = true;
    /// A new instance, with no subscribers and no current run.
    static void Initialize();
    static ActivityManager& Instance();
    static bool IsInitialised() noexcept;

    Engine::Event<ActivitySequence&> ActivityPreStarted;
    Engine::Event<ActivitySequence&> ActivityStarted;
    Engine::Event<ActivityMainLoop&> ActivityMainLoopStarted;
    Engine::Event<ActivityMainLoop&> ActivityMainLoopRestarting;
    Engine::Event<ActivityMainLoop&> ActivityMainLoopRestarted;
    Engine::Event<ActivitySequence&> ActivityMainLoopRunFinished;
    Engine::Event<ActivitySequence&> ActivityFinished;
    Engine::Event<> NextRoundVisible;
    Engine::Event<> ManualVocalisation;
    Engine::Weak<ActivitySequence> Current;

    static void FireActivityPreStarted(ActivitySequence& sequence);
    static void FireActivityStarted(ActivitySequence& sequence);
    static void FireActivityMainLoopStarted(ActivityMainLoop& mainLoop);
    static void FireActivityMainLoopRestarting(ActivityMainLoop& mainLoop);
    static void FireActivityMainLoopRestarted(ActivityMainLoop& mainLoop);
    static void FireActivityMainLoopRunFinished(ActivitySequence& sequence);
    static void FireActivityFinished(ActivitySequence& sequence);
    static void FireNextRoundVisible();
    static void FireManualVocalisation();
};

} // namespace Client::Activities
